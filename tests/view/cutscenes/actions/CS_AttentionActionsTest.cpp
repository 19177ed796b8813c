// The attention and input actions: click handlers over a target list,
// bounds objects and their numbering, the camera's look-at and the input
// wishes of a machine.
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/view/CameraManager.h"
#include "core/view/IGetMovableSteering.h"
#include "engine/scene/LifeToken.h"
#include "engine/scene/SceneManager.h"
#include "tests/view/cutscenes/support/ActionStageFixture.h"
#include "view/cutscenes/actions/attention/CS_CreateBounds.h"
#include "view/cutscenes/actions/base/V_DummyClickHandler.h"
#include "view/world/toolkit/V_Bounds.h"

namespace CutsceneTest {
namespace {

// The camera rig's steering: keeps the last look-at's stop callback and
// fails on every other move.
class LookAtSteering final : public Engine::WeakReferenceable,
                             public CoreGame::IGetMovableSteering {
 public:
  // Ends the weak references in the derived destructor's body, while the members below still
  // exist.
  ~LookAtSteering() override { KillLifeToken(); }
  // Takes the request by returning true but keeps the callback uncalled, so the test decides when
  // the camera stops.
  bool SmoothLookAt(Engine::Transform& target, Action callback) override {
    lookedAt = target.GetSceneObject().Name();
    stopped = std::move(callback);
    return true;
  }
  // The prefix keeps a jump apart from a smooth look: a teleport to "a" would leave "teleport:a"
  // and fail a comparison with "a".
  void TeleportTo(Engine::Transform& target) override {
    lookedAt = "teleport:" + target.GetSceneObject().Name();
  }
  void TeleportTo(const glm::vec3&) override { Unexpected(); }
  bool SmoothLookAt(Engine::Transform&, bool, Action) override { return Unexpected(); }
  bool SmoothLookAt(const glm::vec3&, Action) override { return Unexpected(); }
  bool SmoothLookAt(const glm::vec3&, bool, Action) override { return Unexpected(); }
  bool SmoothMoveTo(Engine::Transform&, Action) override { return Unexpected(); }
  bool SmoothMoveTo(Engine::Transform&, bool, Action) override { return Unexpected(); }
  bool SmoothMoveTo(const glm::vec3&, Action) override { return Unexpected(); }
  bool SmoothMoveTo(const glm::vec3&, bool, Action) override { return Unexpected(); }
  void Follow(Engine::Transform*) override { Unexpected(); }
  void Follow(Engine::Transform*, bool) override { Unexpected(); }
  void ResetStoppingCallback() override { Unexpected(); }

  std::string lookedAt;
  Action stopped;

 private:
  // Returns false so that the overrides with a bool result can pass it on. The failure it adds is
  // not fatal, so the test runs on to its other checks.
  static bool Unexpected() {
    ADD_FAILURE() << "unexpected camera steering call";
    return false;
  }
};

class CS_AttentionActionsTest : public ActionStageFixture {
 protected:
  // A removed handler may still be found on its object, so one that is no longer alive counts as
  // none. The tests rely on this when they look straight after a tap, with no frame in between.
  CoreGame::V_DummyClickHandler* HandlerOn(Engine::SceneObject& o) {
    auto* handler = o.GetComponent<CoreGame::V_DummyClickHandler>();
    return handler != nullptr && handler->IsAlive() ? handler : nullptr;
  }
};

// Clicked starts at -1, which is no place in a list, so a 0 read later must have been written by
// the action.
const char* const kTargets = R"("A": { "$type": "Fsm.Object, Fsm" },
    "B": { "$type": "Fsm.Object, Fsm" }, "C": { "$type": "Fsm.Object, Fsm" },
    "Clicked": { "$type": "Fsm.Int, Fsm", "value": -1 })";

// "Find" fills A, B and C from the tags Tag_a, Tag_b and Tag_c.
std::string FindTargets() {
  std::string actions;
  // One letter gives both names: "a" makes the tag Tag_a and, in upper case, the variable A.
  for (const char* n : {"a", "b", "c"}) {
    if (!actions.empty())
      actions += ", ";
    actions += std::string(R"({ "$type": "Cutscenes.CS_FindSceneObject, Fsm",
        "gameTag": { "value": "Tag_)") +
               n + R"(" }, "resultObject": { "var": ")" + char(std::toupper(n[0])) + R"(" } })";
  }
  // The state leads to "Wait", so each machine that uses this text must add a state of that name
  // after it.
  return R"({ "name": "Find", "actions": [ )" + actions +
         R"( ], "transitions": [ { "event": "FINISHED", "to": "Wait" } ] })";
}

