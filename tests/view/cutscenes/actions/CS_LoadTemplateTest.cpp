// Loading templates from a cutscene: the instance's parent, activity and
// lifetime, pending loads across entries and exits, refused paths, the
// configuration checks, and the interaction dummy.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_view_data/view_data_prefabs.pb.h"

#include "core/app/AppState.h"
#include "core/events/WeakRef.h"
#include "core/logging/CapturingAppender.h"
#include "engine/fsm/MachineSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/view/cutscenes/support/ActionStageFixture.h"
#include "view/world/WorldViewComponents.h"
#include "view/world/environment/V_InteractionDummy.h"

namespace CutsceneTest {
namespace {

// Runs the template-loading actions against small templates written by the constructor, then
// checks the made objects through the result variables, the scene tree and the resources listed by
// the cutscene manager. Stages started with Run have their result ready right afterwards. The test
// for pending loads instead starts its tasks by hand and switches the loaded state on, so that
// events can reach a machine before its load is done. The configuration checks only parse the JSON
// and expect an exception.
class CS_LoadTemplateTest : public ActionStageFixture {
 protected:
  CS_LoadTemplateTest() {
    CoreGame::RegisterWorldViewComponents();
    Write("Prefabs/Test/Thing.json", R"({ "name": "Thing" })");
    Write("Prefabs/Test/Other.json", R"({ "name": "Other" })");
    Write("Prefabs/Test/Dummy.json", R"({ "name": "Dummy",
        "components": [ { "type": "V_InteractionDummy", "fields": { "hudTransform": "#Hud",
            "hudRectTransform": "#Hud" } } ],
        "children": [ { "name": "Hud" } ] })");
  }
  // One test switches this static state on. Resetting it in the destructor also covers a test that
  // ends early on a failed assertion, so the next one does not begin with queued loads.
  ~CS_LoadTemplateTest() override { CoreGame::AppState::SetStateLoaded(false); }

  // Live objects of the scene named `name`, at any depth.
  int Count(const std::string& name) {
    int n = 0;
    // The lambda calls itself for the children, which is why it is held in a std::function and
    // captured by reference.
    std::function<void(Engine::SceneObject&)> walk = [&](Engine::SceneObject& o) {
      if (o.IsAlive() && o.Name() == name)
        ++n;
      for (size_t i = 0; i < o.ChildCount(); ++i)
        walk(o.Child(i));
    };
    Engine::Scene& scene = rt.Scenes().ActiveScene();
    for (size_t i = 0; i < scene.RootCount(); ++i)
      walk(scene.Root(i));
    return n;
  }
  // Compares by identity, not by name, since several stages make an object called "Thing". Pass a
  // non-null object: a null one would match an entry whose target is gone, so the callers assert
  // the object first.
  bool IsResource(const std::string& stage, const Engine::SceneObject* object) {
    for (const auto& item : manager->StagesCutscenes())
      if (item->StageName == stage)
        for (const auto& entry : item->LoadedFsmObjects())
          for (const auto& resource : entry.fsmResources)
            if (resource.Target() == object)
              return true;
    return false;
  }
  static bool AnyContains(const std::vector<std::string>& messages, const std::string& text) {
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& m) { return m.find(text) != std::string::npos; });
  }
};

// "Parent" stays unset unless a state assigns it, and "Name" is a variable so that a test can
// change the path between two entries of the same state.
const char* const kVariables = R"("Result": { "$type": "Fsm.Object, Fsm" },
    "Parent": { "$type": "Fsm.Object, Fsm" },
    "Name": { "$type": "Fsm.String, Fsm", "value": "Prefabs/Test/Thing" })";

// A state "Load" of one CS_LoadTemplate with `members`, which finishes into
// "Done", sends "loaded" into "Loaded", and leaves for "Idle" on "Leave";
// "Again" enters it again, from "Done" too.
std::string LoadStates(const std::string& members) {
  // The members follow a complete setting, so they must be empty or begin with a comma.
  return R"({ "name": "Load", "actions": [ { "$type": "Cutscenes.CS_LoadTemplate, Fsm",
      "templateName": { "var": "Name" }, "resultObject": { "var": "Result" } )" +
         members + R"( } ],
      "transitions": [ { "event": "FINISHED", "to": "Done" }, { "event": "loaded", "to": "Loaded" },
        { "event": "Again", "to": "Load" }, { "event": "Leave", "to": "Idle" } ] },
      { "name": "Done", "actions": [ )" +
         Note("Done") + R"( ],
        "transitions": [ { "event": "Again", "to": "Load" }, { "event": "Leave", "to": "Idle" } ] }, )" +
         NoteState("Loaded") + R"(, { "name": "Idle" })";
}

