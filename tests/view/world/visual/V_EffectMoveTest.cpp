/*
 * Checks that a scene object is carried along way points over a set time, after an optional delay.
 * Time passes only through the scene's Tick, so each expected position follows from the ticks made
 * so far.
 */
#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "tests/view/world/support/VisualTestScene.h"
#include "view/world/visual/V_EffectMove.h"

namespace {

class V_EffectMoveTest : public ::testing::Test {
 protected:
  WorldViewTest::VisualTestScene scene;
  Engine::SceneObject& object = scene.CreateObject("coin");
  glm::vec3 At() const { return object.GetTransform().Position(); }
};

TEST_F(V_EffectMoveTest, WaitsItsDelayThenFollowsTheWayPointsAtEvenSpeedFromWhereItStands) {
  object.GetTransform().SetPosition({9, 9, 9});
  V_EffectMove move(object, {{4, 0, 0}, {4, 4, 0}}, 0.25f, 1.0f, VisualEffectEase::Linear);
  EXPECT_FALSE(move.IsDone());
  object.GetTransform().SetPosition({0, 0, 0});  // moved before the move begins
  scene.Tick(0.25f);
  EXPECT_EQ(At(), glm::vec3(0, 0, 0));
  // The path is 4 + 4 = 8 units long over 1 s, measured along both legs.
  scene.Tick(0.5f);  // half of 8 units: the corner
  EXPECT_NEAR(At().x, 4.0f, 1e-4f);
  EXPECT_NEAR(At().y, 0.0f, 1e-4f);
  scene.Tick(0.25f);
  // At 0.75 s the object has covered 6 units: 4 along x and 2 up the second leg.
  EXPECT_NEAR(At().y, 2.0f, 1e-4f);
  scene.Tick(0.25f);
  EXPECT_EQ(At(), glm::vec3(4, 4, 0));
  EXPECT_TRUE(move.IsDone());
}

TEST_F(V_EffectMoveTest, NothingToWaitForLandsAtOnceAndAMoveRunsWithoutAnEffect) {
  // With neither delay nor duration, the constructor itself places the object; no tick is needed.
  V_EffectMove instant(object, {{1, 2, 3}}, 0.0f, 0.0f, VisualEffectEase::OutQuad);
  EXPECT_TRUE(instant.IsDone());
  EXPECT_EQ(At(), glm::vec3(1, 2, 3));
  // Started through the system, a move runs on its own, effects or not.
  scene.system->StartMove(object, {{1, 2, 13}}, 0.0f, 0.5f, VisualEffectEase::Linear);
  EXPECT_EQ(scene.system->RunningMovesCount(), 1u);
  scene.Tick(0.25f);
  // Halfway from z = 3, where the instant move left it, to 13.
  EXPECT_NEAR(At().z, 8.0f, 1e-4f);
  scene.Tick(0.25f);
  EXPECT_EQ(At(), glm::vec3(1, 2, 13));
  EXPECT_EQ(scene.system->RunningMovesCount(), 0u);
}

TEST_F(V_EffectMoveTest, EndsWithItsObject) {
  V_EffectMove move(object, {{10, 0, 0}}, 0.0f, 1.0f, VisualEffectEase::Linear);
  scene.Tick(0.25f);
  scene.runtime.Scenes().Destroy(object);
  // The object went a quarter of the way in; the next tick finishes the move instead of running
  // out the remaining 0.75 s.
  scene.Tick(0.25f);
  EXPECT_TRUE(move.IsDone());
}

}  // namespace