// The index counts only the targets that are present. The list is A, B, C with B null, so a tap on
// C gives 1 and not 2.
TEST_F(CS_AttentionActionsTest, ATapOnATargetGivesItsPlaceAmongTheTargetsPresent) {
  Engine::SceneObject& a = Tagged("a", "Tag_a");
  Engine::SceneObject& c = Tagged("c", "Tag_c");  // no object for Tag_b: B stays null
  Stage("click", kTargets,
        FindTargets() + R"(, { "name": "Wait", "actions": [
        { "$type": "Cutscenes.CS_AddClickHandler, Fsm",
          "targetSpecificObjects": [ { "var": "A" }, { "var": "B" }, { "var": "C" } ],
          "resultClickedObjectIdx": { "var": "Clicked" }, "onClickEvent": "tapped" } ],
        "transitions": [ { "event": "tapped", "to": "Tapped" } ] }, )" +
            NoteState("Tapped"));
  Run({"click"});
  // Both handlers are checked before the tap, so that finding none afterwards shows a removal.
  ASSERT_NE(HandlerOn(c), nullptr);
  ASSERT_NE(HandlerOn(a), nullptr);
  HandlerOn(c)->OnTap();
  EXPECT_TRUE(Noted("click", "Tapped"));
  EXPECT_EQ(Machine("click").Variables().FindInt("Clicked").Get(), 1);
  EXPECT_EQ(HandlerOn(a), nullptr) << "every handler goes after the first tap";
  EXPECT_EQ(HandlerOn(c), nullptr);
}

// With no click event set, the tap leaves the state through FINISHED. "Again" leads back into the
// same state and so runs the action's entry a second time.
TEST_F(CS_AttentionActionsTest, EnteringAgainBeforeATapReplacesTheHandlers) {
  Engine::SceneObject& a = Tagged("a", "Tag_a");
  Engine::SceneObject& b = Tagged("b", "Tag_b");
  Stage("click", kTargets,
        FindTargets() + R"(, { "name": "Wait", "actions": [
        { "$type": "Cutscenes.CS_AddClickHandler, Fsm", "targetSpecificObjects": [ { "var": "A" } ],
          "resultClickedObjectIdx": { "var": "Clicked" } } ],
        "transitions": [ { "event": "Again", "to": "Wait" }, { "event": "FINISHED", "to": "Tapped" } ] }, )" +
            NoteState("Tapped"));
  Run({"click"});
  CoreGame::V_DummyClickHandler* first = HandlerOn(a);
  ASSERT_NE(first, nullptr);
  Engine::Fsm::StateMachine& machine = Machine("click");
  // The variable is changed before the event because the action reads its targets on entry. The
  // handler must move from a to b.
  machine.Variables().FindObject("A").Set(&b);
  machine.SendEvent("Again");
  EXPECT_EQ(HandlerOn(a), nullptr);
  ASSERT_NE(HandlerOn(b), nullptr);
  // Entering again must not count as a tap: the machine still waits.
  EXPECT_FALSE(Noted("click", "Tapped"));
  HandlerOn(b)->OnTap();
  EXPECT_TRUE(Noted("click", "Tapped"));
  // The place is that in the list, which has one element, so the answer is 0 although the object
  // is now b.
  EXPECT_EQ(machine.Variables().FindInt("Clicked").Get(), 0);
}