// Each row changes one aspect of the plain case, apart from "parented", which also makes the
// instance inactive. With an event set, the machine leaves by "loaded" into "Loaded" instead of
// finishing into "Done".
TEST_F(CS_LoadTemplateTest, AnInstanceTakesItsParentItsActivityAndItsLifetimeFromTheSettings) {
  struct Case {
    const char* stage;
    const char* members;
    bool underParent;
    bool active;
    bool resource;
    const char* noted;
  } const cases[] = {
      {"plain", "", false, true, true, "Done"},
      {"parented", R"(, "parentObject": { "var": "Parent" }, "isActiveObject": { "value": false })",
       true, false, true, "Done"},
      {"permanent", R"(, "isPermanentObject": { "value": true })", false, true, false, "Done"},
      {"evented", R"(, "objectLoadedEvent": "loaded")", false, true, true, "Loaded"},
  };
  Engine::SceneObject& parent = Tagged("parent", "Tag_parent");
  std::vector<std::string> stages;
  for (const Case& c : cases) {
    // All four stages look up the parent first, but only "parented" hands it to the action. The
    // others thus show that a filled variable alone does not move the instance.
    Stage(c.stage, kVariables,
          R"({ "name": "Find", "actions": [ { "$type": "Cutscenes.CS_FindSceneObject, Fsm",
              "gameTag": { "value": "Tag_parent" }, "resultObject": { "var": "Parent" } } ],
              "transitions": [ { "event": "FINISHED", "to": "Load" } ] }, )" +
              LoadStates(c.members));
    stages.push_back(c.stage);
  }
  Run(stages);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    Engine::SceneObject* made = ObjectVar(c.stage, "Result");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "Thing");
    EXPECT_EQ(made->Parent() == &parent, c.underParent);
    // Reads the object's own flag, so the state of the parent has no part in the result.
    EXPECT_EQ(made->ActiveSelf(), c.active);
    EXPECT_EQ(IsResource(c.stage, made), c.resource);
    EXPECT_TRUE(Noted(c.stage, c.noted));
  }
}

TEST_F(CS_LoadTemplateTest, DisposalDestroysTheLastInstanceUnlessItIsPermanent) {
  Stage("kept", kVariables, LoadStates(R"(, "isPermanentObject": { "value": true })"));
  Stage("dropped", kVariables, LoadStates(""));
  Run({"kept", "dropped"});
  // Held weakly: the dropped instance is freed.
  const CoreGame::WeakRef<Engine::SceneObject> kept(ObjectVar("kept", "Result"));
  const CoreGame::WeakRef<Engine::SceneObject> dropped(ObjectVar("dropped", "Result"));
  // Both instances must be there before the machines go. Otherwise the null expected for "dropped"
  // would also hold if nothing had ever been loaded.
  ASSERT_NE(kept.Target(), nullptr);
  ASSERT_NE(dropped.Target(), nullptr);
  // Destroying the object that carries the machine is what disposes of it. The frames that follow
  // let the destruction take effect before the weak references are read.
  Engine::Destroy(&Machine("kept").GetSceneObject());
  Engine::Destroy(&Machine("dropped").GetSceneObject());
  Frame(2);
  EXPECT_NE(kept.Target(), nullptr);
  EXPECT_EQ(dropped.Target(), nullptr);
}

