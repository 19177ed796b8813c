#pragma once
// CoreTestRuntime: a headless engine run for core tests that need scenes,
// components or the global singletons (the game cycle among them).
//
// Each instance is a new run: the engine Runtime (with a manual clock) becomes
// current and the singleton records start afresh, so GameCycleManager and the
// other ComponentSingletons are created anew in every test even when the
// runtimes of consecutive tests share an address. Engine errors (hooks that
// throw, refused operations) are collected in EngineErrors().
//
//   CoreGameTest::CoreTestRuntime rt;
//   auto& cycle = CoreGame::GameCycleManager::Instance();
//   rt.Frame();  // one engine frame: tick and flush, end-of-frame flush
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app/SingletonRun.h"
#include "engine/platform/Clock.h"
#include "engine/platform/ErrorReporter.h"
#include "engine/runtime/Runtime.h"

namespace CoreGameTest {

class CoreTestRuntime {
 public:
  explicit CoreTestRuntime(std::filesystem::path contentRoot = {})
      : runtime_(MakeOptions(clock_, std::move(contentRoot))) {
    CoreGame::SingletonRun::StartNewRun();
    Engine::ErrorReporter::SetHandler([this](std::string_view where, std::exception_ptr error) {
      std::string text(where);
      try {
        if (error)
          std::rethrow_exception(error);
      } catch (const std::exception& e) {
        text += ": ";
        text += e.what();
      } catch (...) {
      }
      engineErrors_.push_back(std::move(text));
    });
  }
  ~CoreTestRuntime() {
    runtime_.Shutdown();
    Engine::ErrorReporter::SetHandler({});
  }
  CoreTestRuntime(const CoreTestRuntime&) = delete;
  CoreTestRuntime& operator=(const CoreTestRuntime&) = delete;

  Engine::Runtime& Runtime() { return runtime_; }
  Engine::SceneManager& Scenes() { return runtime_.Scenes(); }
  Engine::ManualClock& Clock() { return clock_; }
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i)
      runtime_.Step(1.0f / 60.0f);
  }
  const std::vector<std::string>& EngineErrors() const { return engineErrors_; }

 private:
  static Engine::Runtime::Options MakeOptions(Engine::ManualClock& clock,
                                              std::filesystem::path contentRoot) {
    Engine::Runtime::Options options;
    options.clock = &clock;
    options.contentRoot = std::move(contentRoot);
    return options;
  }

  Engine::ManualClock clock_;
  Engine::Runtime runtime_;
  std::vector<std::string> engineErrors_;
};

}  // namespace CoreGameTest