TEST_F(CS_AttentionActionsTest, BoundsObjectsAreNumberedAndAnUnsharedEarlierOneIsDestroyed) {
  Tagged("a", "Tag_a");
  // The number is read first and the names are compared relative to it, since other tests may have
  // moved the count on. If it is 7 here, the two objects are BoundsObj_7 and BoundsObj_8.
  const uint32_t first = CoreGame::CS_CreateBounds::NextIndex();
  Stage("bounds", std::string(kTargets) + R"(, "Bounds": { "$type": "Fsm.Object, Fsm" },
            "Kept": { "$type": "Fsm.Object, Fsm" })",
        FindTargets() + R"(, { "name": "Wait", "actions": [
        { "$type": "Cutscenes.CS_CreateBounds, Fsm", "targetSpecificObjects": [ { "var": "A" } ],
          "resultBounds": { "var": "Bounds" } } ],
        "transitions": [ { "event": "Again", "to": "Wait" } ] })");
  Run({"bounds"});
  Engine::Fsm::StateMachine& machine = Machine("bounds");
  Engine::SceneObject* made = ObjectVar("bounds", "Bounds");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Name(), "BoundsObj_" + std::to_string(first));
  ASSERT_NE(made->GetComponent<CoreGame::V_Bounds>(), nullptr);
  EXPECT_TRUE(
      made->GetComponent<CoreGame::V_Bounds>()->IsContainBoundsTarget(*ObjectVar("bounds", "A")));

  // A second variable now holds the first object. On the next entry the action overwrites Bounds,
  // but must leave an object alone that another variable still refers to.
  machine.Variables().FindObject("Kept").Set(made);
  machine.SendEvent("Again");
  Engine::SceneObject* second = ObjectVar("bounds", "Bounds");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Name(), "BoundsObj_" + std::to_string(first + 1));
  EXPECT_TRUE(made->IsAlive()) << "another variable still holds it";

  // The second object is held by Bounds alone, so this entry destroys it. Kept still protects the
  // first one, two entries after it was made.
  machine.SendEvent("Again");
  EXPECT_FALSE(second->IsAlive()) << "held by no other variable";
  EXPECT_TRUE(made->IsAlive());
}

TEST_F(CS_AttentionActionsTest, ALookAtThatWaitsSendsItsEventWhenTheCameraStops) {
  // The steering is a local and is gone before the fixture takes down its scene. The camera
  // manager therefore gets only a weak reference to it.
  LookAtSteering steering;
  auto& cameras =
      rt.Scenes().ActiveScene().CreateObject("Cameras").AddComponent<CoreGame::CameraManager>();
  cameras.InstallMovableSteering(CoreGame::WeakRef<CoreGame::IGetMovableSteering>(&steering));
  Tagged("a", "Tag_a");
  // The two transitions tell the possible endings apart: waiting for the camera leads to Focused,
  // while an action that finished by itself would lead to Early.
  Stage("look", kTargets,
        FindTargets() + R"(, { "name": "Wait", "actions": [
        { "$type": "Cutscenes.CS_CameraLookAt, Fsm", "targetObject": { "var": "A" },
          "isWaitForFocusOnObject": { "value": true }, "completeFocusingEvent": "focused" } ],
        "transitions": [ { "event": "focused", "to": "Focused" }, { "event": "FINISHED", "to": "Early" } ] }, )" +
            NoteState("Focused") + ", " + NoteState("Early"));
  Run({"look"});
  EXPECT_EQ(steering.lookedAt, "a");
  EXPECT_EQ(StateOf("look"), "Wait") << "holds until the camera stops";
  // The callback must have been handed over before it can be called. Calling it plays the part of
  // the camera coming to rest.
  ASSERT_TRUE(steering.stopped);
  steering.stopped();
  EXPECT_TRUE(Noted("look", "Focused"));
  EXPECT_FALSE(Noted("look", "Early"));
}

TEST_F(CS_AttentionActionsTest, AnInputWishIsTheOwnersUntilItsMachineGoes) {
  Stage("input", "",
        R"({ "name": "Close", "actions": [ { "$type": "Cutscenes.CS_InputControl, Fsm",
            "cameraControl": { "value": "Disabled" }, "uiControl": { "value": "Disabled" } } ] })");
  Run({"input"});
  Engine::SceneObject& owner = Machine("input").GetSceneObject();
  // Wishes are filed under the scene object that owns the machine, so that object is the key.
  const auto* entry = state.FindEntry(owner);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->SpecificCameraControlDisable().ControlValue(),
            CoreGame::eControlState::Disabled);
  // The JSON says nothing about the scene control, so that channel must stay at Default instead of
  // following the other two.
  EXPECT_EQ(entry->SpecificSceneControlDisable().ControlValue(), CoreGame::eControlState::Default);
  // The summary counts those who close the channel, here this one machine.
  EXPECT_EQ(state.Summary(CoreGame::CS_GlobalGameState::eChannel::Camera).Value(), 1);
}

}  // namespace
}  // namespace CutsceneTest

