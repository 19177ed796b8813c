// Load items and liveness checkers: nested machines, the destroy handshake,
// input limits per machine, resources, and what an entry's disposal frees.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "tests/view/cutscenes/support/CutsceneFixture.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/cutscenes/runtime/CS_DummyFsmLiveChecker.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"

namespace CutsceneTest {
namespace {

using Strings = std::vector<std::string>;

// Drives the load items through the real manager: RunStage brings up one stage with its main
// machine, LoadNested adds further machines to it, and the tests then remove or complete them and
// look at what is left.
class CS_LoadItemTest : public CutsceneFixture {
 protected:
  // One UI-limiting stage running `cutscene`, prepared.
  void RunStage(const std::string& cutscene) {
    // With this flag each machine of the stage counts as one UI closer, which is what UiClosers
    // measures in the tests below.
    AddStage("stage_a", cutscene).set_isinputlimited_ui(true);
    Start();
    Task(1, "stage_a");
    Update();
    manager->Prepare();
    Frame();
    // A fatal failure here ends only this helper; the test that called it goes on.
    ASSERT_EQ(Items(), Strings{"stage_a"});
  }
  // Looked up afresh on each call, so it can be used only while the stage is still listed.
  CoreGame::CS_LoadItem& Item() { return *manager->StagesCutscenes().at(0); }
  // The object carrying the main machine; nested loads and resources are registered under it.
  Engine::SceneObject& MainOwner() { return MachineOf("stage_a")->GetSceneObject(); }
  // Loads `name` into the stage; the callback's calls are counted.
  void LoadNested(const std::string& name) {
    manager->LoadFsm(MainOwner(), "Prefabs/Cutscenes/" + name,
                     CoreGame::CS_LoadItem::LoadedCallback(
                         callbacks, [this](Engine::Fsm::StateMachine*,
                                           CoreGame::CS_DummyFsmLiveChecker*) { ++nestedLoads; }));
  }

