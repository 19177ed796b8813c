#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneManager.h"
#include "simulation/ai/BM_CharacterInteractionObject.h"
#include "simulation/ai/BM_Goal.h"
#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/BM_InteractionObject.h"
#include "simulation/ai/tasks/BM_AskForOrderTask.h"
#include "simulation/motion/BM_AnimationStateTriggers.h"
#include "simulation/motion/BM_ObjectProps.h"
#include "simulation/motion/V_CharacterVisualController.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/simulation/support/AiFakes.h"

namespace {

using GameModels::Base::Level::AI::Tasks::BM_AskForOrderTask;

// The seated state takes the seat's food into the hand.
const char* kController = R"({
  "parameters": [{"name": "Speed", "type": "Float"}, {"name": "StateType", "type": "Int"},
                 {"name": "SubStateType", "type": "Int"},
                 {"name": "InteractionHeightType", "type": "Int"},
                 {"name": "AnimationRandom", "type": "Float"}],
  "layers": [
    {"name": "Main", "states": [
       {"name": "Stay"},
       {"name": "Idle_Idle"},
       {"name": "Sit_Eat", "behaviours": [{"type": "BM_UsePropsTrigger",
           "settings": {"propsTypeId": "Food"}}]}]},
    {"name": "Carry", "weight": 0, "states": [{"name": "Empty"}]},
    {"name": "HighSit", "weight": 0, "states": [{"name": "Empty"}]},
    {"name": "LowSit", "weight": 0, "states": [{"name": "Empty"}]}]})";

// A customer with its animator and visual controller, and a bar table of
// height High with one seat that offers a plate of food (hidden until used).
class CharacterUsedObjectTest : public ::testing::Test {
 protected:
  CharacterUsedObjectTest() {
    RegisterAnimationStateTriggers();
    BM_Interaction::SetBehaviourMaker(
        [this](IBM_Character&, BM_Interaction::AITask&, BM_Interaction&, const std::string& tree) {
          // What the animation knows of the object when the tree starts.
          const auto& params = visual->ControllerParams();
          const auto height = params.find("InteractionHeightType");
          heightWhenTreeStarts.push_back(height != params.end() ? height->second.Int : -1);
          auto behaviour = std::make_unique<SimTest::FakeBehaviour>(journal, tree);
          lastBehaviour = behaviour.get();
          return behaviour;
        });
    Engine::Scene& scene = rt.Scenes().ActiveScene();

    Engine::SceneObject& tableNode = scene.CreateObject("table");
    table = &tableNode.AddComponent<BM_InteractionObject>();
    table->typeId = "bar_table";
    table->interactionHeightType = eInteractionHeightType::High;
    Engine::SceneObject& plate = scene.CreateObject("Food");
    plate.SetParent(&tableNode, false);
    food = &plate.AddComponent<BM_ObjectProps>();
    food->typeId = "Food";
    auto seat = std::make_unique<BM_Interaction>();
    seat->usersQueueTreeId = "";
    seat->usersLimit = 2;  // the fake trees keep their place when reset
    seat->behavioursInfo = {{"Sit", "SitTree", "SitForced", {"Customer"}}};
    seat->availableProps.items.emplace_back(food);
    table->AddInteraction(std::move(seat));
    CoreGame::BaseUtils::TryInitialize(tableNode);

    Engine::SceneObject& body = scene.CreateObject("customer");
    hand = &scene.CreateObject("hand");
    animator = &body.AddComponent<Engine::Animator>();
    animator->SetController(Engine::AnimatorController::FromJson(kController, "Character"));
    visual = &body.AddComponent<V_CharacterVisualController>();
    visual->animator = animator;
    visual->usePropsBone = hand;
    character = &body.AddComponent<BM_CharacterInteractionObject>();
    character->typeId = "Customer";
    CoreGame::BaseUtils::TryInitialize(body);
  }
  ~CharacterUsedObjectTest() override { BM_Interaction::SetBehaviourMaker(nullptr); }

  std::shared_ptr<BM_Goal> SitGoal() {
    BM_Goal::Tasks tasks;
    tasks.push_back(std::make_unique<BM_AskForOrderTask>("Sit", table));
    return std::make_shared<BM_Goal>(eSource::Outside, ePriority::Low, std::move(tasks),
                                     eRole::None);
  }
  int HeightParameter() const { return animator->GetInteger("InteractionHeightType"); }

  std::vector<std::string> journal;
  std::vector<int> heightWhenTreeStarts;
  SimTest::FakeBehaviour* lastBehaviour = nullptr;
  CoreGameTest::CoreTestRuntime rt;
  ModelTest::FakeLobby lobby;
  SimTest::FakeLevelManager level;
  BM_InteractionObject* table = nullptr;
  BM_ObjectProps* food = nullptr;
  Engine::SceneObject* hand = nullptr;
  Engine::Animator* animator = nullptr;
  V_CharacterVisualController* visual = nullptr;
  BM_CharacterInteractionObject* character = nullptr;
};

TEST_F(CharacterUsedObjectTest, AHighSeatSitsHighAndItsPropsReachTheHand) {
  ASSERT_FALSE(food->IsShown());
  character->AddGoal(SitGoal());
  character->UpdateGoals();
  ASSERT_NE(lastBehaviour, nullptr);
  EXPECT_EQ(HeightParameter(), static_cast<int>(eInteractionHeightType::High));
  EXPECT_EQ(visual->ControllerParams().at("InteractionHeightType").Int, 1);

  // The seated state's trigger finds the seat's food and puts it in the hand.
  animator->Play("Sit_Eat");
  EXPECT_TRUE(food->IsShown());
  EXPECT_TRUE(food->IsUsed());
  EXPECT_EQ(food->GetSceneObject().Parent(), hand);

  // The tree ends: the object is released and the food goes back, hidden.
  lastBehaviour->completeNext = true;
  character->UpdateBehaviour(0.1f);
  EXPECT_EQ(character->CurrentBehaviour(), nullptr);
  EXPECT_EQ(HeightParameter(), 0);
  EXPECT_FALSE(food->IsUsed());
  EXPECT_FALSE(food->IsShown());
  EXPECT_EQ(food->GetSceneObject().Parent(), &table->GetSceneObject());
}

// A forced use tells the animation before its tree starts (it may warp
// straight into the seated state); a plain one right after.
TEST_F(CharacterUsedObjectTest, AForcedUseKnowsItsObjectBeforeItsTreeStarts) {
  character->ForceAddGoal(SitGoal(), true, false);
  character->RemoveGoals([](const BM_Goal&) { return true; });  // resets: released
  EXPECT_EQ(HeightParameter(), 0);
  character->AddGoal(SitGoal());
  character->UpdateGoals();
  EXPECT_EQ(heightWhenTreeStarts, (std::vector<int>{1, 0}));
  EXPECT_EQ(journal, (std::vector<std::string>{"Reset SitForced"}));
  EXPECT_EQ(HeightParameter(), 1);
}

// A broken tree puts the animation back to its default state.
TEST_F(CharacterUsedObjectTest, ABrokenUseReturnsTheAnimationToItsDefaultState) {
  character->AddGoal(SitGoal());
  character->UpdateGoals();
  animator->Play("Sit_Eat");
  visual->SetMovementState(true);
  lastBehaviour->breakNext = true;
  character->UpdateBehaviour(0.1f);
  EXPECT_FALSE(food->IsUsed());
  EXPECT_FALSE(visual->CanMove().Value());  // the default state stands still
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle_Idle"));
  EXPECT_EQ(level.journal.back(), "CreateGoal_StayAngry ");
}

}  // namespace