namespace CutsceneTest {
namespace {

using Channel = CoreGame::CS_GlobalGameState::eChannel;

// A story plays a nested machine that closes the camera, then opens it
// itself (as it does while it waits for a tap on its guest).
const char* const kClosedByNestedThenOpened = R"(
    { "name": "Play", "actions": [ { "$type": "Cutscenes.CS_PlayFSM, Fsm",
        "targetFsm": { "value": "Prefabs/Cutscenes/closer" } } ],
      "transitions": [ { "event": "FINISHED", "to": "Closed" } ] },
    { "name": "Closed", "transitions": [ { "event": "Open", "to": "Open" } ] },
    { "name": "Open", "actions": [ { "$type": "Cutscenes.CS_InputControl, Fsm",
        "cameraControl": { "value": "Enabled" } } ] })";

class CS_InputControlTest : public ActionStageFixture {
 protected:
  // The actions run in the order listed, so IsInited turns true only once the camera has been
  // closed.
  void WriteCloser() {
    Template("closer", "closer");
    Write("Fsm/closer.json", R"({ "closer": {
        "variables": { "IsInited": { "$type": "Fsm.Bool, Fsm" } },
        "states": [ { "name": "Close", "actions": [ { "$type": "Cutscenes.CS_InputControl, Fsm",
            "cameraControl": { "value": "Disabled" } },
          { "$type": "Fsm.SetBool, Fsm", "variable": { "var": "IsInited" },
            "value": { "value": true } } ] } ] } })");
  }
  // Writes the template and the machine but adds no stage, so that a test can set the stage's own
  // limits when it adds it.
  void WriteStory(const std::string& name) {
    Template(name, name);
    Write("Fsm/" + name + ".json",
          R"({ ")" + name + R"(": { "states": [ )" + kClosedByNestedThenOpened + " ] } }");
  }
  // Above 0 the camera is closed, at 0 nobody closes it.
  int ClosedBy() const { return state.Summary(Channel::Camera).Value(); }
};

TEST_F(CS_InputControlTest, TheStoryOpensWhatItsNestedMachineClosed) {
  WriteCloser();
  WriteStory("story");
  AddStage("story", "story");
  Run({"story"});
  Frame(2);
  // "Closed" is the only state with a transition for "Open". Sent while the story is still in
  // "Play", the event would have no transition to take.
  ASSERT_EQ(StateOf("story"), "Closed");
  EXPECT_EQ(ClosedBy(), 1);
  Machine("story").SendEvent("Open");
  // The count falls from 1 to 0 though a different machine did the closing. Had the nested machine
  // a wish of its own, the 1 would remain.
  EXPECT_EQ(ClosedBy(), 0) << "the nested machine's closing is the story's own wish";
}

TEST_F(CS_InputControlTest, AStoryOpensNoChannelItsStageCloses) {
  WriteCloser();
  WriteStory("limited");
  // The limit belongs to the stage and is set before Run() starts it, so it is in force before the
  // story's first state.
  AddStage("limited", "limited").set_isinputlimited_camera(true);
  Run({"limited"});
  Frame(2);
  ASSERT_EQ(StateOf("limited"), "Closed");
  Machine("limited").SendEvent("Open");
  // The same event that brought the count to 0 for the story without a limit must leave it above 0
  // here.
  EXPECT_GT(ClosedBy(), 0) << "the stage's own input state keeps the camera closed";
  const auto* entry = state.FindEntry(Machine("limited").GetSceneObject());
  ASSERT_NE(entry, nullptr);
  // The story's own entry still reads as disabled too, even though its last action asked for
  // Enabled.
  EXPECT_TRUE(entry->SpecificCameraControlDisable().Value());
}

}  // namespace
}  // namespace CutsceneTest
