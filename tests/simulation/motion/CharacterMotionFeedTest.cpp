/*
 * Follows movement data both ways between the visual controller and the navigation agent of an
 * assembled character. The variant's walk and run speeds go to the agent at the spawn, the
 * movement state enables or disables it, and its velocity comes back as the animator's Speed
 * parameter. The fixture lays the floor, adds and wires the components and initialises the object
 * last. Only the speed feed is checked over frames; the other two links are read straight after
 * the call.
 */
#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/GridGraph.h"
#include "engine/navigation/PathfindingService.h"
#include "engine/navigation/Seeker.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "simulation/ai/BM_CharacterInteractionObject.h"
#include "simulation/ai/BM_Goal.h"
#include "simulation/ai/tasks/BM_DummyTask.h"
#include "simulation/motion/BM_NavigationAgent.h"
#include "simulation/motion/V_CharacterVisualController.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/simulation/support/AiFakes.h"

namespace {

// A character as its template builds it: animator, visual controller with
// one variant, path searcher, navigation agent and the simulation object,
// on open floor, with a level manager so it is stepped each frame.
class CharacterMotionFeedTest : public ::testing::Test {
 protected:
  CharacterMotionFeedTest() {
    // Left to itself the character idles on a default goal.
    level.defaultGoal = [] {
      BM_Goal::Tasks tasks;
      tasks.push_back(
          std::make_unique<GameModels::Base::Level::AI::Tasks::BM_DummyTask>("Default"));
      return std::make_shared<BM_Goal>(eSource::FreeWill, ePriority::None, std::move(tasks),
                                       eRole::None);
    };
    level.hasAvailableObject = false;
    // 20 x 20 nodes of size 1 around (10, 0, 10) cover 0 to 20 on both axes, which takes in the
    // start at x = 2.5 and the target at x = 15.5.
    Engine::GridGraph g(20, 20, 1.0f, glm::vec3(10.0f, 0.0f, 10.0f));
    g.RecalculateAllConnections();
    g.Bake();
    // The graph is finished before it is moved into the service; g must not be used after this.
    rt.Runtime().Pathfinding().AddGraph(std::move(g));
    Engine::SceneObject& object = rt.Scenes().ActiveScene().CreateObject("character");
    object.GetTransform().SetPosition({2.5f, 0.1f, 2.5f});
    animator = &object.AddComponent<Engine::Animator>();
    animator->SetController(Engine::AnimatorController::FromJson(
        R"({"parameters": [{"name": "Speed", "type": "Float"}, {"name": "StateType", "type": "Int"},
                           {"name": "SubStateType", "type": "Int"},
                           {"name": "AnimationRandom", "type": "Float"}],
            "layers": [{"name": "Main", "states": [{"name": "Stay"}]}]})",
        "Character"));
    visual = &object.AddComponent<V_CharacterVisualController>();
    visual->animator = animator;
    V_CharacterVisualController::VisualData variant;
    variant.WalkSpeed = 1.5f;
    variant.RunSpeed = 4.0f;
    visual->visualVariantsData = {variant};
    auto& seeker = object.AddComponent<Engine::Seeker>();
    agent = &object.AddComponent<BM_NavigationAgent>();
    agent->seeker = &seeker;
    character = &object.AddComponent<BM_CharacterInteractionObject>();
    // Comes after all components and their fields are set, because the first test expects the
    // variant's speeds in the agent with no frame in between.
    CoreGame::BaseUtils::TryInitialize(object);
  }

  CoreGameTest::CoreTestRuntime rt;
  ModelTest::FakeLobby lobby;
  SimTest::FakeLevelManager level;
  // Not owned: these point to components of the scene object and are filled in by the constructor.
  Engine::Animator* animator = nullptr;
  V_CharacterVisualController* visual = nullptr;
  BM_NavigationAgent* agent = nullptr;
  BM_CharacterInteractionObject* character = nullptr;
};

TEST_F(CharacterMotionFeedTest, TheSpawnGivesTheAgentTheVariantsSpeeds) {
  EXPECT_EQ(visual->Character(), character);
  EXPECT_FLOAT_EQ(agent->WalkSpeed(), 1.5f);
  EXPECT_FLOAT_EQ(agent->RunSpeed(), 4.0f);
  // The agent starts in walking mode, so its limit is 1.5 until running is enabled.
  EXPECT_FLOAT_EQ(agent->maxSpeedValue(), 1.5f);
  agent->EnableRunSpeed(true);
  EXPECT_FLOAT_EQ(agent->maxSpeedValue(), 4.0f);
}

TEST_F(CharacterMotionFeedTest, TheAnimationsCanMoveSwitchesTheAgent) {
  ASSERT_TRUE(agent->IsEnabled());
  visual->SetMovementState(false);
  EXPECT_FALSE(agent->IsEnabled());
  visual->SetMovementState(true);
  EXPECT_TRUE(agent->IsEnabled());
}

TEST_F(CharacterMotionFeedTest, TheAgentsSpeedReachesTheAnimationEachFrame) {
  agent->MoveTo({15.5f, 0.0f, 2.5f});
  rt.Frame(30);
  const float speed = glm::length(agent->Velocity());
  // Guards the next check: for an agent at rest both sides would be 0 and agree without proving
  // anything.
  EXPECT_GT(speed, 1.0f);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), speed);
  // A disabled agent stands: the animation hears 0.
  visual->SetMovementState(false);
  // The speed is fed once per frame, so the 0 is looked for after a step and not right after the
  // call.
  rt.Frame();
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
}

}  // namespace
