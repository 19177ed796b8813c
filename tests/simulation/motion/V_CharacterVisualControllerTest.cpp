/*
 * Runs the visual controller against a real animator whose states, read from JSON, carry trigger
 * behaviours. Entering, blending and leaving a state fires the triggers, and their effects are
 * read from the movement and driving flags, the animator's parameters and layer weights, a
 * character that records calls and a fake prop. Timed behaviour is driven by steps of 0.1 s, while
 * forced plays take effect without a step. The controller also keeps its own record of parameters,
 * which can differ from the animator's values and is what survives a disable.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Transform.h"
#include "simulation/motion/BM_AnimationStateTriggers.h"
#include "simulation/motion/V_CharacterVisualController.h"
#include "tests/simulation/support/AiFakes.h"

namespace {

using ::testing::ElementsAre;

// Writes the calls it receives as short strings in call order, so a test can compare the whole
// sequence and an unwanted extra call is noticed too.
struct RecordingCharacter : SimTest::FakeCharacter {
  std::vector<std::string> journal;
  void EnableEquipmentGroups(bool enable, const std::vector<std::string>& groups) override {
    // Only the first group is recorded, and at(0) throws on an empty list; the trigger in the JSON
    // passes the single group "Tray".
    journal.push_back(std::string(enable ? "show " : "hide ") + groups.at(0));
  }
  void AddSimpleItem(const std::string& typeId, const std::string& dataId) override {
    journal.push_back("item " + typeId + "/" + dataId);
  }
  bool PriorityPosition() const override { return false; }
  void SetPriorityPosition(bool) override { journal.push_back("priority position"); }
};

// A prop reduced to one flag: StartUse and StopUse flip it and ignore the parent and place they
// are given, and the other queries return fixed answers.
struct Props : IBM_ObjectProps {
  std::string id;
  bool used = false;
  explicit Props(std::string i) : id(std::move(i)) {}
  const std::string& TypeId() const override { return id; }
  bool IsUsed() const override { return used; }
  bool IsShown() const override { return true; }
  float Progress() const override { return 1.0f; }
  void Show() override {}
  void Hide() override {}
  void StartUse(Engine::SceneObject*, const glm::vec3&, const glm::quat&) override { used = true; }
  void StopUse() override { used = false; }
  void SetProgress(float) override {}
};

// Four layers as the characters' controllers have them; states carry the triggers.
const char* kController = R"({
  "parameters": [{"name": "Speed", "type": "Float"}, {"name": "StateType", "type": "Int"},
                 {"name": "SubStateType", "type": "Int"}, {"name": "CanDrive", "type": "Bool"},
                 {"name": "CarryType", "type": "Float"}, {"name": "InteractionHeightType", "type": "Int"},
                 {"name": "AnimationRandom", "type": "Float"}],
  "layers": [
    {"name": "Main", "states": [
       {"name": "Stay"},
       {"name": "Idle_Idle"},
       {"name": "Walk", "behaviours": [{"type": "BM_MovementTrigger"}]},
       {"name": "Drive", "behaviours": [{"type": "BM_DrivingTrigger"}]},
       {"name": "Sit_Glad", "behaviours": [{"type": "BM_SignalTrigger",
           "settings": {"signalState": 1, "signalSubState": 11}},
          {"type": "BM_EquipmentGroupViewTrigger",
           "settings": {"equipmentGroups": ["Tray"], "enable": true, "isAutoCancel": true}},
          {"type": "BM_UsePropsTrigger", "settings": {"propsTypeId": "Food"}}]}],
     "transitions": [
       {"from": "Stay", "to": "Walk", "duration": 0.3,
        "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]},
       {"from": "Walk", "to": "Stay", "duration": 0.3,
        "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.1}]},
       {"from": "Stay", "to": "Drive", "duration": 0.3,
        "conditions": [{"parameter": "StateType", "mode": "Equals", "threshold": 2}]}]},
    {"name": "Carry", "weight": 0, "states": [{"name": "Empty"}]},
    {"name": "HighSit", "weight": 0, "states": [{"name": "Empty"}]},
    {"name": "LowSit", "weight": 0, "states": [{"name": "Empty"}]}]})";

// Holds one object with animator and visual controller, a second one as the hand bone, and a list
// of every change of the can-move value.
class VisualControllerTest : public ::testing::Test {
 protected:
  VisualControllerTest() {
    // Done before the JSON is read, since its states refer to the triggers by type name.
    RegisterAnimationStateTriggers();
    animator.SetController(Engine::AnimatorController::FromJson(kController, "Character"));
    controller.animator = &animator;
    controller.usePropsBone = &bone;
    // The animator and the hand bone are assigned before Init, and the listener is added after it,
    // so the list holds only later changes.
    controller.Init(&character);
    controller.CanMove().InstantChangeEvent().AddListener(
        storage, [this](auto* p) { moves.push_back(p->Value()); });
  }
  // One frame of 0.1 s, which makes a 0.3 s blend last about three steps.
  void Step() { runtime.Step(0.1f); }

  Props food{"Food"};  // outlives the runtime, as a scene's props would the character
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 0.1f}};
  Engine::SceneObject& object = runtime.Scenes().ActiveScene().CreateObject("character");
  Engine::SceneObject& bone = runtime.Scenes().ActiveScene().CreateObject("hand");
  Engine::Animator& animator = object.AddComponent<Engine::Animator>();
  V_CharacterVisualController& controller = object.AddComponent<V_CharacterVisualController>();
  RecordingCharacter character;
  CoreGame::WeakCallbacksStorage storage;
  std::vector<bool> moves;
};

TEST_F(VisualControllerTest, MovementTriggerAllowsMovementOnlyWhileFullyActive) {
  // Starts from false with an empty list, so the first entry can only be the change to true made
  // by the trigger.
  controller.SetMovementState(false);
  moves.clear();
  Step();
  // Above the 0.1 threshold of the transition from Stay to Walk; the 0.0 further down falls below
  // it and leads back.
  controller.SetSpeed(1.0f);
  Step();  // blend into Walk: nothing yet
  Step();
  EXPECT_TRUE(moves.empty());
  Step();
  Step();  // fully active
  EXPECT_THAT(moves, ElementsAre(true));
  EXPECT_TRUE(controller.CanMove().Value());
  controller.SetSpeed(0.0f);
  Step();  // the blend out: no movement
  EXPECT_THAT(moves, ElementsAre(true, false));
  // Four steps are 0.4 s, longer than the 0.3 s blend, so Walk has been left by the end of the
  // loop.
  for (int i = 0; i < 4; ++i)
    Step();
  EXPECT_THAT(moves, ElementsAre(true, false));  // left: false again, no change
  // "Speed" is written but never recorded.
  EXPECT_EQ(controller.ControllerParams().count("Speed"), 0u);
}

TEST_F(VisualControllerTest, DrivingTriggerReportsCanDriveOnlyWhenFullyActive) {
  Step();
  // Sets the StateType that the transition from Stay to Drive waits for; the animator changes
  // state only in the steps that follow.
  controller.ChangeState(eAnimationStateType::Drive, eAnimationSubStateType::Idle);
  Step();
  Step();
  // After two steps the 0.3 s blend is still running, and driving has to wait for its end.
  EXPECT_TRUE(animator.IsInTransition(0));
  EXPECT_FALSE(controller.CanDrive());
  Step();
  Step();
  EXPECT_TRUE(controller.IsCurrentState(eAnimationStateType::Drive));
  EXPECT_TRUE(controller.CanDrive());
}

TEST_F(VisualControllerTest, SignalEquipmentAndPropsTriggersOnASitState) {
  // Given before the state is played: the state's props trigger asks for the type "Food", which is
  // found among these props, and the height selects the sit layer. Layers count from 0: Main,
  // Carry, HighSit, LowSit.
  controller.SetUsedObject({&food}, eInteractionHeightType::High);
  controller.ForcePlayAnimation("Sit_Glad", eAnimationStateType::Sit, eAnimationSubStateType::Glad);
  // High seat: the high-sit layer in, the low one out.
  EXPECT_EQ(animator.GetLayerWeight(2), 1.0f);
  EXPECT_EQ(animator.GetLayerWeight(3), 0.0f);
  // The signal made the sub-state a one-shot in the animator, but the
  // controller's record keeps the earlier value.
  EXPECT_EQ(animator.GetInteger("SubStateType"), 0);
  EXPECT_EQ(controller.ControllerParams().at("SubStateType").Int, 11);
  // Props with the defaults (-1, -1): in the hand at once, nothing scheduled.
  EXPECT_TRUE(food.used);
  EXPECT_EQ(controller.PendingStarts() + controller.PendingStops(), 0u);
  // Auto-cancelled equipment: nothing on entering, hidden on leaving.
  EXPECT_TRUE(character.journal.empty());
  // Play leaves Sit_Glad without a blend, so what the triggers do on leaving can be checked with
  // no step in between.
  animator.Play("Stay");
  EXPECT_THAT(character.journal, ElementsAre("hide Tray"));
  EXPECT_FALSE(food.used);
  // With a standing state the sit layers swap.
  controller.ForcePlayAnimation("Stay", eAnimationStateType::Stay, eAnimationSubStateType::Idle);
  // The used object is still the high one, so the layer weights depend on the state type as well
  // as on the height.
  EXPECT_EQ(animator.GetLayerWeight(2), 0.0f);
  EXPECT_EQ(animator.GetLayerWeight(3), 1.0f);
}

TEST_F(VisualControllerTest, TimedPropsAndCarryAndRestoredParameters) {
  controller.SetUsedObject({&food}, eInteractionHeightType::Default);
  // The two times are a delay of 0.5 s and a use of 2.0 s counted from the start of the use, so
  // the prop is taken at 0.5 s and released at 2.5 s.
  controller.UseObjProps("Food", {}, glm::quat(1, 0, 0, 0), 0.5f, 2.0f);
  EXPECT_FALSE(food.used);
  for (int i = 0; i < 5; ++i) {
    Step();
    // The step moves the time on; this call then carries out the starts and stops that are due.
    controller.UpdateProps();
  }
  EXPECT_TRUE(food.used);  // 0.5 s
  // 5 + 19 steps make 2.4 s, one step short of the release.
  for (int i = 0; i < 19; ++i) {
    Step();
    controller.UpdateProps();
  }
  EXPECT_TRUE(food.used);
  Step();
  controller.UpdateProps();
  EXPECT_FALSE(food.used);  // 2.5 s after the call

  controller.SetCarryAnimationType(1);  // Up
  // The carry type is written as a float parameter and also switches layer 1, Carry, fully in;
  // type 0 takes the layer out again.
  EXPECT_EQ(animator.GetFloat("CarryType"), 1.0f);
  EXPECT_EQ(animator.GetLayerWeight(1), 1.0f);
  controller.SetCarryAnimationType(0);
  EXPECT_EQ(animator.GetLayerWeight(1), 0.0f);

  // Without variants: 1.0 and 3.0.
  controller.ResetStates();
  EXPECT_EQ(controller.WalkSpeed(), 1.0f);
  EXPECT_EQ(controller.RunSpeed(), 3.0f);
  // A single variant makes the pick certain. Its speeds are left untouched and give 1.1, not the
  // 1.0 used when there is no variant at all.
  controller.visualVariantsData.push_back({});
  controller.visualVariantsData.back().Items.push_back({"Simple", "box"});
  controller.ResetStates();
  EXPECT_FLOAT_EQ(controller.WalkSpeed(), 1.1f);
  // The character takes the picked variant's items at its spawn.
  ASSERT_EQ(controller.VisualItems().size(), 1u);
  EXPECT_EQ(controller.VisualItems()[0].TypeId, "Simple");
  EXPECT_EQ(controller.VisualItems()[0].DataId, "box");

  // Disabled and enabled: the recorded values come back into the animator.
  controller.ChangeState(eAnimationStateType::Sit, eAnimationSubStateType::Eat);
  // Set to something other than 0 so that its loss is visible: Speed is missing from the
  // controller's record and cannot be restored from it.
  controller.SetSpeed(0.7f);
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(animator.GetInteger("StateType"), 1);
  EXPECT_EQ(animator.GetInteger("SubStateType"), 7);
  EXPECT_EQ(animator.GetFloat("Speed"), 0.0f);  // only the next speed update refreshes it
}

}  // namespace
