#pragma once
// ShellTestRuntime: a headless engine run over a fresh temporary content root
// and fresh persistent and cache folders, for the shell's tests.
//
// Every instance is a new run (singletons, settings assets and the app
// storage start afresh) with its own folders, removed at the end.
//   ShellTest::ShellTestRuntime rt;
//   rt.WriteResource("App/SingletonsData/AppSettings.json", R"({"transportType": 0})");
//   rt.WritePersistent("Configs/3", bytes);
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/platform/Application.h"
#include "tests/core/support/CoreTestRuntime.h"

namespace ShellTest {

inline std::filesystem::path FreshTempDir(std::string_view tag) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(tag) + "_" + (info ? info->test_suite_name() : "x") + "_" +
                     (info ? info->name() : "x");
  for (char& c : name)
    if (c == '/')
      c = '_';
  // By process too: builds of other checkouts may run the same test at once.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("shell_tests_" + std::to_string(::getpid()) + "_" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

class ShellTestRuntime {
 public:
  ShellTestRuntime() : root_(FreshTempDir("rt")), runtime_(ContentRoot(root_)) {
    Engine::ApplicationInfo info;
    info.persistentDataPath = root_ / "persistent";
    info.temporaryCachePath = root_ / "cache";
    Engine::Application::Configure(info);
  }
  ~ShellTestRuntime() {
    Engine::Application::Configure(Engine::ApplicationInfo{});
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  ShellTestRuntime(const ShellTestRuntime&) = delete;
  ShellTestRuntime& operator=(const ShellTestRuntime&) = delete;

  CoreGameTest::CoreTestRuntime& Runtime() { return runtime_; }
  std::filesystem::path Content() const { return root_ / "content"; }
  std::filesystem::path Persistent() const { return root_ / "persistent"; }
  std::filesystem::path Cache() const { return root_ / "cache"; }

  // `relative` with its extension, under the content root.
  void WriteResource(const std::string& relative, std::string_view bytes) {
    Write(Content() / relative, bytes);
  }
  void WritePersistent(const std::string& relative, std::string_view bytes) {
    Write(Persistent() / relative, bytes);
  }
  static void Write(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  static std::filesystem::path ContentRoot(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "content");
    return root / "content";
  }

  std::filesystem::path root_;
  CoreGameTest::CoreTestRuntime runtime_;
};

}  // namespace ShellTest
