// The attention actions that leave state behind them: glows kept across
// entries and taken away with the machine, the miss-click area and its end
// with the machine, and the game control read back into variables.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "tests/view/cutscenes/support/ActionStageFixture.h"
#include "view/cutscenes/runtime/CS_GlobalGameState.h"
#include "view/ui/shell/UI_AttentionMask.h"
#include "view/world/input/V_LobbyGameControl.h"
#include "view/world/visual/V_GlowEffect.h"

namespace CutsceneTest {
namespace {

class CS_AttentionStateActionsTest : public ActionStageFixture {
 protected:
  // Gives null for a glow that has ended but is still attached, so that the tests can compare with
  // null in both cases.
  static V_GlowEffect* GlowOn(Engine::SceneObject& o) {
    auto* glow = o.GetComponent<V_GlowEffect>();
    return glow != nullptr && glow->IsAlive() ? glow : nullptr;
  }
};

const char* const kTwo = R"("A": { "$type": "Fsm.Object, Fsm" },
    "B": { "$type": "Fsm.Object, Fsm" })";

// Fills A and B from their tags and goes on to "Glow", a state that the caller has to supply. The
// lookups come first because the glow action reads its targets from these variables.
std::string FindTwo() {
  return R"({ "name": "Find", "actions": [
      { "$type": "Cutscenes.CS_FindSceneObject, Fsm", "gameTag": { "value": "Tag_a" },
        "resultObject": { "var": "A" } },
      { "$type": "Cutscenes.CS_FindSceneObject, Fsm", "gameTag": { "value": "Tag_b" },
        "resultObject": { "var": "B" } } ],
      "transitions": [ { "event": "FINISHED", "to": "Glow" } ] })";
}

// Follows one glow action through two entries: with A holding a, then b. The action has to
// remember whom it lit, since by the second entry the variable no longer names a.
TEST_F(CS_AttentionStateActionsTest,
       AGlowLeavesTheObjectsThatAreNoLongerTargetsAndGoesWithTheMachine) {
  Engine::SceneObject& a = Tagged("a", "Tag_a");
  Engine::SceneObject& b = Tagged("b", "Tag_b");
  Stage("glow", kTwo, FindTwo() + R"(, { "name": "Glow", "actions": [
      { "$type": "Cutscenes.CS_AddGlowEffect, Fsm", "targetSpecificObjects": [ { "var": "A" } ],
        "lifetime": { "value": 0 } } ],
      "transitions": [ { "event": "Again", "to": "Glow" } ] })");
  Run({"glow"});
  ASSERT_NE(GlowOn(a), nullptr);
  // A lifetime of 0 means no end by time, so whatever removes the glow later is the action or the
  // machine's end.
  EXPECT_TRUE(GlowOn(a)->IsPermanent());
  EXPECT_EQ(GlowOn(b), nullptr);

  Engine::Fsm::StateMachine& machine = Machine("glow");
  machine.Variables().FindObject("A").Set(&b);
  machine.SendEvent("Again");
  Frame(2);
  EXPECT_EQ(GlowOn(a), nullptr) << "no target any more: removed at once";
  ASSERT_NE(GlowOn(b), nullptr);

  // Only the machine's object is destroyed. The object b lives on and can still be asked for its
  // glow.
  Engine::Destroy(&machine.GetSceneObject());
  Frame(2);
  EXPECT_EQ(GlowOn(b), nullptr) << "the machine's end takes its glows";
}

// The delay is 0.5 seconds. Three frames must stay below it and 63 in all must pass it, so the
// test holds for a frame step between about 0.008 and 0.16 seconds.
TEST_F(CS_AttentionStateActionsTest, RemovingAGlowWaitsForItsDelay) {
  Engine::SceneObject& a = Tagged("a", "Tag_a");
  Tagged("b", "Tag_b");
  Stage("remove", kTwo, FindTwo() + R"(, { "name": "Glow", "actions": [
      { "$type": "Cutscenes.CS_AddGlowEffect, Fsm", "targetSpecificObjects": [ { "var": "A" } ] } ],
      "transitions": [ { "event": "Off", "to": "Off" } ] },
    { "name": "Off", "actions": [ { "$type": "Cutscenes.CS_RemoveGlowEffect, Fsm",
      "targetSpecificObjects": [ { "var": "A" } ], "delay": { "value": 0.5 },
      "isInstant": { "value": true } } ] })");
  Run({"remove"});
  ASSERT_NE(GlowOn(a), nullptr);
  Machine("remove").SendEvent("Off");
  Frame(3);
  EXPECT_NE(GlowOn(a), nullptr) << "half a second has not passed";
  Frame(60);
  EXPECT_EQ(GlowOn(a), nullptr);
}

