/*
 * Tests loading content by path from a root folder, and the application-wide settings beside it.
 * The fixture builds a content root with a few files and places one more file outside it, which
 * the path and link tests try to reach. A path comes without an extension; the loader checks it,
 * tries its known extensions in turn and returns no value when nothing fits. Further tests cover
 * loads that finish in a later frame, settings that fall back to defaults, and the application's
 * folders, web addresses and quitting.
 */
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Engine::Resources;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base = fs::temp_directory_path() /
           ("engine_resources_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(base);
    root = base / "content";
    fs::create_directories(root / "App" / "SingletonsData");
    fs::create_directories(root / "Data");
    // Two files share one name, so that loading "Data/both" shows which extension is tried first.
    Write(root / "Data" / "both.json", "{\"k\":1}");
    Write(root / "Data" / "both.txt", "text");
    // The length is given because the data begins with a zero byte, at which a plain C string
    // would end.
    Write(root / "Data" / "blob.bytes", std::string("\x00\x01\x02", 3));
    Write(root / "Data" / "Case.txt", "upper");
    // Sits beside the root, not in it; a path that gets out would find it and return "outside".
    Write(base / "secret.txt", "outside");
  }
  void TearDown() override { fs::remove_all(base); }

  static void Write(const fs::path& p, const std::string& content) {
    std::ofstream(p, std::ios::binary) << content;
  }

  fs::path base, root;
};

TEST_F(ResourcesTest, LoadsFirstKnownExtensionCaseSensitively) {
  Resources r(root);
  EXPECT_EQ(r.LoadText("Data/both"), "{\"k\":1}");
  EXPECT_EQ(r.LoadBytes("Data/blob"), (std::vector<uint8_t>{0, 1, 2}));
  EXPECT_EQ(r.LoadText("Data/Case"), "upper");
  EXPECT_EQ(r.LoadText("Data/case"), std::nullopt);
  EXPECT_EQ(r.LoadText("Data/both.json"), std::nullopt);  // paths carry no extension
  EXPECT_EQ(r.LoadText("Data/missing"), std::nullopt);
}

TEST_F(ResourcesTest, PathsLeavingTheRootAreRefused) {
  Resources r(root);
  // Written without .txt, as the loader adds the extension; if absolute paths were accepted, this
  // one would find the file.
  const std::string absolute = (base / "secret").string();
  // Makes "link/secret" look like a path inside the root while it leads to the file outside.
  fs::create_symlink(base, root / "link");
  // Some of these would stay inside the root: "./Data/both" and "Data//both" name a file that
  // exists. They are refused for their form, so a file has one accepted spelling.
  const char* refused[] = {"",           "/etc/passwd", "../secret",  "Data/../../secret",
                           "Data\\both", "./Data/both", "Data//both", "Data/",
                           "C:/x",       "link/secret"};
  for (const char* path : refused) {
    EXPECT_EQ(r.LoadText(path), std::nullopt) << path;
  }
  EXPECT_EQ(r.LoadText(absolute), std::nullopt);
  // Any ".." part is refused, even where the path as a whole would stay inside; a dot within a
  // name is fine.
  EXPECT_FALSE(Resources::IsSafePath("a/../b"));
  EXPECT_TRUE(Resources::IsSafePath("a/b.c/d"));
}

// A link is judged by where it leads, at any depth and at the file itself;
// a root reached through a link reads as any other.
TEST_F(ResourcesTest, LinksAreFollowedWhileTheyStayInsideTheRoot) {
  fs::create_symlink(root / "Data", root / "Inner");
  fs::create_directories(root / "Deep");
  fs::create_symlink(root / "Data" / "both.json", root / "Deep" / "both.json");
  // Here the last part itself is the link, so checking the folders on the way would not be enough.
  fs::create_symlink(base / "secret.txt", root / "Deep" / "secret.txt");
  fs::create_symlink(root, base / "rootLink");
  Resources r(root);
  EXPECT_EQ(r.LoadText("Inner/both"), "{\"k\":1}");
  EXPECT_EQ(r.LoadText("Deep/both"), "{\"k\":1}");
  EXPECT_EQ(r.LoadText("Deep/secret"), std::nullopt);
  // The root is given as a link, so the place a file leads to has to be compared with the resolved
  // root; against the path as written, every file would seem to lie outside.
  Resources linked(base / "rootLink");
  EXPECT_EQ(linked.LoadText("Data/both"), "{\"k\":1}");
  EXPECT_EQ(linked.LoadText("Inner/both"), "{\"k\":1}");
  EXPECT_EQ(linked.LoadText("Deep/secret"), std::nullopt);
}

