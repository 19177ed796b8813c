#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "core/timing/TimeData.h"
#include "core/timing/TimeStamp.h"
#include "engine/physics/Collider.h"
#include "engine/platform/VectorMath.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/view/world/support/EnvViewFixture.h"
#include "view/world/environment/V_LevelDoorTrigger.h"

namespace {

using EnvViewTest::EnvViewFixture;

class V_LevelDoorTriggerTest : public EnvViewFixture {
 protected:
  void SetUp() override { Start(pdata::PDataGameBase()); }

  // The door leaf under a frame turned by `frameRoll` degrees about z.
  V_LevelDoorTrigger& Door(float frameRoll = 0.0f) {
    Engine::Scene& scene = rt.Scenes().ActiveScene();
    Engine::SceneObject& frame = scene.CreateObject("Frame");
    frame.GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, frameRoll));
    leaf = &frame.CreateChild("Leaf");
    Engine::SceneObject& volume = scene.CreateObject("Volume");
    visitor = &scene.CreateObject("Visitor").AddComponent<Engine::BoxCollider>();
    V_LevelDoorTrigger& door = volume.AddComponent<V_LevelDoorTrigger>();
    door.doorRoot = leaf;
    CoreGame::BaseUtils::TryInitialize(door);
    return door;
  }
  // Seconds of frames of 0.1 s (tweens, server time and the game cycle).
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 10.0f)); ++i)
      rt.Runtime().Step(0.1f);
  }
  // How far the leaf's local rotation is from the Euler angles, in degrees.
  float OffBy(const glm::vec3& euler) const {
    const float dot =
        std::abs(glm::dot(leaf->GetTransform().LocalRotation(), Engine::Math::EulerToQuat(euler)));
    return glm::degrees(2.0f * std::acos(std::min(1.0f, dot)));
  }

  ModelTest::FakeLobby lobby;
  Engine::SceneObject* leaf = nullptr;
  Engine::BoxCollider* visitor = nullptr;
};

TEST_F(V_LevelDoorTriggerTest, EveryEntryProlongsTheOpenTimeWithoutASecondSwing) {
  V_LevelDoorTrigger& door = Door();
  EXPECT_EQ(door.openedStateDuration, 3.0f);
  EXPECT_EQ(door.openMaxAngle, 130.0f);
  door.OnTriggerEnter(*visitor);
  EXPECT_TRUE(door.IsDoorOpened());
  Run(1.0f);
  EXPECT_LT(OffBy({0.0f, 130.0f, 0.0f}), 0.01f);

  door.OnTriggerEnter(*visitor);  // a second character, one second later
  Run(0.1f);
  EXPECT_LT(OffBy({0.0f, 130.0f, 0.0f}), 0.01f);
  Run(2.7f);  // 2.8 s after the second entry
  EXPECT_TRUE(door.IsDoorOpened());
  Run(0.4f);
  EXPECT_FALSE(door.IsDoorOpened());
  Run(1.0f);
  EXPECT_LT(OffBy({0.0f, 0.0f, 0.0f}), 0.01f);
}

// Kept as the door has always done it: the swing's x and z come from the
// leaf's world rotation, so a leaf in a rolled frame takes the frame's roll
// once more in its own local rotation.
TEST_F(V_LevelDoorTriggerTest, TheSwingTakesItsXAndZFromTheWorldRotation) {
  V_LevelDoorTrigger& door = Door(20.0f);
  door.OnTriggerEnter(*visitor);
  Run(1.0f);
  EXPECT_LT(OffBy({0.0f, 130.0f, 20.0f}), 0.05f);
  EXPECT_GT(OffBy({0.0f, 130.0f, 0.0f}), 5.0f);
}

TEST_F(V_LevelDoorTriggerTest, TheCountdownRunsOnServerTime) {
  V_LevelDoorTrigger& door = Door();
  // The server's clock a minute ahead of the device's.
  CoreGame::TimeData::UpdateServerTime(CoreGame::TimeData::UnixTimeNowMs() + 60'000);
  door.OnTriggerEnter(*visitor);
  ASSERT_NE(door.CloseCountdown(), nullptr);
  EXPECT_EQ(door.CloseCountdown()->RemainingTimeMilliseconds(), 3000u);
  Run(2.9f);
  EXPECT_TRUE(door.IsDoorOpened());
  Run(0.2f);
  EXPECT_FALSE(door.IsDoorOpened());
  CoreGame::TimeData::UpdateServerTime(CoreGame::TimeData::UnixTimeNowMs());
}

}  // namespace
