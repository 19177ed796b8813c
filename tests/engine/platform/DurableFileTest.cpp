#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/DurableFile.h"

namespace {

namespace fs = std::filesystem;
using Steps = std::vector<std::string>;

class DurableFileTest : public ::testing::Test {
 protected:
  DurableFileTest()
      : dir(fs::temp_directory_path() /
            ("engine_durable_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))),
        file(dir / "save.bin") {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~DurableFileTest() override { fs::remove_all(dir); }

  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  fs::path Temp() const { return fs::path(file).concat(".tmp"); }

  fs::path dir;
  fs::path file;
};

// The file is flushed before the rename and the folder after it.
TEST_F(DurableFileTest, FlushesTheFileBeforeTheRenameAndTheFolderAfter) {
  std::ofstream(file, std::ios::binary) << "old";
  Steps steps;
  Engine::DurableWriteOptions options;
  options.beforeStep = [&](std::string_view step) {
    steps.emplace_back(step);
    return 0;
  };
  EXPECT_FALSE(Engine::WriteFileDurably(file, std::string("new\0bytes", 9), options));
  EXPECT_EQ(steps, (Steps{"open", "write", "sync", "close", "rename", "sync folder"}));
  EXPECT_EQ(Read(file), std::string("new\0bytes", 9));
  EXPECT_FALSE(fs::exists(Temp()));
  // Without a test hook too, an empty content included.
  EXPECT_FALSE(Engine::WriteFileDurably(file, ""));
  EXPECT_EQ(Read(file), "");
}

// A step that fails before the rename keeps the old content and leaves no
// temporary; a failed folder flush comes after the file was replaced.
TEST_F(DurableFileTest, AFailedStepKeepsTheOldFileAndLeavesNoTemporary) {
  for (const char* failing : {"open", "chmod", "write", "sync", "close", "rename", "sync folder"}) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "old";
    Engine::DurableWriteOptions options;
    options.exactMode = 0600;
    options.beforeStep = [&](std::string_view step) { return step == failing ? EIO : 0; };
    const auto error = Engine::WriteFileDurably(file, "new", options);
    ASSERT_TRUE(error.has_value()) << failing;
    EXPECT_EQ(error->step, failing);
    EXPECT_FALSE(error->reason.empty());
    const bool replaced = std::string(failing) == "sync folder";
    EXPECT_EQ(Read(file), replaced ? "new" : "old") << failing;
    EXPECT_FALSE(fs::exists(Temp())) << failing;
  }
}

TEST_F(DurableFileTest, RealFailuresAreReported) {
  // No folder.
  auto error = Engine::WriteFileDurably(dir / "missing" / "save.bin", "x");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->step, "open");
  // A link where the temporary goes is not followed.
  const fs::path target = dir / "elsewhere";
  std::ofstream(target) << "keep";
  fs::create_symlink(target, Temp());
  error = Engine::WriteFileDurably(file, "x");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->step, "open");
  EXPECT_EQ(Read(target), "keep");
  // A folder where the file goes: the rename fails and the temporary goes.
  fs::remove(Temp());
  fs::create_directories(file / "inside");
  error = Engine::WriteFileDurably(file, "x");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->step, "rename");
  EXPECT_FALSE(fs::exists(Temp()));
}

}  // namespace