// Loads queued for the frame step (the game has loaded): what each entry and
// exit does to a pending load.
TEST_F(CS_LoadTemplateTest, APendingLoadSurvivesTheSameNameAndAnExitOnlyWithAnEvent) {
  // The counts are the objects left in the scene at the end. For "evented_again" the pending load
  // and the new entry ask for the same name and yield one object, not two. For "renamed" the new
  // name replaces the pending one, so no "Thing" arrives, just one "Other".
  struct Case {
    const char* stage;
    const char* members;
    const char* event;  // sent while the load pends
    int things;
    int others;
  } const cases[] = {
      // Re-entering exits first: without an event the exit cancels, and the
      // new entry loads again.
      {"again", "", "Again", 1, 0},
      {"left", "", "Leave", 0, 0},
      {"evented_again", R"(, "objectLoadedEvent": "loaded")", "Again", 1, 0},
      {"evented_left", R"(, "objectLoadedEvent": "loaded")", "Leave", 1, 0},
      {"renamed", R"(, "objectLoadedEvent": "loaded")", "Rename", 0, 1},
  };
  for (const Case& c : cases)
    Stage(c.stage, kVariables, LoadStates(c.members));
  std::vector<std::string> stages;
  for (const Case& c : cases)
    stages.push_back(c.stage);
  // Run is not used here, because the loaded state has to change between preparing the stages and
  // the frame that follows.
  Start();
  uint32_t id = 1;
  for (const std::string& stage : stages)
    Task(id++, stage);
  Update();
  manager->Prepare();
  // From here on loads are queued. A single frame then leaves them pending, which gives the events
  // below something to act on.
  CoreGame::AppState::SetStateLoaded(true);
  Frame();
  for (const Case& c : cases) {
    Engine::Fsm::StateMachine& machine = Machine(c.stage);
    // "Rename" is no event of the machine but a mark for this test: it changes the path and then
    // enters the state again through "Again".
    if (std::string(c.event) == "Rename") {
      // The path must be set before the event, because the new entry reads it from the variable.
      machine.Variables().FindString("Name").Set("Prefabs/Test/Other");
      machine.SendEvent("Again");
    } else {
      machine.SendEvent(c.event);
    }
  }
  // Gives the queue ample frames to finish, so that a load which should have been cancelled would
  // show up in the counts as well.
  Frame(40);
  // Count searches the whole scene and cannot tell the stages apart, so the expected numbers are
  // summed: 1 + 0 + 1 + 1 + 0 gives three things, and one other.
  int things = Count("Thing");
  int others = Count("Other");
  int wantThings = 0;
  int wantOthers = 0;
  for (const Case& c : cases) {
    wantThings += c.things;
    wantOthers += c.others;
    SCOPED_TRACE(c.stage);
    Engine::SceneObject* made = ObjectVar(c.stage, "Result");
    // For "evented_left" the variable must be filled even though the machine has already gone to
    // "Idle": the kept load still delivers its result.
    EXPECT_EQ(made != nullptr, c.things + c.others > 0);
  }
  EXPECT_EQ(things, wantThings);
  EXPECT_EQ(others, wantOthers);
}

TEST_F(CS_LoadTemplateTest, ARefusedPathIsLoggedWithItsStateAndTheCutsceneGoesOn) {
  // This path climbs out with "..", while the one in the next stage is well formed but names a
  // template that was never written. Both have to end the same way: no result, and the state
  // finishes.
  Stage("refused",
        R"("Result": { "$type": "Fsm.Object, Fsm" },
           "Name": { "$type": "Fsm.String, Fsm", "value": "../outside/Thing" })",
        LoadStates(""));
  Stage("missing",
        R"("Result": { "$type": "Fsm.Object, Fsm" },
           "Name": { "$type": "Fsm.String, Fsm", "value": "Prefabs/Test/Nothing" })",
        LoadStates(""));
  CoreGame::ScopedLogCapture capture("CS_Manager");
  Run({"refused", "missing"});
  for (const char* stage : {"refused", "missing"}) {
    SCOPED_TRACE(stage);
    EXPECT_TRUE(Noted(stage, "Done"));
    EXPECT_EQ(ObjectVar(stage, "Result"), nullptr);
  }
  EXPECT_TRUE(AnyContains(capture.Messages(), "State 'Load'"))
      << ::testing::PrintToString(capture.Messages());
  // The log must quote the path as it was given, so that the bad setting can be found in the
  // machine's data.
  EXPECT_TRUE(AnyContains(capture.Messages(), "'../outside/Thing'"));
}

// These errors come while the text is parsed, before any state is entered. In the last row
// "Parent" holds no object, yet naming the variable already counts as a value next to
// 'defaultParent'.
TEST_F(CS_LoadTemplateTest, TheConfigurationChecksNameTheSettings) {
  struct Case {
    const char* members;
    const char* error;
  } const cases[] = {
      {R"("resultObject": { "var": "Result" })", "'templateName' is null or empty."},
      {R"("templateName": { "value": "" }, "resultObject": { "var": "Result" })",
       "'templateName' is null or empty."},
      {R"("templateName": { "value": "Prefabs/Test/Thing" })", "'resultObject' is none."},
      {R"("templateName": { "value": "Prefabs/Test/Thing" }, "resultObject": { "var": "Result" },
          "defaultParent": { "value": "Units" }, "parentObject": { "var": "Parent" })",
       "'defaultParent' and 'parentObject' together have actual values."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // The variables are declared in the same text so that the references in the rows have
    // something to point to. Here the members come right after a comma, so they must not start
    // with one.
    const std::string text = std::string(R"({ "m": { "variables": { )") + kVariables +
                             R"( }, "states": [ { "name": "Load", "actions": [
        { "$type": "Cutscenes.CS_LoadTemplate, Fsm", )" +
                             c.members + " } ] } ] } }";
    try {
      rt.Runtime().Machines().Parse("Fsm/checks", text);
      // Reached only if parsing succeeds. It records the failure without throwing, so the
      // remaining rows are still checked.
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("CS_LoadTemplate"), std::string::npos) << e.what();
    }
  }
}

