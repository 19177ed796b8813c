// Showing a target: it glows for two seconds through the view's glow,
// camera or not; with no glow installed nothing happens.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simulation/level/BM_LevelManager.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/simulation/support/FakeLogicUtils.h"

namespace {

TEST(LevelManagerShowTarget, TheTargetGlowsForTwoSecondsWhenAGlowIsInstalled) {
  CoreGameTest::CoreTestRuntime rt;
  Engine::SceneObject& visitor = rt.Scenes().ActiveScene().CreateObject("visitor");
  BM_LevelManager::ShowTarget(visitor);  // nothing installed: no glow, no error
  {
    SimTest::FakeLogicUtils glow;
    BM_LevelManager::ShowTarget(visitor);
    EXPECT_EQ(glow.journal, (std::vector<std::string>{"AddGlowToObject visitor 2.000000"}));
  }
  EXPECT_EQ(IV_LogicUtils::Instance(), nullptr);
}

}  // namespace
