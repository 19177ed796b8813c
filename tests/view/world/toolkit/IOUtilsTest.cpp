// Whole-file utilities on disk (kept inside the writable folders) and over
// the shipped resources.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "client_configs_crc/configs_crc.pb.h"

#include "core/Exceptions.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Runtime.h"
#include "view/world/toolkit/IOUtils.h"
#include "view/world/toolkit/ResourcesUtils.h"

namespace {

namespace fs = std::filesystem;
using CoreGame::IOUtils;
using CoreGame::ResourcesUtils;

// The application's data and cache paths are pointed at a temporary folder, and the file utilities
// are then run against real files there. A sibling content folder lies outside both writable paths
// and plays two parts: the place that writes and removals must not reach, and the root of the
// shipped resources. Test files are mostly laid down with plain streams, so a check does not
// depend on the utility it examines. The original application settings are kept and put back,
// because they are shared by the whole process.
class IOUtilsTest : public ::testing::Test {
 protected:
  IOUtilsTest() : saved(Engine::Application::Info()) {
    // One folder per test and process: CTest runs the tests side by side,
    // and the sanitizers' allocator gives each process the same addresses.
    base = fs::temp_directory_path() /
           ("io_utils_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(base / "content");
    // Starts from a copy of the saved settings, so that just the two paths differ.
    Engine::ApplicationInfo info = saved;
    info.persistentDataPath = base / "data";
    info.temporaryCachePath = base / "cache";
    Engine::Application::Configure(info);
    // Read back instead of joined by hand, so the tests use the path in the form Application
    // reports.
    data = Engine::Application::PersistentDataPath();
  }
  ~IOUtilsTest() override {
    Engine::Application::Configure(saved);
    fs::remove_all(base);
  }
  // Goes around IOUtils on purpose: it can place files outside the writable folders and write
  // broken content. The temporary stream closes at the end of its statement, so the text is on
  // disk when the call returns.
  static void Touch(const fs::path& p, const std::string& text = "x") {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }

  Engine::ApplicationInfo saved;
  fs::path base;
  fs::path data;
};

TEST_F(IOUtilsTest, TextFilesCreateTheirFoldersAndReplaceWhole) {
  const fs::path file = data / "a" / "b" / "player.txt";
  IOUtils::WriteTextFile(file, "first, longer text");
  // Shorter than the first text, so a write that did not cut the file would leave a tail behind.
  IOUtils::WriteTextFile(file, "second");
  EXPECT_TRUE(IOUtils::IsFileExist(file));
  EXPECT_EQ(IOUtils::ReadTextFile(file), "second");
  // A missing file is an exception for text but an empty optional for bytes.
  EXPECT_THROW(IOUtils::ReadTextFile(data / "none.txt"), fs::filesystem_error);
  EXPECT_FALSE(IOUtils::ReadBinaryFile(data / "none.bytes").has_value());
  // The zero in the middle would end the data early if it were handled as a C string. The path
  // also covers the cache folder, the second writable root.
  IOUtils::WriteBinaryFile(base / "cache" / "blob.bytes", std::vector<uint8_t>{1, 0, 255});
  EXPECT_EQ(IOUtils::ReadBinaryFile(base / "cache" / "blob.bytes"),
            (std::vector<uint8_t>{1, 0, 255}));
}

TEST_F(IOUtilsTest, MessagesRoundTripAndAMissingFileIsNone) {
  client_configs_crc::ConfigCrcEntry entry;
  entry.set_crc(-5);
  entry.set_config_data("abc");
  IOUtils::WriteBinaryObject(data / "46", entry);
  auto read = IOUtils::ReadBinaryObject<client_configs_crc::ConfigCrcEntry>(data / "46");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->crc(), -5);
  EXPECT_EQ(read->config_data(), "abc");
  EXPECT_FALSE(IOUtils::ReadBinaryObject<client_configs_crc::ConfigCrcEntry>(data / "47"));
  // Each 0xff byte announces that another one follows, so the first protobuf tag never ends and
  // parsing fails. A damaged file must throw and not look like a missing one.
  Touch(data / "broken", "\xff\xff\xff");
  EXPECT_THROW(IOUtils::ReadBinaryObject<client_configs_crc::ConfigCrcEntry>(data / "broken"),
               CoreGame::Exception);
}

TEST_F(IOUtilsTest, RemovingDirectories) {
  const fs::path dir = data / "offline";
  Touch(dir / "save.txt");
  EXPECT_FALSE(IOUtils::IsDirectoryEmpty(dir));
  // Without the recursive flag a folder with content is refused by returning false, and its file
  // stays.
  EXPECT_FALSE(IOUtils::RemoveDirectory(dir, false));
  EXPECT_TRUE(fs::exists(dir / "save.txt"));
  Touch(dir / "sub" / "deep" / "more.txt");
  EXPECT_TRUE(IOUtils::RemoveDirectory(dir, true));
  EXPECT_FALSE(fs::exists(dir));
  EXPECT_FALSE(IOUtils::RemoveDirectory(dir, true));  // missing
  // Here a missing folder is an exception, unlike removal, which just returns false.
  EXPECT_THROW(IOUtils::IsDirectoryEmpty(dir), fs::filesystem_error);
  EXPECT_TRUE(IOUtils::CreateDirectory(dir / "x" / "y"));
  // Creating a folder that already exists still counts as success.
  EXPECT_TRUE(IOUtils::CreateDirectory(dir / "x" / "y"));
  EXPECT_TRUE(IOUtils::IsDirectoryEmpty(dir / "x" / "y"));
  EXPECT_TRUE(IOUtils::RemoveDirectory(dir / "x" / "y", false));
  Touch(dir / "gone.txt");
  EXPECT_TRUE(IOUtils::RemoveFile(dir / "gone.txt"));
  EXPECT_FALSE(fs::exists(dir / "gone.txt"));
}

TEST_F(IOUtilsTest, NothingOutsideTheWritableFoldersIsTouched) {
  const fs::path outside = base / "content" / "keep.txt";
  Touch(outside);
  // The data folder has to exist on disk for the path through ".." and for the link made in it
  // further down.
  fs::create_directories(data);
  EXPECT_THROW(IOUtils::WriteTextFile(base / "content" / "new.txt", "x"),
               CoreGame::ArgumentException);
  EXPECT_THROW(IOUtils::RemoveFile(outside), CoreGame::ArgumentException);
  EXPECT_THROW(IOUtils::RemoveDirectory(base / "content", true), CoreGame::ArgumentException);
  // Begins with the data folder when read as text but resolves into content, so comparing prefixes
  // would not be enough.
  EXPECT_THROW(IOUtils::WriteTextFile(data / ".." / "content" / "keep.txt", "x"),
               CoreGame::ArgumentException);
  // Would resolve to data/b, which is inside, and is refused all the same.
  EXPECT_THROW(IOUtils::CreateDirectory(data / "a" / ".." / "b"), CoreGame::ArgumentException);
  // The roots themselves are not inside themselves.
  EXPECT_THROW(IOUtils::RemoveDirectory(base / "data", true), CoreGame::ArgumentException);
  // A link inside the data folder that points out is followed for the check...
  fs::create_directory_symlink(base / "content", data / "link");
  EXPECT_THROW(IOUtils::WriteTextFile(data / "link" / "new.txt", "x"), CoreGame::ArgumentException);
  // ...and removed as a link, never through.
  Touch(data / "holder" / "file.txt");
  // Recursive removal meets this link on its way down. Following it would delete keep.txt, which
  // the last checks look for.
  fs::create_directory_symlink(base / "content", data / "holder" / "inner");
  EXPECT_TRUE(IOUtils::RemoveDirectory(data / "holder", true));
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_FALSE(fs::exists(base / "content" / "new.txt"));
}

TEST_F(IOUtilsTest, NamesFromData) {
  for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "/etc", "c:"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(IOUtils::IsSafeName(bad));
    // Both calls must agree on a name: where IsSafeName says false, SafeChild throws and builds no
    // path.
    EXPECT_THROW(IOUtils::SafeChild(data, bad), CoreGame::ArgumentException);
  }
  // The explicit length keeps the zero character in the name; built from a plain literal, the view
  // would end at "x".
  EXPECT_FALSE(IOUtils::IsSafeName(std::string_view("x\0y", 3)));
  EXPECT_EQ(IOUtils::SafeChild(data, "en.bytes"), data / "en.bytes");
}

