/*
 * Checks what sub tasks have in common: creation by kind, the visible list, completion and skip
 * requests, progress texts and whether a skip is possible. The fixture keeps one document with one
 * visitor task. AddCount and Sub edit its sub tasks, a pass brings the change into the model, and
 * SubTask reads the result. Requests the model makes are taken out with PopRequest and answered by
 * hand, so a test decides how long a request stays pending.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "model/commerce/M_AbstractOperationData.h"
#include "model/subtasks/BM_SubTask.h"
#include "model/subtasks/BM_SubTaskFactory.h"
#include "model/subtasks/BM_SubTask_CompleteTasks.h"
#include "model/subtasks/BM_SubTask_Empty.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "tests/model/support/ModelFixture.h"

namespace {

using GameModels::BM_SubTask;

class SubTaskTest : public ModelTest::ModelFixture {
 protected:
  SubTaskTest() {
    for (const char* dish : {"pizza", "soup", "cake"}) {
      configs.AddToken(dish, config_game::TokenGroupID_Product);
      configs.tokensView.emplace_back(dish, client_view_data::ViewData_Token());
    }
    Load();
    CreateModel();
  }
  // Creates the accepted task with id 1 on first use and returns it afterwards. That id is what
  // the requests carry as taskinvid.
  pdata::TaskProgressEntry& TaskEntry() {
    auto& running = *doc.mutable_visitortasksprogress();
    if (running.groupsdata_size() == 0) {
      pdata::TaskProgressEntry& task = ModelTest::AddTask(running, "Visitors", "Regular", 1);
      task.set_isaccepted(true);
    }
    return *running.mutable_groupsdata(0)
                ->mutable_groupentries(0)
                ->mutable_tasksprogress()
                ->mutable_runningtasks(0);
  }
  pdata::SubTaskProgressEntry& Sub(int i) { return *TaskEntry().mutable_subtasks(i); }
  // The count runs down: entrycount is what is left of startentrycount. A fresh sub task has both
  // at the target, and one with 0 left is ready to complete.
  pdata::SubTaskProgressEntry& AddCount(uint32_t target, bool autoComplete = false) {
    pdata::SubTaskProgressEntry* sub = TaskEntry().add_subtasks();
    sub->set_tasktype(pdata::SubTaskTypeCompleteTasks);
    sub->add_entrytypeids("Visitors");
    sub->set_startentrycount(target);
    sub->set_entrycount(target);
    sub->set_isautocomplete(autoComplete);
    return *sub;
  }
  GameModels::Base::Tasks::BM_Task& Task() {
    return *Root().Tasks().FindTasksEntry("Visitors", "Regular").EntryTasks().Elements().at(0);
  }
  // Indexes the full list in document order, not the visible one, where an order takes several
  // places and an empty branch none.
  BM_SubTask& SubTask(size_t i) { return *Task().SubTasksToUpdate().Elements().at(i); }

  pdata::PDataGameBase doc;
};

TEST_F(SubTaskTest, TheFactoryFillsTheVisibleList) {
  pdata::SubTaskProgressEntry* order = TaskEntry().add_subtasks();
  order->set_tasktype(pdata::SubTaskTypeOrder);
  for (const char* dish : {"pizza", "soup", "cake"}) {
    auto* portion = order->mutable_order()->add_ordertasks();
    portion->set_resulttokentypeid(dish);
    portion->set_requiredcount(1);
  }
  TaskEntry().add_subtasks()->set_tasktype(pdata::SubTaskTypeEmpty);
  AddCount(3);
  ApplyAndFlush(doc);
  const auto& all = Task().SubTasksToUpdate().Elements();
  // One model for each document entry; the three portions live inside the order and don't count
  // here.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_NE(dynamic_cast<GameModels::BM_SubTask_Order*>(all[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<GameModels::BM_SubTask_Empty*>(all[1].get()), nullptr);
  const auto& visible = Task().SubTasksProgress().Elements();
  ASSERT_EQ(visible.size(), 4u);  // three portions, then the count
  // Portions report the order's own type, so the type can't be used to tell a portion from its
  // order.
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(visible[i]->SubTaskType(), pdata::SubTaskTypeOrder);
  // The upcast makes both sides the same pointer type; the visible list holds the very object that
  // gets updated, not a copy.
  EXPECT_EQ(visible[3].get(), static_cast<GameModels::IBM_SubTask*>(all[2].get()));
  EXPECT_FALSE(all[1]->IsReadyForCompleteNow());  // an empty branch is never ready
  // The id is the position in the document, so the empty branch uses up id 1 even though it is not
  // shown.
  EXPECT_EQ(all[2]->SubTaskId(), 2u);
}

TEST_F(SubTaskTest, AnUnknownKindFailsTheTask) {
  TaskEntry().add_subtasks()->set_tasktype(static_cast<pdata::SubTaskType>(40));
  try {
    // The error comes out of Apply itself, so no flush is needed to see it.
    Apply(doc);
    FAIL() << "no error";
  } catch (const CoreGame::NotImplementedException& e) {
    EXPECT_STREQ(e.what(), "Not supported sub task type: 40");
  }
}

TEST_F(SubTaskTest, AutoCompleteSendsOnceAndAgainAfterARefusal) {
  AddCount(2, true);
  ApplyAndFlush(doc);
  // Two are still left, so auto-complete has nothing to send.
  EXPECT_EQ(PopRequest(), nullptr);
  Sub(0).set_entrycount(0);
  ApplyAndFlush(doc);
  auto first = PopRequest();
  const auto* request = As<tavrel::CompleteSubTaskRequest>(first);
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->base().subtaskinvid(), 0u);
  EXPECT_FALSE(request->force());
  ApplyAndFlush(doc);  // still pending: nothing more
  EXPECT_EQ(PopRequest(), nullptr);
  // The refusal clears the pending request but sends nothing by itself; the next pass finds the
  // sub task still ready and tries again.
  first->Complete(400, nullptr);
  EXPECT_EQ(SubTask(0).CompleteRequest(), nullptr);
  ApplyAndFlush(doc);
  EXPECT_NE(As<tavrel::CompleteSubTaskRequest>(PopRequest()), nullptr);
}

TEST_F(SubTaskTest, TheParamRoadAndTheOperationRoad) {
  AddCount(2);
  ApplyAndFlush(doc);
  auto direct = SubTask(0).CompleteSubTask(2, true);
  // While the first request is pending, a second call returns that same one and its own arguments
  // are dropped: the queued request below still carries 2 and true, not 7 and false.
  EXPECT_EQ(SubTask(0).CompleteSubTask(7, false), direct);
  auto queued = PopRequest();
  EXPECT_EQ(As<tavrel::CompleteSubTaskRequest>(queued)->base().ordersubtaskid(), 2u);
  EXPECT_TRUE(As<tavrel::CompleteSubTaskRequest>(queued)->force());
  // Answering frees the sub task; otherwise the operation below would meet the request that is
  // still pending.
  queued->Complete(200, nullptr);

  auto& operation = SubTask(0).GetOperationData_CompleteSubTask(true);
  EXPECT_EQ(operation.Uid(),
            "CompleteSubTask:" + std::to_string(SubTask(0).GetGameCycleUniqueId()));
  operation.CreateRequest();
  const auto* viaOperation = As<tavrel::CompleteSubTaskRequest>(PopRequest());
  ASSERT_NE(viaOperation, nullptr);
  // The operation takes no portion index, so 0 is sent in its place, where the direct call passed
  // its own 2.
  EXPECT_EQ(viaOperation->base().ordersubtaskid(), 0u);
  EXPECT_EQ(viaOperation->base().subtaskinvid(), 0u);
  EXPECT_EQ(viaOperation->base().taskinvid(), 1u);

  // The completion made just above has had no answer yet, and the skip still gets a request of its
  // own.
  SubTask(0).GetOperationData_SkipSubTask(nullptr, {}).CreateRequest();
  const auto* skip = As<tavrel::SkipSubTaskRequest>(PopRequest());
  ASSERT_NE(skip, nullptr);
  EXPECT_EQ(skip->base().subtaskinvid(), 0u);
}

TEST_F(SubTaskTest, ProgressTextsAndPercents) {
  // 3 of 5 are left, so 2 are done: "2/5", or 0.4.
  AddCount(5).set_entrycount(3);
  AddCount(0);  // a target of 0, not completed
  ApplyAndFlush(doc);
  EXPECT_EQ(SubTask(0).GetUiProgress(), "2/5");
  EXPECT_FLOAT_EQ(SubTask(0).GetUiProgressPercent(), 0.4f);
  // 0 of 0 would divide zero by zero; the result has to be a plain 0 until the server marks it
  // completed.
  EXPECT_EQ(SubTask(1).GetUiProgressPercent(), 0.0f);  // not NaN
  Sub(0).set_iscompleted(true);
  ApplyAndFlush(doc);
  // The count still says 3 left, but completion overrides it and shows the full target. A
  // completed sub task is also no longer ready, so it can't be sent again.
  EXPECT_EQ(SubTask(0).GetUiProgress(), "5/5");
  EXPECT_EQ(SubTask(0).GetUiProgressPercent(), 1.0f);
  EXPECT_FALSE(SubTask(0).IsReadyForCompleteNow());
}

TEST_F(SubTaskTest, SkipAvailability) {
  AddCount(2);
  pdata::SubTaskProgressEntry& priced = AddCount(2);
  auto* gems = priced.mutable_subtaskskipprice()->add_tokens();
  gems->set_tokentypeid("gems");
  gems->set_count(3);
  ApplyAndFlush(doc);
  // No price does not mean no skip: SkipPrice is null here and skipping is still allowed, so code
  // that reads the price has to check for null.
  EXPECT_EQ(SubTask(0).SkipPrice(), nullptr);
  EXPECT_TRUE(SubTask(0).IsCanSkip().Value());  // follows the completion after an update
  ASSERT_NE(SubTask(1).SkipPrice(), nullptr);
  EXPECT_EQ(SubTask(1).SkipPrice()->AmountOf("gems"), 3);
  Sub(1).set_iscompleted(true);
  ApplyAndFlush(doc);
  EXPECT_FALSE(SubTask(1).IsCanSkip().Value());
}

}  // namespace
