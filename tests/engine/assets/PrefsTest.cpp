/*
 * Tests the preferences store against real files in a temporary folder. A store reads its file
 * when it is built and writes each change through, so most tests make a change with one Prefs
 * object and check it with a second one or by reading the file. Other tests damage or block the
 * file first and look at what is kept aside, what is reported and what stays in memory. The last
 * one goes through the shared store, whose place comes from the application's settings.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/assets/Prefs.h"
#include "engine/platform/Application.h"
#include "tests/engine/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Engine::Prefs;
using ::testing::HasSubstr;
using ::testing::Not;

class PrefsTest : public ::testing::Test {
 protected:
  // The folder carries the test's name, so tests running side by side in separate processes don't
  // share files. It is cleared first, since a run that was cut short may have left one behind.
  PrefsTest()
      : dir(fs::temp_directory_path() /
            ("engine_prefs_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))),
        file(dir / "prefs.json") {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~PrefsTest() override { fs::remove_all(dir); }

  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void Write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  // Returns just the nine permission bits. A path that can't be examined gives 0, because the
  // struct starts out zeroed.
  static unsigned Mode(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
  }

  fs::path dir;
  fs::path file;
};

TEST_F(PrefsTest, EveryWriteIsOnDiskAtOnceInAPrivateFile) {
  {
    Prefs prefs(file);
    EXPECT_FALSE(fs::exists(file));  // nothing written until something changes
    prefs.SetString("MSAuthSessionToken", "tok");
    // Checked right after the first write, so the file is private from the start and not only once
    // the store is closed.
    EXPECT_EQ(Mode(file), 0600u);
    prefs.SetInt("music_state", 1);
    prefs.SetInt("quality_settings", -3);
    prefs.SetString("gone", "x");
    prefs.DeleteKey("gone");
    // One kind per key: an integer replaces a text.
    prefs.SetString("sound_state", "on");
    prefs.SetInt("sound_state", 0);
  }
  EXPECT_EQ(nlohmann::json::parse(Read(file)),
            nlohmann::json::parse(R"({"MSAuthSessionToken": "tok", "music_state": 1,
                                      "quality_settings": -3, "sound_state": 0})"));
  // Nothing under this temporary name may stay beside the store after its writes.
  EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));

  Prefs again(file);  // the next run
  EXPECT_EQ(again.GetString("MSAuthSessionToken"), "tok");
  EXPECT_EQ(again.GetInt("music_state", 5), 1);
  EXPECT_EQ(again.GetInt("quality_settings"), -3);
  EXPECT_FALSE(again.HasKey("gone"));
  // The wrong kind or a missing key reads as the default.
  EXPECT_EQ(again.GetString("music_state", "dflt"), "dflt");
  EXPECT_EQ(again.GetInt("MSAuthSessionToken", 7), 7);
  EXPECT_EQ(again.GetInt("missing", 9), 9);
  EXPECT_EQ(again.GetString("missing"), "");

  // The new store on the next line reads the disk, so the deletion has to be there without a call
  // to Save.
  again.DeleteAll();
  EXPECT_EQ(Prefs(file).HasKey("MSAuthSessionToken"), false);
}

TEST_F(PrefsTest, AStoreOthersCanReadIsMadePrivateWhenRead) {
  Write(file, R"({"MSDeviceId": "abc"})");
  ::chmod(file.c_str(), 0644);
  // Building the store is what tightens the mode, from 0644 to 0600; no value is set in this test.
  Prefs prefs(file);
  EXPECT_EQ(prefs.GetString("MSDeviceId"), "abc");
  EXPECT_EQ(Mode(file), 0600u);
}

TEST_F(PrefsTest, ACorruptFileIsKeptAsideReportedWithoutItsContentsAndNotOverwritten) {
  struct Case {
    const char* label;
    const char* text;
    const char* reason;
  };
  // The first entry fails as JSON because its closing brace is missing; the later ones parse but
  // hold something the store has no kind for. 4294967296 is 2^32, too large even for an unsigned
  // 32-bit integer. The texts with "s3cr3t" let the loop prove that file contents don't reach the
  // error message.
  const Case cases[] = {
      {"broken JSON", R"({"MSAuthSessionToken": "s3cr3t")", "invalid JSON at byte"},
      {"empty", "", "invalid JSON at byte"},
      {"not an object", R"(["s3cr3t"])", "it is not a JSON object"},
      {"fraction", R"({"a": 1.5, "t": "s3cr3t"})",
       "the value of key 'a' is neither a text nor a 32-bit integer"},
      {"beyond 32 bits", R"({"a": 4294967296})",
       "the value of key 'a' is neither a text nor a 32-bit integer"},
      {"boolean", R"({"a": true})", "the value of key 'a' is neither a text nor a 32-bit integer"},
  };
  for (const auto& c : cases) {
    // Each case needs an empty folder: a file kept aside by the case before would push this one on
    // to the next numbered name.
    fs::remove_all(dir);
    fs::create_directories(dir);
    Write(file, c.text);
    // Has to exist before the store, which reports the corrupt file while it is being built.
    EngineTest::CapturedErrors errors;
    Prefs prefs(file);
    const fs::path aside = dir / "prefs.json.corrupt";
    EXPECT_EQ(prefs.KeptAside(), aside) << c.label;
    EXPECT_EQ(Read(aside), c.text) << c.label;  // nothing is lost
    EXPECT_FALSE(prefs.HasKey("a")) << c.label;
    ASSERT_EQ(errors.entries.size(), 1u) << c.label;
    // The expected text stops after the reason's opening words, because the JSON cases go on with
    // a byte position.
    EXPECT_THAT(errors.entries[0], HasSubstr("Prefs: preferences file '" + file.string() +
                                             "' is corrupt (" + c.reason))
        << c.label;
    EXPECT_THAT(errors.entries[0],
                HasSubstr("kept aside as '" + aside.string() + "', the store starts empty"))
        << c.label;
    EXPECT_THAT(errors.entries[0], Not(HasSubstr("s3cr3t"))) << c.label;

    // The store goes on; a later corrupt file does not replace the first.
    prefs.SetString("MSDeviceId", "new");
    EXPECT_EQ(Prefs(file).GetString("MSDeviceId"), "new");
    Write(file, "{");
    // The plain name is taken by the first corrupt file, so the second gets the suffix .2 and the
    // first keeps its contents, as the next line checks.
    EXPECT_EQ(Prefs(file).KeptAside(), dir / "prefs.json.corrupt.2") << c.label;
    EXPECT_EQ(Read(aside), c.text) << c.label;
  }
}

// A file that can't be read at all is said to be unreadable, not corrupt,
// and is kept aside like a corrupt one.
TEST_F(PrefsTest, AnUnreadableFileIsSaidToBeUnreadableAndKeptAside) {
  struct Case {
    const char* label;
    bool folder;  // a folder where the file should be; else a file no one may read
    const char* reason;
  };
  std::vector<Case> cases = {{"a folder", true, "it is not a file"}};
  // For the super-user a file with mode 0 still opens, so this case would not fail there and is
  // left out.
  if (::geteuid() != 0)  // permissions do not hold the super-user back
    cases.push_back({"no permission", false, "Permission denied"});
  for (const auto& c : cases) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (c.folder) {
      // The inner folder serves as a marker: finding it under the new name shows that the whole
      // folder was moved.
      fs::create_directories(file / "inside");
    } else {
      Write(file, R"({"a": "b"})");
      ::chmod(file.c_str(), 0);
    }
    EngineTest::CapturedErrors errors;
    Prefs prefs(file);
    const fs::path aside = dir / "prefs.json.corrupt";
    EXPECT_EQ(prefs.KeptAside(), aside) << c.label;
    // Only existence is checked, since a file with mode 0 can't be read back for a comparison.
    EXPECT_TRUE(fs::exists(c.folder ? aside / "inside" : aside)) << c.label;
    ASSERT_EQ(errors.entries.size(), 1u) << c.label;
    EXPECT_THAT(errors.entries[0],
                HasSubstr("preferences file '" + file.string() + "' is unreadable (" + c.reason +
                          "); kept aside as '" + aside.string() + "'"))
        << c.label;
    prefs.SetString("MSDeviceId", "new");
    EXPECT_EQ(Prefs(file).GetString("MSDeviceId"), "new") << c.label;
  }
}

TEST_F(PrefsTest, AFailedWriteRaisesAndKeepsTheValueForTheRun) {
  // A plain file in the place of the parent folder makes the write fail for every user, including
  // the super-user, which changed permissions would not.
  Write(dir / "blocker", "a file where the folder should be");
  Prefs prefs(dir / "blocker" / "prefs.json");
  EXPECT_THROW(prefs.SetString("MSDeviceId", "id-1"), Engine::PrefsError);
  // The exception reports the disk only; the new value is already held and stays readable.
  EXPECT_EQ(prefs.GetString("MSDeviceId"), "id-1");
}

TEST_F(PrefsTest, SettingTheHeldValueWritesNothingAndEveryChangeStillWrites) {
  Prefs prefs(file);
  prefs.SetString("AppLangugage", "en");
  prefs.SetInt("music_state", 1);
  // With the file gone, any write at all brings it back, so its absence after the next three calls
  // proves that none of them wrote.
  fs::remove(file);  // what is written again shows
  prefs.SetString("AppLangugage", "en");
  prefs.SetInt("music_state", 1);
  prefs.Save();
  EXPECT_FALSE(fs::exists(file));

  struct Case {
    const char* label;
    // A plain function pointer is enough, as the lambdas below capture nothing and get the store
    // as an argument.
    void (*set)(Prefs&);
    const char* key;
    nlohmann::json stored;
  };
  // The order matters: the second case leaves music_state at the number 0, and the third then sets
  // the text "0", which counts as a change because the kind differs. The last sets 0 on a key the
  // store lacks, which must be written although an integer read with no default given would look
  // the same.
  const Case cases[] = {
      {"another text", [](Prefs& p) { p.SetString("AppLangugage", "fr"); }, "AppLangugage", "fr"},
      {"another number", [](Prefs& p) { p.SetInt("music_state", 0); }, "music_state", 0},
      {"the same digits as text", [](Prefs& p) { p.SetString("music_state", "0"); }, "music_state",
       "0"},
      {"a new key with the default", [](Prefs& p) { p.SetInt("sound_state", 0); }, "sound_state",
       0},
  };
  for (const Case& c : cases) {
    // Removing the file before each case means that its return is due to this one call.
    fs::remove(file);
    c.set(prefs);
    ASSERT_TRUE(fs::exists(file)) << c.label;
    EXPECT_EQ(nlohmann::json::parse(Read(file)).at(c.key), c.stored) << c.label;
  }
}

TEST_F(PrefsTest, AfterAFailedWriteTheHeldValueOrASaveWritesAgain) {
  for (const bool bySave : {false, true}) {
    // The pass before ended with a folder of this name, made by the store, so it has to go before
    // the blocking file can be written.
    fs::remove_all(dir / "blocker");
    Write(dir / "blocker", "a file where the folder should be");
    Prefs prefs(dir / "blocker" / "prefs.json");
    EXPECT_THROW(prefs.SetString("MSDeviceId", "id-1"), Engine::PrefsError);
    // A failed write leaves the store with something still to write, so Save tries again and fails
    // again while the blocker is there.
    EXPECT_THROW(prefs.Save(), Engine::PrefsError);
    // Clears the way, after which the store can create the folder itself. Setting the same text
    // again must now write, though it equals the held value and would otherwise be skipped.
    fs::remove(dir / "blocker");
    if (bySave)
      prefs.Save();
    else
      prefs.SetString("MSDeviceId", "id-1");
    EXPECT_EQ(Prefs(dir / "blocker" / "prefs.json").GetString("MSDeviceId"), "id-1") << bySave;
  }
}

TEST_F(PrefsTest, SharedStoreLivesUnderThePersistentDataPath) {
  Engine::ApplicationInfo info;
  info.persistentDataPath = dir / "persistent";
  Engine::Application::Configure(info);
  // Drops any shared store opened earlier, so that the next use opens one under the path just
  // configured.
  Prefs::ResetShared();
  Prefs::Shared().SetInt("show_debug_info", 1);
  EXPECT_EQ(Prefs::Shared().File(), dir / "persistent" / "prefs.json");
  EXPECT_TRUE(fs::exists(dir / "persistent" / "prefs.json"));
  // Throws away the values in memory, so the 1 read next has to come from the file.
  Prefs::ResetShared();
  EXPECT_EQ(Prefs::Shared().GetInt("show_debug_info"), 1);
  // The shared store and the settings belong to the whole process; both are reset so that later
  // tests don't write into this folder.
  Prefs::ResetShared();
  Engine::Application::Configure({});
}

}  // namespace