// What is not a plain file under a known extension is passed over, and a
// pipe is never waited on; a file that can't be read is not found.
TEST_F(ResourcesTest, OnlyPlainFilesAreRead) {
  // A folder holds the name with the .json extension, which is tried before .txt, so the loader
  // has to go on to the next extension instead of giving up.
  fs::create_directories(root / "Odd" / "dir.json");
  Write(root / "Odd" / "dir.txt", "after the folder");
  // Opening a pipe for reading normally blocks until someone writes to it, and nobody does here,
  // so a careless open would hang the test.
  ASSERT_EQ(::mkfifo((root / "Odd" / "pipe.json").c_str(), 0600), 0);
  Write(root / "Odd" / "pipe.bytes", "after the pipe");
  Write(root / "Odd" / "locked.json", "{}");
  fs::permissions(root / "Odd" / "locked.json", fs::perms::none);
  Resources r(root);
  EXPECT_EQ(r.LoadText("Odd/dir"), "after the folder");
  EXPECT_EQ(r.LoadText("Odd/pipe"), "after the pipe");
  if (::geteuid() != 0) {  // root reads whatever the mode says
    EXPECT_EQ(r.LoadText("Odd/locked"), std::nullopt);
  }
}

TEST_F(ResourcesTest, AsyncRequestCompletesInALaterFrame) {
  Engine::ManualClock clock;
  Engine::Runtime runtime(Engine::Runtime::Options{&clock, root, 0.1f});
  auto found = runtime.GetResources().LoadAsync("Data/both");
  // A refused path gives a request as well; it finishes like any other and just holds no text.
  auto missing = runtime.GetResources().LoadAsync("../secret");
  // The request stays open until the runtime steps, even though the file is small and on the local
  // disk.
  EXPECT_FALSE(found->IsDone());
  runtime.Step(0.1f);
  ASSERT_TRUE(found->IsDone());
  EXPECT_EQ(found->Text(), "{\"k\":1}");
  EXPECT_TRUE(missing->IsDone());
  EXPECT_EQ(missing->Text(), std::nullopt);
  EXPECT_EQ(Resources::Current(), &runtime.GetResources());
}

struct AppSettings : Engine::SettingsAsset {
  int volume = 7;
  int awakes = 0;
  // Both a missing key and a value of the wrong type throw here, which is how a mistyped file
  // comes to light.
  void ReadJson(const nlohmann::json& j) override { volume = j.at("volume").get<int>(); }

 protected:
  // Counts its calls, so the test can see that an asset wakes exactly once, whether loaded or made
  // from defaults.
  void Awake() override { ++awakes; }
};

TEST_F(ResourcesTest, SettingsAssetLoadedOrDefault) {
  Resources r(root);
  auto absent = r.LoadOrCreateSettingsAsset<AppSettings>("AppSettings");
  ASSERT_NE(absent, nullptr);
  EXPECT_EQ(absent->volume, 7);
  EXPECT_EQ(absent->awakes, 1);
  EXPECT_EQ(absent->Name(), "AppSettings");
  // Without the fallback a missing file gives null, and the default made above was not stored
  // anywhere this call would find it.
  EXPECT_EQ(r.LoadSettingsAsset<AppSettings>("AppSettings"), nullptr);

  Write(root / "App" / "SingletonsData" / "AppSettings.json", "{\"volume\": 3}");
  auto loaded = r.LoadOrCreateSettingsAsset<AppSettings>("AppSettings");
  EXPECT_EQ(loaded->volume, 3);
  EXPECT_EQ(loaded->awakes, 1);

  // A broken or mistyped file is reported and falls back to the default.
  EngineTest::CapturedErrors errors;
  Write(root / "App" / "SingletonsData" / "AppSettings.json", "{\"volume\": ");
  EXPECT_EQ(r.LoadOrCreateSettingsAsset<AppSettings>("AppSettings")->volume, 7);
  Write(root / "App" / "SingletonsData" / "AppSettings.json", "{\"volume\": \"loud\"}");
  // The file is valid JSON this time, but "loud" is no integer, so ReadJson throws and the default
  // 7 is used.
  EXPECT_EQ(r.LoadOrCreateSettingsAsset<AppSettings>("AppSettings")->volume, 7);
  EXPECT_EQ(errors.entries.size(), 2u);
}

