#pragma once
// StaticDataContent: a scratch content root for static-data tests. Write()
// puts a text at a resource path (".json" added), and the runtime it makes
// reads from that root. The folder goes with the object.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <unistd.h>

namespace SimulationTest {

class StaticDataContent {
 public:
  StaticDataContent() {
    static int next = 0;
    root_ = std::filesystem::path(::testing::TempDir()) /
            ("static_data_" + std::to_string(::getpid()) + "_" + std::to_string(++next));
    std::filesystem::create_directories(root_);
  }
  ~StaticDataContent() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  StaticDataContent(const StaticDataContent&) = delete;
  StaticDataContent& operator=(const StaticDataContent&) = delete;

  const std::filesystem::path& Root() const { return root_; }

  void Write(std::string_view resourcePath, std::string_view text) const {
    const std::filesystem::path file = root_ / (std::string(resourcePath) + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  void Remove(std::string_view resourcePath) const {
    std::filesystem::remove(root_ / (std::string(resourcePath) + ".json"));
  }

 private:
  std::filesystem::path root_;
};

}  // namespace SimulationTest