  CoreGame::WeakCallbacksStorage callbacks;
  int nestedLoads = 0;
};

// The main and the nested machine each hold a limit, which makes 2. Removing the nested one brings
// it to 1 at once, while the list of machines is compared after a frame has passed.
TEST_F(CS_LoadItemTest, EveryMachineOfALimitingStageHoldsItsOwnDisable) {
  RunStage("stage");
  LoadNested("no_completed");
  EXPECT_EQ(nestedLoads, 1);
  EXPECT_EQ(UiClosers(), 2);
  manager->RemoveFsm(*MachineOf("stage_a", 1));
  EXPECT_EQ(UiClosers(), 1) << "the nested one freed its own";
  Frame();
  EXPECT_EQ(Machines(), Strings{"stage"});
}

TEST_F(CS_LoadItemTest, NothingLoadsOnceDestructionHasStarted) {
  RunStage("no_completed");
  // An empty callback: nobody needs to hear about the end. The load that follows is ignored, and
  // its callback is not called either.
  Item().StartDestroy({});
  Item().AddCutsceneObject(
      "Prefabs/Cutscenes/stage",
      CoreGame::CS_LoadItem::LoadedCallback(callbacks, [this](auto*, auto*) { ++nestedLoads; }));
  EXPECT_EQ(nestedLoads, 0);
  EXPECT_EQ(Machines(), Strings{}) << "the main one went at once, no nested one came";
}

TEST_F(CS_LoadItemTest, AMachineWithoutIsCompletedGoesOnTheFrameItsDestructionIsAsked) {
  RunStage("no_completed");
  // Three idle frames show that the missing reaction to completion is not itself taken as a reason
  // to stop.
  Frame(3);
  EXPECT_EQ(Machines(), Strings{"no_completed"}) << "never stopped by its checker on its own";
  Running(0).set_iscompleted(true);
  // The machine is gone when this returns, without a frame in between; the item follows on the
  // next frame and the UI limit with it.
  Update();
  EXPECT_EQ(journal, Strings{"no_completed:destroy"}) << "it still hears OnDestroyEvent";
  EXPECT_TRUE(Machines().empty());
  Frame();
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(UiClosers(), 0);
}

// Two preparations and the start of destruction make three chances to send the event, and the
// journal must hold it once.
TEST_F(CS_LoadItemTest, OnDestroyEventReachesAMachineOnceThoughBothStepsSendIt) {
  RunStage("stage");
  Item().PrepareToDestroy();
  Item().PrepareToDestroy();
  Item().StartDestroy({});
  EXPECT_EQ(journal, Strings{"stage:destroy"});
}

TEST_F(CS_LoadItemTest, TheMainMachineStaysKnownAfterItsEntryGoes) {
  RunStage("stage");
  // Fetched before the removal, because the comparison below needs the pointer after the entry is
  // gone.
  Engine::Fsm::StateMachine* main = MachineOf("stage_a");
  LoadNested("stage");
  manager->RemoveFsm(*main);
  EXPECT_EQ(Item().MainFsmObj.Target(), main) << "still set until its object goes";
  // The one entry left is the nested machine's.
  EXPECT_EQ(Item().LoadedFsmObjects().size(), 1u);
}

TEST_F(CS_LoadItemTest, AMachineDestroyedFromOutsideLeavesItsItemAndFreesItsLimits) {
  RunStage("stage");
  LoadNested("no_completed");
  ASSERT_EQ(UiClosers(), 2);
  // Goes through the engine and not through RemoveFsm, so the item has to notice the loss by
  // itself. After the frame one entry and one of the two limits remain.
  Engine::Destroy(&MachineOf("stage_a", 1)->GetSceneObject());
  Frame();
  EXPECT_EQ(Item().LoadedFsmObjects().size(), 1u);
  EXPECT_EQ(UiClosers(), 1);
}

// Three resources take three ways: kept is unregistered and survives, dropped stays registered and
// dies with the machine, and gone is already destroyed when the entry is disposed of.
TEST_F(CS_LoadItemTest, ResourcesDieWithTheirMachineUnlessUnregistered) {
  RunStage("no_completed");
  Engine::Scene& scene = rt.Scenes().ActiveScene();
  Engine::SceneObject& kept = scene.CreateObject("kept");
  Engine::SceneObject& dropped = scene.CreateObject("dropped");
  Engine::SceneObject& gone = scene.CreateObject("gone");
  manager->RegisterFsmResource(MainOwner(), kept);
  manager->RegisterFsmResource(MainOwner(), dropped);
  manager->RegisterFsmResource(MainOwner(), gone);
  manager->UnregisterFsmResource(MainOwner(), kept);
  Engine::Destroy(&gone);  // destroyed elsewhere meanwhile: skipped
  // Completes the destruction of gone, so the disposal really meets a dead resource. Its reference
  // must not be used from here on.
  Frame();
  manager->RemoveFsm(*MachineOf("stage_a"));
  EXPECT_TRUE(kept.IsAlive());
  EXPECT_FALSE(dropped.IsAlive());
}

// Adds a UI manager and a screens controller to the stage fixture. A test calls SetUpUi itself,
// before RunStage.
class CS_LoadItemScreensTest : public CS_LoadItemTest {
 protected:
  void SetUpUi() {
    auto& ui = rt.Scenes().ActiveScene().CreateObject("ui", Engine::TransformKind::Rect);
    uiManager = &ui.AddComponent<CoreGame::UI_Manager>();
    CoreGame::BaseUtils::TryInitialize(*uiManager);
    auto& object =
        rt.Scenes().ActiveScene().CreateObject("controller", Engine::TransformKind::Rect);
    controller = &object.AddComponent<CoreGame::UI_ScreensController_MainGame>();
    CoreGame::BaseUtils::TryInitialize(*controller);
    uiManager->SetScreensController(controller);
  }
  UiTest::UiTestLobby lobby;
  CoreGame::UI_Manager* uiManager = nullptr;
  CoreGame::UI_ScreensController_MainGame* controller = nullptr;
};

TEST_F(CS_LoadItemScreensTest, DisposingAnEntryFreesTheNoNewScreensModeItsObjectHolds) {
  SetUpUi();
  RunStage("stage");
  LoadNested("no_completed");
  // Held in the name of the main machine's object, so only the disposal of that object's entry may
  // release it.
  ASSERT_TRUE(state.UpdateOpeningScreenDisabledMode(MainOwner(), true));
  manager->RemoveFsm(*MachineOf("stage_a", 1));
  EXPECT_TRUE(controller->IsOpeningScreenDisabled()) << "another owner's entry frees nothing";
  Running(0).set_iscompleted(true);
  Update();
  // This machine does not go on completion alone, unlike no_completed; it is sent Done first and
  // then given two frames for the machine and its item to go.
  MachineOf("stage_a")->SendEvent("Done");
  Frame(2);
  EXPECT_TRUE(Items().empty());
  EXPECT_FALSE(controller->IsOpeningScreenDisabled());
}

}  // namespace
}  // namespace CutsceneTest

namespace CutsceneTest {
namespace {

// The stage is added without input limits, since only the events matter here.
TEST_F(CS_LoadItemTest, ACompletedSubTaskTellsEveryMachineOfTheStageWhetherOneIsReady) {
  AddStage("stage_a", "stage");
  Start();
  auto* subTask = Task(1, "stage_a").add_subtasks();
  subTask->set_tasktype(pdata::SubTaskTypeEmpty);
  // The count is set to 1 for the only sub-task, and completing it leaves no other that could be
  // ready.
  subTask->set_startentrycount(1);
  Update();
  manager->Prepare();
  Frame(2);
  LoadNested("stage");
  Frame(2);
  // Fatal, so that an earlier event cannot be mistaken for the answer to the completion below.
  ASSERT_TRUE(journal.empty()) << "nothing is ready yet";
  Running(0).mutable_subtasks(0)->set_iscompleted(true);
  Update();
  Frame();
  // Both machines run the same cutscene, so their entries are identical and only the number shows
  // that each was told once.
  EXPECT_EQ(journal, (Strings{"stage:noone", "stage:noone"})) << "the main and the nested one";
}

}  // namespace
}  // namespace CutsceneTest