class CS_MissclickTest : public CS_AttentionStateActionsTest {
 protected:
  // The mask has to be in the scene before the stages run. The scene owns it, so the pointer here
  // is only borrowed.
  void SetUp() override {
    mask = &rt.Scenes()
                .ActiveScene()
                .CreateObject("mask", Engine::TransformKind::Rect)
                .AddComponent<CoreGame::UI_AttentionMask>();
  }
  CoreGame::UI_AttentionMask* mask = nullptr;
};

// The third case is the control: nothing happens after the area is on, and it must stay on.
// Without it, an area that went off by itself would pass the first two.
TEST_F(CS_MissclickTest, TheAreaIsOnUntilSwitchedOffOrUntilTheMachineThatSetItEnds) {
  struct Case {
    const char* stage;
    const char* then;  // after the area is on: an event, "End" or nothing
    bool onAfter;
  } const cases[] = {
      {"off", "Off", false},
      {"ended", "End", false},
      {"kept", "", true},
  };
  Tagged("a", "Tag_a");
  std::vector<std::string> stages;
  for (const Case& c : cases) {
    // Every machine starts in Idle and waits for "Go". All stages can thus be started together
    // without touching the one mask they share.
    Stage(c.stage, R"("A": { "$type": "Fsm.Object, Fsm" },
                      "Bounds": { "$type": "Fsm.Object, Fsm" })",
          R"({ "name": "Idle", "transitions": [ { "event": "Go", "to": "Find" } ] },
            { "name": "Find", "actions": [
              { "$type": "Cutscenes.CS_FindSceneObject, Fsm", "gameTag": { "value": "Tag_a" },
                "resultObject": { "var": "A" } } ],
              "transitions": [ { "event": "FINISHED", "to": "Bounds" } ] },
            { "name": "Bounds", "actions": [ { "$type": "Cutscenes.CS_CreateBounds, Fsm",
                "targetSpecificObjects": [ { "var": "A" } ], "resultBounds": { "var": "Bounds" } } ],
              "transitions": [ { "event": "FINISHED", "to": "On" } ] },
            { "name": "On", "actions": [ { "$type": "Cutscenes.CS_MissclickAreaControl, Fsm",
                "isActive": { "value": true }, "clickableBounds": { "var": "Bounds" },
                "missclickEvent": "missed" } ],
              "transitions": [ { "event": "Off", "to": "Off" } ] },
            { "name": "Off", "actions": [ { "$type": "Cutscenes.CS_MissclickAreaControl, Fsm",
                "isActive": { "value": false } } ] })");
    stages.push_back(c.stage);
  }
  Run(stages);
  // One stage at a time: the mask is one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    // Sets off the chain Find, Bounds, On. Each state moves on by FINISHED, and the area must be
    // on after a single frame.
    Machine(c.stage).SendEvent("Go");
    Frame();
    ASSERT_TRUE(mask->HasMissclickCallback());
    // The empty string of the control case matches neither branch, so only the two frames pass.
    if (std::string(c.then) == "Off")
      Machine(c.stage).SendEvent("Off");
    else if (std::string(c.then) == "End")
      Engine::Destroy(&Machine(c.stage).GetSceneObject());
    Frame(2);
    EXPECT_EQ(mask->HasMissclickCallback(), c.onAfter);
    // Clears the mask for the next case. A callback left over would satisfy the check after "Go"
    // even if that stage had never set one.
    mask->DisableMissclickArea();
  }
}

TEST_F(CS_AttentionStateActionsTest, TheGameControlIsReadIntoTheResultsThatAreSet) {
  auto& control =
      rt.Scenes().ActiveScene().CreateObject("control").AddComponent<V_LobbyGameControl>();
  // The control is set before Run(), because the action reads it on entry. Camera and UI get
  // different values, so mixed-up channels would show.
  control.EnableCameraControl();
  control.DisableUiControl();
  // All three variables are declared, but the action gets only two of them as results. Scene shows
  // what an unwritten variable reads, which proves that the other two were written.
  Stage("read", R"("Camera": { "$type": "Fsm.Enum, Fsm", "enum": "eControlState" },
                   "Scene": { "$type": "Fsm.Enum, Fsm", "enum": "eControlState" },
                   "Ui": { "$type": "Fsm.Enum, Fsm", "enum": "eControlState" })",
        R"({ "name": "Read", "actions": [ { "$type": "Cutscenes.CS_GetInputControl, Fsm",
            "resultCameraControl": { "var": "Camera" }, "resultUiControl": { "var": "Ui" } } ] })");
  Run({"read"});
  auto& vars = Machine("read").Variables();
  EXPECT_EQ(vars.FindEnum("Camera").Get(), static_cast<int32_t>(CoreGame::eControlState::Enabled));
  EXPECT_EQ(vars.FindEnum("Ui").Get(), static_cast<int32_t>(CoreGame::eControlState::Disabled));
  EXPECT_EQ(vars.FindEnum("Scene").Get(), static_cast<int32_t>(CoreGame::eControlState::Default))
      << "an unset result is left alone";
}

}  // namespace
}  // namespace CutsceneTest
