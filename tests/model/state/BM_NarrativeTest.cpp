/*
 * Checks that narrative stages appear, change and leave along with the narrative tasks of the
 * document. The fixture builds the model with two stages, of which stage_2 stops customers from
 * spawning. Tests add tasks with Stage, reach them again by index with Running, then apply the
 * document and read the stage ids with Stages. The later tests complete a stage's branches and
 * listen for the event of its completion.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "model/state/BM_Narrative.h"
#include "model/state/BM_NarrativeStage.h"
#include "model/tasks/BM_Task.h"
#include "tests/model/support/ModelFixture.h"

namespace {

using GameModels::BM_Narrative;
using ModelTest::AddTask;

class NarrativeTest : public ModelTest::ModelFixture {
 protected:
  NarrativeTest() {
    for (const char* stage : {"stage_1", "stage_2"}) {
      configs.AddNarrativeStage(stage);
      (*configs.narrativeView.mutable_narrativestages())[stage].set_cutscenename(
          std::string("cut_") + stage);
    }
    // Stage_1 gets no such entry, so its game state details read as defaults.
    auto* quiet = configs.narrativeView.add_narrativestagegamestatedetails();
    quiet->add_narrativestagestypeids("stage_2");
    quiet->set_iscustomersspawndisabled(true);
    Load();
    CreateModel();
  }
  BM_Narrative& Narrative() { return *Root().Narrative(); }

  // Adds an accepted task of the narrative source whose unique id names its stage. The entry is
  // returned so that a test can change the source or complete it before it is applied.
  pdata::TaskProgressEntry& Stage(uint32_t id, const std::string& stage) {
    pdata::TaskProgressEntry& task =
        AddTask(*doc.mutable_narrativetasksprogress(), "Narrative", "Regular", id);
    task.set_uniqueid(stage);
    task.set_tasksourcetypeid(pdata::TaskSourceType_Narrative);
    task.set_isaccepted(true);
    return task;
  }
  // Stage puts its tasks into one group and entry, so the index follows the order of the Stage
  // calls, not the task ids: Running(0) is task 1.
  pdata::TaskProgressEntry& Running(int index) {
    return *doc.mutable_narrativetasksprogress()
                ->mutable_groupsdata(0)
                ->mutable_groupentries(0)
                ->mutable_tasksprogress()
                ->mutable_runningtasks(index);
  }
  std::vector<std::string> Stages() {
    std::vector<std::string> ids;
    for (const auto& [id, stage] : Narrative().NarrativeStages().Elements())
      ids.push_back(id);
    return ids;
  }

  pdata::PDataGameBase doc;
};

TEST_F(NarrativeTest, StagesFollowTheirNarrativeTasks) {
  Stage(1, "stage_1");
  pdata::TaskProgressEntry& regular = Stage(2, "stage_2");
  regular.set_tasksourcetypeid(pdata::TaskSourceType_Regular);
  Stage(3, "stage_2").set_iscompleted(true);  // arrives completed: no stage
  ApplyAndFlush(doc);
  // Three tasks arrive but one stage appears: task 2 has the regular source and task 3 comes in
  // already completed.
  EXPECT_EQ(Stages(), std::vector<std::string>{"stage_1"});
  auto& stage = *Narrative().NarrativeStages().Elements().at("stage_1");
  EXPECT_EQ(stage.ClientStaticData().cutscenename(), "cut_stage_1");
  EXPECT_FALSE(stage.GameStateDetails().iscustomersspawndisabled());
  EXPECT_TRUE(stage.GameStateDetails().blockeduitags().empty());
  ASSERT_NE(stage.StageTask().Value(), nullptr);
  EXPECT_EQ(stage.StageTask().Value()->TaskInvId(), 1u);
  EXPECT_FALSE(Narrative().IsCustomersSpawnDisabled().Value());

  // Clear empties the message but leaves it present in the document, so the model sees a task list
  // with nothing in it.
  doc.mutable_narrativetasksprogress()->Clear();
  ApplyAndFlush(doc);
  EXPECT_TRUE(Stages().empty());
  EXPECT_EQ(Narrative().AllNarrativeTasks().Elements().size(), 0u);
}

TEST_F(NarrativeTest, AStageThatStopsCustomersDoesSoWhilePresent) {
  Stage(1, "stage_1");
  Stage(2, "stage_2");
  ApplyAndFlush(doc);
  EXPECT_TRUE(Narrative().IsCustomersSpawnDisabled().Value());
  // The last task is the one of stage_2, so customers may spawn again although stage_1 is still
  // there.
  doc.mutable_narrativetasksprogress()
      ->mutable_groupsdata(0)
      ->mutable_groupentries(0)
      ->mutable_tasksprogress()
      ->mutable_runningtasks()
      ->RemoveLast();
  ApplyAndFlush(doc);
  EXPECT_FALSE(Narrative().IsCustomersSpawnDisabled().Value());
}

TEST_F(NarrativeTest, ACompletedStageWithAWaitLeavesAtTheNextAddedBatch) {
  Stage(1, "stage_1");
  Stage(2, "stage_2");
  ApplyAndFlush(doc);
  Running(0).set_iscompleted(true);
  Running(0).set_waitingaftercompletetasktime(30);
  Running(1).set_iscompleted(true);  // no wait: stays until removed
  ApplyAndFlush(doc);
  // Completion alone removes neither stage; the wait only marks stage_1 to leave later.
  EXPECT_EQ(Stages(), (std::vector<std::string>{"stage_1", "stage_2"}));
  Stage(3, "stage_1");
  // With the regular source the new task makes no stage itself, though it names stage_1. Its
  // arrival is what takes the waiting stage_1 away, and stage_2, which has no wait, stays.
  Running(2).set_tasksourcetypeid(pdata::TaskSourceType_Regular);  // any added batch will do
  ApplyAndFlush(doc);
  EXPECT_EQ(Stages(), std::vector<std::string>{"stage_2"});
}

TEST_F(NarrativeTest, TwoTasksOfOneStageEndTheScan) {
  Stage(1, "stage_1");
  Stage(2, "stage_1");
  ApplyAndFlush(doc);
  ASSERT_EQ(Narrative().AllNarrativeTasks().Elements().size(), 2u);
  // Two tasks share one stage object rather than making two.
  EXPECT_EQ(
      Narrative().NarrativeStages().Elements().at("stage_1")->StageTask().Value()->TaskInvId(),
      2u);  // rebound to the newer task
  for (int i : {0, 1}) {
    Running(i).set_iscompleted(true);
    Running(i).set_waitingaftercompletetasktime(30);
  }
  Stage(3, "stage_2");
  // Removing task 1 takes stage_1 away, so task 2 finds no stage of its own. Both tasks must still
  // leave and the new stage_2 must still be added.
  ApplyAndFlush(doc);  // ends: the second task's stage is gone, the scan moves on
  EXPECT_EQ(Stages(), std::vector<std::string>{"stage_2"});
  ASSERT_EQ(Narrative().AllNarrativeTasks().Elements().size(), 1u);
  EXPECT_EQ(Narrative().AllNarrativeTasks().Elements()[0]->TaskInvId(), 3u);
}

TEST_F(NarrativeTest, CompletingABranch) {
  pdata::TaskProgressEntry& task = Stage(1, "stage_1");
  // Only the empty subtasks are branches; the wait between them is skipped. Branch 0 is therefore
  // subtask 0 and branch 1 is subtask 2.
  for (auto type : {pdata::SubTaskTypeEmpty, pdata::SubTaskTypeWait, pdata::SubTaskTypeEmpty})
    task.add_subtasks()->set_tasktype(type);
  ApplyAndFlush(doc);
  auto& stage = *Narrative().NarrativeStages().Elements().at("stage_1");
  stage.CompleteStage(1);
  auto request = PopRequest();
  const auto* complete = As<tavrel::CompleteSubTaskRequest>(request);
  ASSERT_NE(complete, nullptr);
  // Branch 1 is sent as the subtask's place in the whole list, which is 2.
  EXPECT_EQ(complete->base().subtaskinvid(), 2u);
  EXPECT_EQ(complete->base().taskinvid(), 1u);
  EXPECT_EQ(complete->base().taskcontainerid(), 2u);
  request->Complete(200, nullptr);

  // An index beyond the branches completes nothing.
  stage.CompleteStage(2);
  stage.CompleteStage(7);
  EXPECT_EQ(PopRequest(), nullptr);

  // Branch 0 is subtask 0, so once the document marks it complete, asking for it again must queue
  // nothing.
  Running(0).mutable_subtasks(0)->set_iscompleted(true);
  ApplyAndFlush(doc);
  stage.CompleteStage(0);  // already completed
  EXPECT_EQ(PopRequest(), nullptr);
}

TEST_F(NarrativeTest, AStageTellsWhenItsTaskIsAccomplished) {
  Stage(1, "stage_1");
  ApplyAndFlush(doc);
  auto& stage = *Narrative().NarrativeStages().Elements().at("stage_1");
  CoreGame::WeakCallbacksStorage listener;
  int completed = 0;
  stage.StageCompletedEvent().AddListener(listener, [&](GameModels::BM_NarrativeStage* s) {
    EXPECT_EQ(s, &stage);
    ++completed;
  });
  // No wait is set here: the event depends on the completion alone and is raised once.
  Running(0).set_iscompleted(true);
  ApplyAndFlush(doc);
  EXPECT_EQ(completed, 1);
}

}  // namespace
