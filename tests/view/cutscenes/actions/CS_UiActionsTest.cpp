// The UI actions of tutorials: moving a UI object under another parent and
// back, a control's interactable flag and its restoring, and waiting for a
// widget to be ready.
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "core/view/CameraManager.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "tests/view/cutscenes/support/ActionStageFixture.h"
#include "view/ui/framework/UI_Screen.h"

namespace CutsceneTest {
namespace {

// Tagged UI objects are built in the active scene, and stage machines find them by tag and then
// run one UI action on them. The machines start in a Find state that fills the variables Target
// and Parent, and move on to Act, where the action under test enters. The tests then look at the
// scene objects themselves, or at the notes and the state of the stage. Objects have to exist with
// their tags before Run, because Find searches for them at once.
class CS_UiActionsTest : public ActionStageFixture {
 protected:
  CS_UiActionsTest() {
    rt.Scenes().ActiveScene().CreateObject("Cameras").AddComponent<CoreGame::CameraManager>();
  }
  Engine::SceneObject& Ui(const std::string& name,
                          const std::string& tag,
                          Engine::SceneObject* parent) {
    Engine::SceneObject& o =
        rt.Scenes().ActiveScene().CreateObject(name, Engine::TransformKind::Rect);
    if (parent != nullptr)
      o.SetParent(parent, false);
    o.GetRectTransform()->SetSizeDelta({100.0f, 100.0f});
    // The tag is what CS_FindSceneObject searches by. Objects that no machine looks for carry
    // "none".
    o.AddComponent<TaggedObject>().RegisterDynamicGameTag({tag});
    return o;
  }
};

// Find writes these two variables and Act reads them, so every stage here declares both, even
// where the action uses Target alone.
const char* const kTwo = R"("Target": { "$type": "Fsm.Object, Fsm" },
    "Parent": { "$type": "Fsm.Object, Fsm" })";

// The searches have a state of their own, so both variables are filled before Act enters. The
// suffix keeps stages that run side by side apart: with "_back" the machine looks for
// "Tag_target_back" and "Tag_parent_back". An empty suffix gives the plain tags.
std::string FindTwo(const std::string& suffix = "") {
  return R"({ "name": "Find", "actions": [
      { "$type": "Cutscenes.CS_FindSceneObject, Fsm", "gameTag": { "value": "Tag_target)" +
         suffix + R"(" }, "resultObject": { "var": "Target" } },
      { "$type": "Cutscenes.CS_FindSceneObject, Fsm", "gameTag": { "value": "Tag_parent)" +
         suffix + R"(" }, "resultObject": { "var": "Parent" } } ],
      "transitions": [ { "event": "FINISHED", "to": "Act" } ] })";
}

TEST_F(CS_UiActionsTest, AMovedObjectGoesBackToItsPlaceUnlessToldToStay) {
  struct Case {
    const char* stage;
    const char* back;
    bool parentGoes;  // else the machine goes
    bool home;
  } const cases[] = {
      {"back", "true", false, true},
      {"stays", "false", false, false},
  };
  struct Objects {
    Engine::SceneObject* home;
    Engine::SceneObject* target;
    Engine::SceneObject* parent;
    // The raw pointers can't tell whether their object was destroyed. This weak reference can, so
    // it is asked before the target is read at the end.
    CoreGame::WeakRef<Engine::SceneObject> alive;
  };
  std::vector<Objects> objects;
  std::vector<std::string> stages;
  for (const Case& c : cases) {
    const std::string s = std::string("_") + c.stage;
    Engine::SceneObject& home = Ui("home" + s, "none", nullptr);
    // The neighbours pin down the place as well as the parent: first has index 0, target 1 and
    // last 2. With the target away, last moves up to 1, so merely appending the target again would
    // give index 2 and fail the check below.
    Ui("first", "none", &home);
    Engine::SceneObject& target = Ui("target" + s, "Tag_target" + s, &home);
    Ui("last", "none", &home);
    Engine::SceneObject& parent = Ui("parent" + s, "Tag_parent" + s, nullptr);
    objects.push_back({&home, &target, &parent, CoreGame::WeakRef<Engine::SceneObject>(&target)});
    Stage(c.stage, kTwo,
          FindTwo(s) + R"(, { "name": "Act", "actions": [
        { "$type": "Cutscenes.CS_UiChangeParent, Fsm", "targetObject": { "var": "Target" },
          "parentObject": { "var": "Parent" }, "isChangeParentBack": { "value": )" +
              c.back + " } } ] }");
    stages.push_back(c.stage);
  }
  Run(stages);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].stage);
    // Without this check the "back" case would also pass if the object had never been moved at
    // all.
    ASSERT_EQ(objects[i].target->Parent(), objects[i].parent);
    // As the game destroys objects: the destroy event comes first.
    if (cases[i].parentGoes)
      CoreGame::BaseUtils::Destroy(objects[i].parent);
    else
      Engine::Destroy(&Machine(cases[i].stage).GetSceneObject());
  }
  // The destruction and whatever the action does in answer to it get a frame before the parents
  // are compared.
  Frame();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].stage);
    ASSERT_TRUE(objects[i].alive.IsAlive());
    // For the stage that stays, this asks only that the target did not return home.
    EXPECT_EQ(objects[i].target->Parent() == objects[i].home, cases[i].home);
    if (cases[i].home) {
      EXPECT_EQ(objects[i].target->GetSiblingIndex(), 1u);
    }
  }
}