TEST_F(IOUtilsTest, JsonPrettifyKeepsOrderAndRefusesBrokenText) {
  // The key "b" stays ahead of "a", so members are not sorted, and each level is indented by two
  // spaces.
  EXPECT_EQ(IOUtils::JsonPrettify(R"({"b":1,"a":[true,null]})"),
            "{\n  \"b\": 1,\n  \"a\": [\n    true,\n    null\n  ]\n}");
  EXPECT_ANY_THROW(IOUtils::JsonPrettify("{\"a\":"));
}

TEST_F(IOUtilsTest, ResourcesShippedWithTheApp) {
  // The runtime is given a pointer to the clock, so the clock is declared first and destroyed
  // last.
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, base / "content", 0.1f}};
  Touch(base / "content" / "Texts" / "hello.txt", "hi");
  client_configs_crc::ConfigCrcEntry entry;
  entry.set_crc(9);
  std::ofstream(base / "content" / "Texts" / "entry.bytes", std::ios::binary)
      << entry.SerializeAsString();
  // Zero bytes are a valid protobuf message with all defaults, so the expected empty result
  // further down is a rule of the resource reader and not a parse failure.
  Touch(base / "content" / "Texts" / "empty.bytes", "");
  // Resources are named without an extension: "Texts/hello" finds hello.txt and "Texts/entry"
  // finds entry.bytes.
  EXPECT_EQ(ResourcesUtils::ReadTextFile("Texts/hello"), "hi");
  EXPECT_FALSE(ResourcesUtils::ReadTextFile("Texts/none").has_value());
  // A name that climbs out of the root gives an empty result here, not an exception.
  EXPECT_FALSE(ResourcesUtils::ReadTextFile("../data/x").has_value());
  EXPECT_EQ(ResourcesUtils::ReadBinaryFile("Texts/hello"), (std::vector<uint8_t>{'h', 'i'}));
  auto read = ResourcesUtils::ReadBinaryObject<client_configs_crc::ConfigCrcEntry>("Texts/entry");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->crc(), 9);
  EXPECT_FALSE(ResourcesUtils::ReadBinaryObject<client_configs_crc::ConfigCrcEntry>("Texts/empty"));
  EXPECT_FALSE(ResourcesUtils::ReadBinaryObject<client_configs_crc::ConfigCrcEntry>("Texts/none"));
  EXPECT_FALSE(IOUtils::IsTemplateResourceExist("Texts/none"));
}

}  // namespace
