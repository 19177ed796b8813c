/*
 * SetUp swaps process-wide state for test values and TearDown puts back what the members saved, so
 * tests can share one process. A derived fixture that overrides either must call the base version
 * as well. Frame advances one step, which runs updates and the GUI pass.
 */
#pragma once
// Shared fixture of the developer overlay's tests: a runtime on manual
// clocks (frame and real time), prefs in a scratch folder, the offline
// transport chosen, a recording analytics manager, and the debug manager
// released after each test.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/components/GameCycleManager.h"
#include "core/timing/TimeData.h"
#include "engine/assets/Prefs.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Screen.h"
#include "shell/analytics/FolvanoAnalytics.h"
#include "shell/settings/AppSettings.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/shell/support/RecordingAnalytics.h"
#include "view/world/debug/DebugManager.h"

namespace DebugTest {

class DebugFixture : public ::testing::Test {
 protected:
  // Process id and test name keep the folders of parallel runs apart.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("debug_overlay_" + std::to_string(::getpid()) + "_" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  CoreGameTest::CoreTestRuntime rt;
  // Declared before the scope that refers to it, and so destroyed after it.
  Engine::ManualRealtimeClock realtime{0.0};
  Engine::Time::RealtimeScoped realtimeScope{realtime};
  ShellTest::RecordingAnalytics analytics;
  // Members are initialised before SetUp runs, so these hold the settings from before the test.
  CoreGame::eTransportTypes oldTransport = CoreGame::AppSettings::Instance().TransportType();
  bool oldTester = CoreGame::AppSettings::Instance().OfflineConfig().isTesterAttrSet;
  int oldWidth = Engine::Screen::Width(), oldHeight = Engine::Screen::Height();

  void SetUp() override {
    std::filesystem::remove_all(dir);
    Engine::ApplicationInfo info;
    info.persistentDataPath = dir;
    Engine::Application::Configure(info);
    // Comes after Configure, so that the prefs are opened again under the new path.
    Engine::Prefs::ResetShared();
    Engine::Screen::SetSize(400, 800);
    CoreGame::TimeData::UpdateServerTime(rt.Clock().UtcNowMs());
    // The cycle's scene component ticks the countdowns in every frame.
    (void)CoreGame::GameCycleManager::Instance();
    CoreGame::FolvanoAnalytics::SetManager(&analytics);
    SetOffline(false);
    // These return references to values that outlive the manager, so releasing it does not clear
    // them.
    Sources::Debugs::Debugging::DebugManager::PreloadTime() = 0;
    Sources::Debugs::Debugging::DebugManager::LoadTime() = 0;
  }
  void TearDown() override {
    // Goes first, while the analytics and settings the manager may use are still in place.
    Sources::Debugs::Debugging::DebugManager::ReleaseInstance();
    CoreGame::FolvanoAnalytics::SetManager(nullptr);
    CoreGame::AppSettings::Instance().SetTransportType(oldTransport);
    CoreGame::AppSettings::Instance().EditOfflineConfig().isTesterAttrSet = oldTester;
    Engine::Screen::SetSize(oldWidth, oldHeight);
    Engine::Prefs::ResetShared();
    Engine::Application::Configure({});
    std::filesystem::remove_all(dir);
  }

  static void SetOffline(bool tester) {
    CoreGame::AppSettings::Instance().SetTransportType(CoreGame::eTransportTypes::Offline);
    CoreGame::AppSettings::Instance().EditOfflineConfig().isTesterAttrSet = tester;
  }
  Engine::Input& GetInput() { return rt.Runtime().Events().GetInput(); }
  void Frame(float delta = 0.1f) { rt.Runtime().Step(delta); }
};

}  // namespace DebugTest