// The interaction dummy: mounted, handed out and tied to the machine, or
// logged when the global prefabs name none.
TEST_F(CS_LoadTemplateTest, AnInteractionDummyArrivesMountedUnderItsParent) {
  client_view_data::ViewDataPrefabsCollection prefabs;
  prefabs.mutable_prefabs_global()->set_prefab_interaction_dummy("Prefabs/Test/Dummy");
  // The dummy's path comes from this configuration and not from the action's settings, so it has
  // to be in place before Run.
  configs.prefabs = prefabs;
  Engine::SceneObject& parent = Tagged("parent", "Tag_parent");
  Stage("dummy", R"("Result": { "$type": "Fsm.Object, Fsm" }, "Hud": { "$type": "Fsm.Object, Fsm" },
      "Parent": { "$type": "Fsm.Object, Fsm" })",
        R"({ "name": "Find", "actions": [ { "$type": "Cutscenes.CS_FindSceneObject, Fsm",
            "gameTag": { "value": "Tag_parent" }, "resultObject": { "var": "Parent" } } ],
            "transitions": [ { "event": "FINISHED", "to": "Make" } ] },
          { "name": "Make", "actions": [ { "$type": "Cutscenes.CS_CreateInteractionDummy, Fsm",
            "iconName": { "value": "" }, "resultObject": { "var": "Result" },
            "hudObject": { "var": "Hud" }, "parentObject": { "var": "Parent" },
            "hudOffset": { "value": [0, 2, 0] } } ],
            "transitions": [ { "event": "FINISHED", "to": "Done" } ] }, )" +
            NoteState("Done"));
  Run({"dummy"});
  Engine::SceneObject* made = ObjectVar("dummy", "Result");
  ASSERT_NE(made, nullptr);
  auto* dummy = made->GetComponent<V_InteractionDummy>();
  ASSERT_NE(dummy, nullptr);
  EXPECT_EQ(made->Parent(), &parent);
  // The action hands out two objects: the dummy itself and the child its component names as the
  // HUD. In the template both HUD fields point to the child "Hud".
  EXPECT_EQ(ObjectVar("dummy", "Hud"), dummy->HudRectTransform());
  // The offset is applied to the HUD child as a local position, so it is measured from the HUD's
  // own parent and not from the world origin.
  EXPECT_EQ(dummy->HudRectTransform()->GetTransform().LocalPosition(), glm::vec3(0, 2, 0));
  EXPECT_FALSE(dummy->IsButtonEnabled()) << "no icon";
  EXPECT_TRUE(IsResource("dummy", made));
  EXPECT_TRUE(Noted("dummy", "Done"));
}

TEST_F(CS_LoadTemplateTest, WithoutADummyPathTheErrorIsLoggedAndTheStateFinishes) {
  // The test sets no prefab configuration, and the action leaves out the icon, the HUD variable
  // and the parent. The machine still loads, so the error belongs to the run and not to the
  // parsing.
  Stage("dummy", R"("Result": { "$type": "Fsm.Object, Fsm" })",
        R"({ "name": "Make", "actions": [ { "$type": "Cutscenes.CS_CreateInteractionDummy, Fsm",
            "resultObject": { "var": "Result" } } ],
            "transitions": [ { "event": "FINISHED", "to": "Done" } ] }, )" +
            NoteState("Done"));
  CoreGame::ScopedLogCapture capture("CS_Manager");
  Run({"dummy"});
  // Failing to make the dummy must not hold up the cutscene: the state finishes as usual, and the
  // result variable stays null for later states.
  EXPECT_TRUE(Noted("dummy", "Done"));
  EXPECT_EQ(ObjectVar("dummy", "Result"), nullptr);
  EXPECT_TRUE(AnyContains(capture.Messages(), "'prefab_interaction_dummy'"))
      << ::testing::PrintToString(capture.Messages());
}

}  // namespace
}  // namespace CutsceneTest