TEST_F(CS_UiActionsTest, NestedInteractableChangesRestoreTheValueFromBefore) {
  Engine::SceneObject& target = Ui("target", "Tag_target", nullptr);
  Ui("parent", "Tag_parent", nullptr);
  // The button sits on a child of the target, so the action has to reach the controls below the
  // object it is given.
  Engine::SceneObject& child = Ui("button", "none", &target);
  auto& button = child.AddComponent<Engine::Button>();
  // "Again" leads from Act to Act, which leaves the state and enters it anew, so the action ends
  // once and starts once more.
  Stage("flag", kTwo, FindTwo() + R"(, { "name": "Act", "actions": [
      { "$type": "Cutscenes.CS_UiSetInteractable, Fsm", "targetObject": { "var": "Target" },
        "isInteractable": { "value": false } } ],
      "transitions": [ { "event": "Again", "to": "Act" } ] })");
  Run({"flag"});
  EXPECT_FALSE(button.Interactable());
  Machine("flag").SendEvent("Again");
  EXPECT_FALSE(button.Interactable()) << "restored to true, then set again";
  // The button began as true. Had the second entry remembered the false left by the first, ending
  // the machine would bring back false. Restoring on leaving, before the next entry reads the
  // flag, is what keeps true.
  Engine::Destroy(&Machine("flag").GetSceneObject());
  Frame();
  EXPECT_TRUE(button.Interactable()) << "the value from before the first entry";
}

TEST_F(CS_UiActionsTest, AnObjectWithoutASelectableOrAWidgetIsAnErrorOnEntry) {
  Ui("target", "Tag_target", nullptr);
  // The parent plays no part in these actions, but Find searches for both tags, so an object has
  // to carry this one.
  Ui("parent", "Tag_parent", nullptr);
  for (const char* action : {"CS_UiSetInteractable", "CS_UiWaitForContentReady"}) {
    SCOPED_TRACE(action);
    const std::string stage = std::string("bad_") + action;
    Stage(stage, kTwo,
          FindTwo() + R"(, { "name": "Act", "actions": [ { "$type": "Cutscenes.)" + action +
              R"(, Fsm", "targetObject": { "var": "Target" } } ],
              "transitions": [ { "event": "FINISHED", "to": "Done" } ] }, )" +
              NoteState("Done"));
  }
  Run({"bad_CS_UiSetInteractable", "bad_CS_UiWaitForContentReady"});
  // Done can be reached only through FINISHED, so a missing note means that the action did not
  // finish.
  EXPECT_FALSE(Noted("bad_CS_UiSetInteractable", "Done"));
  EXPECT_FALSE(Noted("bad_CS_UiWaitForContentReady", "Done"));
  // Being in Act shows that the searches succeeded and that the stage stopped at the action
  // itself, not earlier in Find.
  EXPECT_EQ(StateOf("bad_CS_UiSetInteractable"), "Act");
}

TEST_F(CS_UiActionsTest, AReadyWidgetSendsTheEventDuringTheEntry) {
  Engine::SceneObject& target = Ui("target", "Tag_target", nullptr);
  Ui("parent", "Tag_parent", nullptr);
  auto& screen = target.AddComponent<CoreGame::UI_Screen>();
  CoreGame::BaseUtils::TryInitialize(screen);
  screen.ShowElement(true);
  // The screen has to be ready before the machine starts. Otherwise the event would come in some
  // later frame, and the entry would not be cut short.
  Frame(30);
  ASSERT_TRUE(screen.IsReady().Value());
  // The note stands after the wait in the same state. It would be written if the entry ran through
  // all actions, so its absence shows that the event left Act straight away.
  Stage("wait", kTwo,
        FindTwo() + R"(, { "name": "Act", "actions": [
      { "$type": "Cutscenes.CS_UiWaitForContentReady, Fsm", "targetObject": { "var": "Target" },
        "whenReadyEvent": "ready" }, )" +
            Note("entry-went-on") + R"( ],
      "transitions": [ { "event": "ready", "to": "Ready" } ] }, )" +
            NoteState("Ready"));
  Run({"wait"});
  EXPECT_TRUE(Noted("wait", "Ready")) << ::testing::PrintToString(rt.EngineErrors());
  EXPECT_FALSE(Noted("wait", "entry-went-on")) << "the event cut the entry short";
}

}  // namespace
}  // namespace CutsceneTest
