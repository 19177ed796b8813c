/*
 * Drives task models from a protobuf progress document and checks their countdowns, sub-task
 * counts, requests and removal. A test fills the shared document, has the base fixture apply it to
 * the model, and looks the task up again by group, entry and id. Later steps edit the same
 * document and apply it once more, so what is tested is the difference between two states.
 * Requests made by a task are taken from a queue in the order they were made, and time moves only
 * when a test sets the clock.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "core/timing/TimeData.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/subtasks/BM_SubTask.h"
#include "model/subtasks/BM_SubTask_Empty.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_Wait.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_TaskContainers.h"
#include "model/tasks/BM_TaskGroup.h"
#include "model/tasks/BM_TaskGroupCollection.h"
#include "model/tasks/BM_TaskGroupEntry.h"
#include "model/tasks/BM_TasksProgress.h"
#include "tests/model/support/ModelFixture.h"

namespace {

using GameModels::Base::Tasks::BM_Task;
using GameModels::Base::Tasks::BM_TaskGroupCollection;
using ModelTest::AddTask;
using ModelTest::kNow;

class TaskTest : public ModelTest::ModelFixture {
 protected:
  // The group settings and the remove price have to be in the configuration before Load and
  // CreateModel run, since the model is built from what was loaded. "Phone" is added here, while
  // the loop only adjusts "Visitors" if that group is already there.
  TaskTest() {
    configs.AddTaskGroup("Phone", {"Phone"});
    for (auto& [id, group] : configs.taskGroups) {
      if (id == "Visitors") {
        group.set_isremovetasksallowed(true);
        auto* price = group.mutable_removeprice()->add_tokens();
        price->set_tokentypeid("gems");
        price->set_count(4);
      }
    }
    Load();
    CreateModel();
  }

  // Returns a reference into doc, so a test can go on filling the entry until it applies the
  // document.
  pdata::TaskProgressEntry& Visitor(uint32_t id) {
    return AddTask(*doc.mutable_visitortasksprogress(), "Visitors", "Regular", id);
  }
  // Appends to the task, so the order of calls decides each sub-task's position. The sub-task
  // starts out not completed unless the caller sets that on the returned reference.
  static pdata::SubTaskProgressEntry& Sub(pdata::TaskProgressEntry& task,
                                          pdata::SubTaskType type,
                                          bool optional = false) {
    auto* sub = task.add_subtasks();
    sub->set_tasktype(type);
    sub->set_isoptional(optional);
    return *sub;
  }
  // Walks group, entry and task id in turn and gives nullptr as soon as one level is missing. A
  // test can therefore assert that a task is gone without caring whether its group or entry still
  // exists.
  static std::shared_ptr<BM_Task> TaskIn(BM_TaskGroupCollection& collection,
                                         const std::string& group,
                                         const std::string& entry,
                                         uint32_t id) {
    const auto& groups = collection.TaskGroups().Elements();
    auto g = groups.find(group);
    if (g == groups.end())
      return nullptr;
    const auto& entries = g->second->TaskEntries().Elements();
    auto e = entries.find(entry);
    if (e == entries.end())
      return nullptr;
    const auto& tasks = e->second->TasksProgress().Tasks().Elements();
    auto t = tasks.find(id);
    return t == tasks.end() ? nullptr : t->second;
  }
  // The caller shares ownership of the result, so a task kept in a variable can still be inspected
  // after the collection has let go of it.
  std::shared_ptr<BM_Task> Visiting(uint32_t id) {
    return TaskIn(Root().TaskContainers().VisitorsCollection(), "Visitors", "Regular", id);
  }

  // Lives as long as the test and is edited in place, so entries from earlier steps are still in
  // it at the next apply.
  pdata::PDataGameBase doc;
  CoreGame::WeakCallbacksStorage listener;
};

TEST_F(TaskTest, TheRequestAddressOfATask) {
  Visitor(7);
  ApplyAndFlush(doc);
  const tavrel::BaseTaskRequest info = Visiting(7)->GetRequestTaskInfo();
  // The address names the group, the entry and the task. Both sub-task ids stay 0 because the
  // request is for the task itself.
  EXPECT_EQ(info.taskcontainerid(), 0u);
  EXPECT_EQ(info.taskinvid(), 7u);
  EXPECT_EQ(info.subtaskinvid(), 0u);
  EXPECT_EQ(info.ordersubtaskid(), 0u);
  EXPECT_EQ(info.grouptypeid(), "Visitors");
  EXPECT_EQ(info.groupentrytypeid(), "Regular");
  // Both answers come from the configuration set in the fixture's constructor: removal is allowed
  // for "Visitors" and costs 4 gems.
  EXPECT_TRUE(Visiting(7)->IsRemovable());
  EXPECT_EQ(Visiting(7)->RemovePrice().AmountOf("gems"), 4);
}

TEST_F(TaskTest, LifetimeCountdowns) {
  pdata::TaskProgressEntry& endless = Visitor(1);
  // With no finish time the task has no duration and its countdown is never started, so an hour on
  // the clock must not report it accomplished.
  endless.set_starttime(kNow);
  pdata::TaskProgressEntry& backwards = Visitor(2);
  backwards.set_starttime(100);
  // The finish of 40 lies before the start of 100. The task still counts as having a duration, but
  // its end is raised to the start, which makes both stamps 100 and the countdown zero long.
  backwards.set_finishtime(40);
  ApplyAndFlush(doc);
  auto task = Visiting(1);
  int accomplished = 0;
  task->TaskAccomplishedEvent().AddListener(listener, [&](BM_Task*) { ++accomplished; });
  EXPECT_FALSE(task->IsHaveDuration());
  EXPECT_FALSE(task->CompleteTime().IsCocked());
  rt.Clock().SetUtcNowMs(ModelTest::kNowMs + 3'600'000);
  rt.Frame();
  EXPECT_EQ(accomplished, 0);

  auto reversed = Visiting(2);
  EXPECT_TRUE(reversed->IsHaveDuration());
  EXPECT_EQ(reversed->CompleteTime().StampStart(), CoreGame::TimeData::FromUnixTime(100));
  EXPECT_EQ(reversed->CompleteTime().StampEnd(), CoreGame::TimeData::FromUnixTime(100));
}

TEST_F(TaskTest, OnlyAChangedFinishTimeMovesTheCountdown) {
  pdata::TaskProgressEntry& task = Visitor(1);
  task.set_starttime(kNow);
  task.set_finishtime(kNow + 600);
  ApplyAndFlush(doc);
  auto model = Visiting(1);
  // Taken by value before the document changes, so it can be compared with the stamp after the
  // second apply.
  const CoreGame::TimePoint end = model->CompleteTime().StampEnd();
  EXPECT_EQ(end, CoreGame::TimeData::FromUnixTime(kNow + 600));
  doc.mutable_visitortasksprogress()
      ->mutable_groupsdata(0)
      ->mutable_groupentries(0)
      ->mutable_tasksprogress()
      ->mutable_runningtasks(0)
      ->set_isaccepted(true);
  doc.mutable_visitortasksprogress()
      ->mutable_groupsdata(0)
      ->mutable_groupentries(0)
      ->mutable_tasksprogress()
      ->mutable_runningtasks(0)
      ->set_starttime(kNow + 5);  // read only with a new finish time
  ApplyAndFlush(doc);
  EXPECT_TRUE(model->IsAcceptedNow());
  EXPECT_EQ(model->CompleteTime().StampEnd(), end);
  EXPECT_EQ(model->CompleteTime().StampStart(), CoreGame::TimeData::FromUnixTime(kNow));

  // Going from kNow + 600 to 0 is a changed finish time too, and it stops the countdown instead of
  // setting an end at time zero.
  doc.mutable_visitortasksprogress()
      ->mutable_groupsdata(0)
      ->mutable_groupentries(0)
      ->mutable_tasksprogress()
      ->mutable_runningtasks(0)
      ->set_finishtime(0);
  ApplyAndFlush(doc);
  EXPECT_FALSE(model->CompleteTime().IsCocked());
}

TEST_F(TaskTest, ACompletedTaskLeavesAtItsFinishTimeWithItsLastState) {
  pdata::TaskProgressEntry& task = Visitor(1);
  task.set_starttime(kNow);
  task.set_finishtime(kNow + 10);
  task.set_iscompleted(true);
  ApplyAndFlush(doc);
  // Held weakly so that the test itself does not keep the task alive while it checks that the
  // model owns it.
  std::weak_ptr<BM_Task> model = Visiting(1);
  ASSERT_FALSE(model.expired());

  // Moves the clock by 10'000 ms, exactly the 10 seconds set as finish time, so reaching the
  // finish is enough and passing it is not required.
  rt.Clock().SetUtcNowMs(ModelTest::kNowMs + 10'000);
  auto* running = doc.mutable_visitortasksprogress()
                      ->mutable_groupsdata(0)
                      ->mutable_groupentries(0)
                      ->mutable_tasksprogress()
                      ->mutable_runningtasks(0);
  running->set_isaccepted(true);
  // Locked before the apply that ends the task. Without this strong reference there would be
  // nothing left to ask for its last state or for IsDisposed.
  auto held = model.lock();
  // Apply and Flush are called apart here so that the update can be seen before the removal is
  // checked.
  Apply(doc);
  EXPECT_TRUE(held->IsAcceptedNow());  // applied once more before it goes
  Flush();
  EXPECT_EQ(Visiting(1), nullptr);
  EXPECT_TRUE(held->IsDisposed());

  // A new entry already completed and past its finish never becomes a task.
  Visitor(2).set_finishtime(kNow);
  // Index 1, because the first task's entry was never taken out of the document and still sits at
  // index 0.
  doc.mutable_visitortasksprogress()
      ->mutable_groupsdata(0)
      ->mutable_groupentries(0)
      ->mutable_tasksprogress()
      ->mutable_runningtasks(1)
      ->set_iscompleted(true);
  ApplyAndFlush(doc);
  EXPECT_EQ(Visiting(2), nullptr);
}

TEST_F(TaskTest, APhoneTaskGrowsWithItsSubTasksOthersDoNot) {
  pdata::TaskProgressEntry& phone = AddTask(*doc.mutable_phonetasksprogress(), "Phone", "Phone", 1);
  pdata::TaskProgressEntry& visitor = Visitor(1);
  for (int i = 0; i < 3; ++i) {
    Sub(phone, pdata::SubTaskTypeEmpty);
    Sub(visitor, pdata::SubTaskTypeEmpty);
  }
  ApplyAndFlush(doc);
  // Both tasks were built with three sub-tasks and now get a fourth in the document. Only the
  // phone task takes it over, with id 3, its position in the list; the visitor task keeps its
  // three.
  Sub(*doc.mutable_phonetasksprogress()
           ->mutable_groupsdata(0)
           ->mutable_groupentries(0)
           ->mutable_tasksprogress()
           ->mutable_runningtasks(0),
      pdata::SubTaskTypeEmpty);
  Sub(*doc.mutable_visitortasksprogress()
           ->mutable_groupsdata(0)
           ->mutable_groupentries(0)
           ->mutable_tasksprogress()
           ->mutable_runningtasks(0),
      pdata::SubTaskTypeEmpty);
  ApplyAndFlush(doc);
  auto phoneTask = TaskIn(Root().TaskContainers().PhoneCollection(), "Phone", "Phone", 1);
  ASSERT_NE(phoneTask, nullptr);
  ASSERT_EQ(phoneTask->SubTasksToUpdate().Elements().size(), 4u);
  EXPECT_EQ(phoneTask->SubTasksToUpdate().Elements()[3]->SubTaskId(), 3u);
  EXPECT_EQ(Visiting(1)->SubTasksToUpdate().Elements().size(), 3u);
}

TEST_F(TaskTest, OneCompleteRequestAtATime) {
  Visitor(1).set_isaccepted(true);
  ApplyAndFlush(doc);
  auto task = Visiting(1);
  auto first = task->CompleteTask();
  ASSERT_NE(first, nullptr);
  // While a request is pending, a second call hands back that same request and queues nothing,
  // which the empty queue below confirms.
  EXPECT_EQ(task->CompleteTask(), first);
  auto queued = PopRequest();
  ASSERT_NE(As<tavrel::CompleteTaskRequest>(queued), nullptr);
  EXPECT_EQ(As<tavrel::CompleteTaskRequest>(queued)->base().taskinvid(), 1u);
  EXPECT_EQ(PopRequest(), nullptr);
  EXPECT_EQ(task->GetOperationData_CompleteTask().Uid(),
            "CompleteTask:" + std::to_string(task->GetGameCycleUniqueId()));
  // An answer of 400 without a body still ends the request. The task then forgets it, and the next
  // call can create and queue a new one.
  queued->Complete(400, nullptr);
  EXPECT_EQ(task->CompleteRequest(), nullptr);
  auto second = task->CompleteTask();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_NE(PopRequest(), nullptr);
}

TEST_F(TaskTest, AcceptIsNotHeldBack) {
  Visitor(1);
  ApplyAndFlush(doc);
  auto task = Visiting(1);
  // Unlike CompleteTask, each call queues its own request, so two calls leave two in the queue.
  task->AcceptTask();
  task->AcceptTask();
  EXPECT_NE(As<tavrel::AcceptTaskRequest>(PopRequest()), nullptr);
  EXPECT_NE(As<tavrel::AcceptTaskRequest>(PopRequest()), nullptr);
  EXPECT_EQ(PopRequest(), nullptr);
  task->GetOperationData_SkipTask().CreateRequest();
  EXPECT_NE(As<tavrel::SkipTaskRequest>(PopRequest()), nullptr);
  task->GetOperationData_RemoveTask().CreateRequest();
  EXPECT_NE(As<tavrel::RemoveTaskRequest>(PopRequest()), nullptr);
}

TEST_F(TaskTest, CompletionCountsTreatOptionalSubTasksAsDone) {
  pdata::TaskProgressEntry& task = Visitor(1);
  // One sub-task is completed and the other is optional and open, yet the count is 2 and the task
  // is done. Task 2 has no sub-tasks, which gives a count of 0 but still counts as all completed.
  Sub(task, pdata::SubTaskTypeEmpty).set_iscompleted(true);
  Sub(task, pdata::SubTaskTypeEmpty, true);
  Visitor(2);
  ApplyAndFlush(doc);
  EXPECT_TRUE(Visiting(1)->AllSubTasksCompleted().Value());
  EXPECT_EQ(Visiting(1)->SubTasksCompletedCount().Value(), 2);
  EXPECT_TRUE(Visiting(2)->AllSubTasksCompleted().Value());
  EXPECT_EQ(Visiting(2)->SubTasksCompletedCount().Value(), 0);
}

TEST_F(TaskTest, SubTasksInARowOfTheirKind) {
  pdata::TaskProgressEntry& task = Visitor(1);
  Sub(task, pdata::SubTaskTypeEmpty);
  Sub(task, pdata::SubTaskTypeWait);
  Sub(task, pdata::SubTaskTypeEmpty, true);
  ApplyAndFlush(doc);
  auto model = Visiting(1);
  const auto& all = model->SubTasksToUpdate().Elements();
  // The index runs over sub-tasks of the requested kind only. The kinds are Empty, Wait, Empty, so
  // index 1 skips the Wait one and lands on all[2].
  EXPECT_EQ(model->TryGetSpecificSubTaskInRow<GameModels::BM_SubTask_Empty>(1), all[2].get());
  EXPECT_EQ(model->TryGetSpecificSubTaskInRow<GameModels::BM_SubTask_Empty>(0), all[0].get());
  // Beyond the kind's sub-tasks: nothing, even though the last object is one.
  EXPECT_EQ(model->TryGetSpecificSubTaskInRow<GameModels::BM_SubTask_Empty>(2), nullptr);
  EXPECT_EQ(model->TryGetSpecificSubTaskInRow<GameModels::BM_SubTask_Empty>(-1), nullptr);
  // The flag says whether optional sub-tasks are included: one Empty is required and one is
  // optional, hence 1 and then 2.
  EXPECT_EQ(model->TryFindSubTasks<GameModels::BM_SubTask_Empty>(false).size(), 1u);
  EXPECT_EQ(model->TryFindSubTasks<GameModels::BM_SubTask_Empty>(true).size(), 2u);
  EXPECT_EQ(model->DeliverySubTask(), all[1].get());
  // FindSubTask insists on a match and throws when the kind is absent, where the Try variants
  // return nullptr or a list.
  EXPECT_THROW(model->FindSubTask<GameModels::BM_SubTask_Order>(),
               CoreGame::NullReferenceException);
}

TEST_F(TaskTest, ADisposedTaskReportsItselfAccomplished) {
  Visitor(1);
  ApplyAndFlush(doc);
  auto task = Visiting(1);
  int accomplished = 0;
  task->TaskAccomplishedEvent().AddListener(listener, [&](BM_Task*) { ++accomplished; });
  // The task disappears from the document without having been completed or having reached a finish
  // time. Its disposal alone raises the event, and exactly once.
  doc.mutable_visitortasksprogress()
      ->mutable_groupsdata(0)
      ->mutable_groupentries(0)
      ->mutable_tasksprogress()
      ->clear_runningtasks();
  ApplyAndFlush(doc);
  EXPECT_EQ(accomplished, 1);
}

}  // namespace
