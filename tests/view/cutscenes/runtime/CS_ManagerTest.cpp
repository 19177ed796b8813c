// The cutscene manager over a real model: one load item per stage, the
// prepare report, the destruction order, the statuses, and the faults of
// re-added stages, items left without machines and reloads.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "model/state/BM_Narrative.h"
#include "model/state/BM_NarrativeStage.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "tests/core/support/SeamSlotChecks.h"
#include "tests/view/cutscenes/support/CutsceneFixture.h"
#include "tests/view/ui/support/RecordingCutsceneManager.h"

namespace CutsceneTest {
namespace {

using Strings = std::vector<std::string>;

// Runs the manager against stages and tasks written straight into the model and checks what it
// keeps alive. A test seeds its stages before Start, then adds tasks. Update carries model changes
// to the manager, Prepare creates the items, and Frame lets their machines run. Results are read
// back as names: Items for load items, Machines for running templates, and the journal for the
// destroy notices machines receive. A step checked after Update but before Frame must therefore
// happen inside the model cycle itself.
class CS_ManagerTest : public CutsceneFixture {
 protected:
  bool Prepared() { return manager->IsPrepareCompleted().Value(); }
  // Searches the model, not the manager, so a test can show that a stage is still listed after its
  // item has gone. Gives null for an unknown id; the pointer belongs to the model's collection.
  static GameModels::BM_NarrativeStage* FindStage(const std::string& id) {
    const auto& stages =
        GameModels::GameModelsRoot::BaseRoot().Narrative()->NarrativeStages().Elements();
    const auto it = stages.find(id);
    return it != stages.end() ? it->second.get() : nullptr;
  }
};

TEST_F(CS_ManagerTest, WithoutStagesPrepareReportsCompletedAtOnce) {
  Start();
  EXPECT_FALSE(Prepared()) << "false until Prepare";
  manager->Prepare();
  EXPECT_TRUE(Prepared());
  EXPECT_TRUE(Items().empty());
}

TEST_F(CS_ManagerTest, SitsInTheSeamsSlotOnly) {
  Start();
  // The helper receives two callables: one builds another implementation of the same interface,
  // the other destroys the scene object that carries the manager.
  CoreGameTest::ExpectSitsInTheSeamsSlotOnly<CoreGame::CS_Manager, CoreGame::ICS_Manager>(
      *manager, [] { return std::make_unique<UiTest::RecordingCutsceneManager>(); },
      [this] { rt.Scenes().DestroyImmediate(*cutscenesObject); });
}

TEST_F(CS_ManagerTest, AStageThatNamesNothingRunnableRunsTheDummy) {
  struct Case {
    const char* cutscene;
    bool logged;
  };
  // Every row must end in the dummy machine; the second column tells whether the log has to name
  // the stage as well.
  const Case cases[] = {
      {"", false},           {"../outside/tut_st_0", true},
      {"/etc/passwd", true}, {"Prefabs/Cutscenes/missing", true},
      {"broken", true},      {"no_machine", true},
  };
  int index = 0;
  for (const Case& c : cases)
    AddStage("stage_" + std::to_string(index++), c.cutscene);
  // Opened before Start, so that messages from start, update and prepare are all captured.
  CoreGame::ScopedLogCapture capture("CS_Manager");
  Start();
  // Task ids start at one while stage names start at zero: stage_0 gets task 1 and stage_5 gets
  // task 6.
  for (int i = 0; i < index; ++i)
    Task(static_cast<uint32_t>(i + 1), "stage_" + std::to_string(i));
  Update();
  manager->Prepare();
  EXPECT_EQ(Machines(), Strings(static_cast<size_t>(index), "dummy_cutscene"));
  // Until here index held the number of cases, which the machine count above relies on; now it
  // walks the stage names again in the same order.
  index = 0;
  for (const Case& c : cases) {
    const std::string stage = "stage_" + std::to_string(index++);
    bool named = false;
    // The closing quote is part of the search, so a name such as stage_1 could not match a longer
    // one that begins with it.
    for (const auto& line : capture.Messages())
      named = named || line.find("Stage '" + stage + "'") != std::string::npos;
    EXPECT_EQ(named, c.logged) << c.cutscene;
  }
  EXPECT_FALSE(Prepared()) << "the machines start in the next frame";
  Frame();
  EXPECT_TRUE(Prepared()) << "the dummy prepares";
}

TEST_F(CS_ManagerTest, PrepareCompletesWhenEveryStageHasPrepared) {
  AddStage("stage_a", "stage");
  AddStage("stage_b", "unprepared");
  Start();
  Task(1, "stage_a");
  Task(2, "stage_b");
  Update();
  manager->Prepare();
  // Several frames, so that a false report means stage_b is holding it back and not that its
  // machine has yet to start.
  Frame(3);
  EXPECT_EQ(Items(), (Strings{"stage_a", "stage_b"}));
  EXPECT_FALSE(Prepared());
  // RemoveTask counts positions from zero, so this takes out task 2, the one of stage_b.
  RemoveTask(1);
  Update();
  Frame();
  EXPECT_TRUE(Prepared()) << "the unprepared stage left";
}

TEST_F(CS_ManagerTest, AStageAddedLaterTurnsPrepareFalseUntilItsMachinePrepares) {
  AddStage("stage_a", "stage");
  AddStage("stage_b", "stage");
  Start();
  Task(1, "stage_a");
  Update();
  manager->Prepare();
  Frame();
  ASSERT_TRUE(Prepared());
  // Prepare is not called again: the update alone must create the item and withdraw the completed
  // report.
  Task(2, "stage_b");
  Update();
  EXPECT_FALSE(Prepared());
  Frame();
  EXPECT_TRUE(Prepared());
}

TEST_F(CS_ManagerTest, ACompletedStageIsToldAtOnceAndGoesAfterItsHandshake) {
  AddStage("stage_a", "stage").set_isinputlimited_ui(true);
  Start();
  Task(1, "stage_a");
  Update();
  manager->Prepare();
  Frame();
  EXPECT_TRUE(manager->IsInputLimited_Ui().Value());
  EXPECT_EQ(UiClosers(), 1);
  // The task is completed but stays in the model, unlike in the tests that remove it.
  Running(0).set_iscompleted(true);
  Update();
  EXPECT_EQ(journal, Strings{"stage:destroy"}) << "told at once";
  // No event has been sent yet, so these frames show that passing time alone neither ends the
  // machine nor releases the item.
  Frame(2);
  EXPECT_EQ(Machines(), Strings{"stage"}) << "waits for its IsCompleted";
  EXPECT_EQ(UiClosers(), 1) << "and holds its limits meanwhile";
  ASSERT_NE(MachineOf("stage_a"), nullptr);
  // This event lets the machine finish; only then may the item go and the UI limit with it.
  MachineOf("stage_a")->SendEvent("Done");
  Frame(2);
  EXPECT_TRUE(Machines().empty());
  EXPECT_TRUE(Items().empty());
  EXPECT_FALSE(manager->IsInputLimited_Ui().Value());
  EXPECT_EQ(journal, Strings{"stage:destroy"}) << "OnDestroyEvent once";
}

TEST_F(CS_ManagerTest, ARemovedStageWaitsForTheStageAddedInTheSameCycle) {
  AddStage("stage_a", "no_completed");
  AddStage("stage_b", "unprepared");
  Start();
  Task(1, "stage_a");
  Update();
  manager->Prepare();
  Frame();
  // Removal and addition share one Update, so the manager meets both in the same cycle.
  RemoveTask(0);
  Task(2, "stage_b");
  Update();
  // The old machine hears of its end within the update, before any frame has run.
  EXPECT_EQ(journal, Strings{"no_completed:destroy"});
  // No "Done" is sent: this template leaves within one frame, whereas "stage" waits for the event.
  Frame();
  EXPECT_EQ(Items(), Strings{"stage_b"});
  EXPECT_EQ(Machines(), Strings{"unprepared"});
}

TEST_F(CS_ManagerTest, AReAddedStageGetsAnItemOnceTheOldOneIsGone) {
  AddStage("stage_a", "stage");
  Start();
  Task(1, "stage_a");
  Update();
  manager->Prepare();
  Frame();
  // The task leaves and a new one of the same stage arrives in one cycle.
  RemoveTask(0);
  // A new task id for the same stage id, so the new item would collide with the one still waiting
  // for its handshake.
  Task(2, "stage_a");
  Update();
  EXPECT_EQ(Items(), Strings{"stage_a"}) << "no second item while the old one lives";
  EXPECT_EQ(Machines(), Strings{"stage"}) << "and no second template";
  ASSERT_NE(MachineOf("stage_a"), nullptr);
  MachineOf("stage_a")->SendEvent("Done");
  Frame(2);
  // The lists read the same as before the handshake, yet they now describe the replacement; a
  // duplicate would show as a second entry.
  EXPECT_EQ(Items(), Strings{"stage_a"}) << "the stage in the model has an item again";
  EXPECT_EQ(Machines(), Strings{"stage"});
  // A fresh machine needs a further frame to start and report itself prepared.
  Frame();
  EXPECT_TRUE(Prepared());
}

// A stage that has played stays in the model with its task until the task
// leaves; another stage's item leaving meanwhile must not start it again,
// whether its task completed or its time came.
TEST_F(CS_ManagerTest, ACompletedStageNeverPlaysAgainWhenAnotherStageEnds) {
  AddStage("stage_a", "stage");
  AddStage("stage_b", "stage");
  AddStage("stage_c", "stage");
  Start();
  Task(1, "stage_a");
  pdata::TaskProgressEntry& timed = Task(2, "stage_b");
  timed.set_starttime(ModelTest::kNow);
  // Ends ten seconds after the start, in seconds; the clock is later moved by 10'000 ms, exactly
  // onto this time, so reaching the finish time already counts as over.
  timed.set_finishtime(ModelTest::kNow + 10);
  Task(3, "stage_c");
  Update();
  manager->Prepare();
  Frame();
  ASSERT_EQ(Items(), (Strings{"stage_a", "stage_b", "stage_c"}));

  // The first completes, the second's time comes; both machines go.
  Running(0).set_iscompleted(true);
  Update();
  ASSERT_NE(MachineOf("stage_a"), nullptr);
  MachineOf("stage_a")->SendEvent("Done");
  Frame(2);
  rt.Clock().SetUtcNowMs(ModelTest::kNowMs + 10'000);
  Frame();
  Update();
  // Entries carry the template's name and not the stage's, so the count is what shows that both
  // were told.
  ASSERT_EQ(journal, (Strings{"stage:destroy", "stage:destroy"})) << "both ended";
  ASSERT_NE(MachineOf("stage_b"), nullptr);
  MachineOf("stage_b")->SendEvent("Done");
  Frame(2);
  ASSERT_EQ(Items(), Strings{"stage_c"});
  ASSERT_NE(FindStage("stage_a"), nullptr) << "its completed task is still in the model";
  ASSERT_NE(FindStage("stage_b"), nullptr);

  // The third stage's task leaves.
  RemoveTask(2);
  Update();
  ASSERT_NE(MachineOf("stage_c"), nullptr);
  MachineOf("stage_c")->SendEvent("Done");
  // The extra frame gives a wrongly restarted template time to appear in the lists checked next.
  Frame(3);
  EXPECT_TRUE(Items().empty());
  EXPECT_TRUE(Machines().empty()) << "no template runs a second time";
  EXPECT_EQ(journal, (Strings{"stage:destroy", "stage:destroy", "stage:destroy"}));
  EXPECT_TRUE(Prepared());
}

TEST_F(CS_ManagerTest, AnItemWhoseMachinesEndedOnTheirOwnGoesAtOnceWithItsLimits) {
  AddStage("stage_a", "self_end").set_isinputlimited_camera(true);
  Start();
  Task(1, "stage_a");
  Update();
  manager->Prepare();
  Frame(3);
  EXPECT_TRUE(Machines().empty()) << "the machine ended on its own";
  EXPECT_TRUE(manager->IsInputLimited_Camera().Value()) << "the stage still holds its item";
  // With no machine left there is no handshake to wait for, so the update alone must drop the item
  // and its camera limit; no frame follows.
  Running(0).set_iscompleted(true);
  Update();
  EXPECT_TRUE(Items().empty());
  EXPECT_FALSE(manager->IsInputLimited_Camera().Value());
}

TEST_F(CS_ManagerTest, PrepareOnANewModelFirstDisposesTheEarlierItems) {
  AddStage("stage_a", "no_completed").set_isinputlimited_ui(true);
  Start();
  Task(1, "stage_a");
  Update();
  manager->Prepare();
  Frame();
  ASSERT_EQ(UiClosers(), 1);
  // A reload: a new model with the same stage.
  GameModels::GameModelsRoot::DestroyInstance();
  CreateModel();
  Update();
  manager->Prepare();
  Frame(2);
  EXPECT_EQ(Items(), Strings{"stage_a"});
  EXPECT_EQ(Machines(), Strings{"no_completed"}) << "one machine";
  // A limit left over from the earlier item would make this 2.
  EXPECT_EQ(UiClosers(), 1) << "the limits counted once";
  EXPECT_TRUE(Prepared());
}

TEST_F(CS_ManagerTest, OwnerOperationsOfAStrangerThrowAndLookupsGiveNone) {
  Start();
  manager->Prepare();
  // An object created directly in the scene, so no load item owns it. The lookup answers with
  // null, while operations that need an owner throw.
  Engine::SceneObject& stranger = rt.Scenes().ActiveScene().CreateObject("stranger");
  EXPECT_EQ(manager->TryGetLoadItem(stranger), nullptr);
  EXPECT_THROW(manager->CompletePrepare(stranger), CoreGame::InvalidOperationException);
  EXPECT_THROW(manager->GetMainFsmObj(stranger), CoreGame::InvalidOperationException);
  EXPECT_THROW(manager->RegisterFsmResource(stranger, stranger),
               CoreGame::InvalidOperationException);
}

TEST_F(CS_ManagerTest, GoingItDisposesItsItemsAndResetsTheAttentionQueue) {
  Write("Configs/FsmGlobals.json", R"({ "FsmGlobals": { "variables": {
      "G_utils_tut_attntion_queue.CurrentPriorityWork": { "$type": "Fsm.Int, Fsm", "value": 0 } } } })");
  // The globals have to be loaded before the variable can be looked up by name.
  rt.Runtime().Machines().LoadGlobals("Configs/FsmGlobals");
  auto priority =
      rt.Runtime().Machines().Globals().FindInt("G_utils_tut_attntion_queue.CurrentPriorityWork");
  AddStage("stage_a", "stage").set_isinputlimited_ui(true);
  Start();
  Task(1, "stage_a");
  Update();
  manager->Prepare();
  Frame();
  // Differs from the 0 in the file, so the later check proves a reset and not an untouched value.
  priority.Set(3);
  Engine::Destroy(cutscenesObject);
  Frame();
  EXPECT_EQ(priority.Get(), 0);
  EXPECT_EQ(UiClosers(), 0);
  // Asked through the class, since the object behind manager has been destroyed.
  EXPECT_FALSE(CoreGame::CS_Manager::IsAlive());
}

}  // namespace
}  // namespace CutsceneTest