TEST(Application, PathsDefaultUnderDataRootAndCanBeInjected) {
  Engine::ApplicationInfo info;
  info.companyName = "Co";
  info.productName = "Game";
  info.dataRoot = "/data";
  // The settings are shared by the whole process, so the test ends by configuring empty ones
  // again.
  Engine::Application::Configure(info);
  EXPECT_EQ(Engine::Application::PersistentDataPath(), fs::path("/data/Co/Game/persistent"));
  EXPECT_EQ(Engine::Application::TemporaryCachePath(), fs::path("/data/Co/Game/cache"));
  // A path given outright wins over the one put together from data root, company and product.
  info.persistentDataPath = "/p";
  Engine::Application::Configure(info);
  EXPECT_EQ(Engine::Application::PersistentDataPath(), fs::path("/p"));
  EXPECT_EQ(Engine::Application::Platform(), Engine::RuntimePlatform::LinuxPlayer);
  EXPECT_FALSE(Engine::Application::IsEditor());
  Engine::Application::Configure({});
}

TEST(Application, OpenUrlOnlyForWebAddresses) {
  // Addresses are recorded for the whole process, so the count below is right only from a cleared
  // start.
  Engine::Application::ResetRecords();
  EXPECT_TRUE(Engine::Application::OpenURL("https://example.org/a?b=c"));
  EXPECT_TRUE(Engine::Application::OpenURL("HTTP://example.org"));
  EXPECT_FALSE(Engine::Application::OpenURL("file:///etc/passwd"));
  EXPECT_FALSE(Engine::Application::OpenURL("javascript:alert(1)"));
  EXPECT_FALSE(Engine::Application::OpenURL("https://a\nb"));
  // Of the five addresses only the two web ones are recorded; the scheme's letter case doesn't
  // matter, while a line break rules an address out.
  EXPECT_EQ(Engine::Application::OpenedURLs().size(), 2u);
  Engine::Application::ResetRecords();
}

TEST(Application, OpenUrlForTheConfiguredStoreSchemesOnly) {
  Engine::ApplicationInfo info;
  info.storeUrlSchemes = {"market"};
  Engine::Application::Configure(info);
  Engine::Application::ResetRecords();
  const std::pair<const char*, bool> cases[] = {
      {"market://details?id=com.example", true},
      {"MARKET://details?id=com.example", true},
      {"https://example.org", true},
      {"market://", false},
      {"market:details", false},
      {"marketplace://details", false},
      {"intent://details", false},
      {"market://details\n?id=x", false},
  };
  std::vector<std::string> opened;
  for (const auto& [url, accepted] : cases) {
    const std::string text = url;
    EXPECT_EQ(Engine::Application::OpenURL(text), accepted) << url;
    if (accepted)
      opened.push_back(text);
  }
  // Accepted addresses are kept in order and as they were written, with capitals unchanged.
  EXPECT_EQ(Engine::Application::OpenedURLs(), opened);
  // Without the configuration a store address is refused.
  Engine::Application::Configure({});
  EXPECT_FALSE(Engine::Application::OpenURL("market://details?id=com.example"));
  Engine::Application::ResetRecords();
}

TEST(Application, QuitEndsTheCurrentRuntime) {
  Engine::ManualClock clock;
  // Quit takes no runtime as an argument, so it has to find this one as the current runtime.
  Engine::Runtime runtime(Engine::Runtime::Options{&clock, {}, 0.1f});
  Engine::Application::Quit();
  // The request can still be read after the runtime has shut down.
  EXPECT_TRUE(Engine::Application::IsQuitRequested());
  EXPECT_TRUE(runtime.HasShutDown());
  Engine::Application::ResetRecords();
}

}  // namespace
