#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "simulation/level/BM_CharatersEnergyOrdersMediator.h"
#include "tests/model/support/ModelFixture.h"

namespace {

using Mediator = BM_CharatersEnergyOrdersMediator;
using GameModels::Base::Tasks::BM_Task;

class MediatorTest : public ModelTest::ModelFixture {
 protected:
  MediatorTest() {
    Load();
    CreateModel();
  }

  // A running task of `group` with the given invoice id and start time.
  pdata::TaskProgressEntry& Add(const std::string& group, uint32_t id, uint32_t start = 100) {
    pdata::TaskProgressEntry& task =
        ModelTest::AddTask(*doc.mutable_visitortasksprogress(), group, "Regular", id);
    task.set_starttime(start);
    return task;
  }
  void Apply() { ApplyAndFlush(doc); }
  std::shared_ptr<BM_Task> Task(uint32_t id) {
    for (const char* group : {"Idlers", "Visitors", "SpecialVisitors"})
      for (const auto& task :
           Root().Tasks().FindTasksEntry(group, "Regular").EntryTasks().Elements())
        if (task->TaskInvId() == id)
          return task;
    ADD_FAILURE() << "no task " << id;
    return nullptr;
  }
  // The invoice ids popped for a character without reservations until none is left.
  std::vector<uint32_t> PopAll(const std::string& uid = "c") {
    std::vector<uint32_t> ids;
    while (auto popped = mediator.TryPopupTaskForCharacter(uid))
      ids.push_back(popped->first->TaskInvId());
    return ids;
  }

  pdata::PDataGameBase doc;
  Mediator mediator;
};

TEST_F(MediatorTest, TheWatchedEntriesFillTheCommonQueueWithTheirGroupTypes) {
  Add("Visitors", 1);
  Add("Idlers", 2);
  Apply();
  mediator.Init();  // the entries replay what they announced before
  Add("SpecialVisitors", 3);
  Add("Narrative", 4);  // not watched
  Apply();
  ASSERT_EQ(mediator.CommonQueue().size(), 3u);
  EXPECT_EQ(mediator.TaskEntriesCount(), 3);
  std::vector<Mediator::TaskGroupType> types;
  for (const auto& entry : mediator.CommonQueue())
    types.push_back(entry.GroupType);
  // The entries are watched idlers first, and each reports its own batch.
  EXPECT_EQ(types, (std::vector{Mediator::TaskGroupType::Idlers, Mediator::TaskGroupType::Visitors,
                                Mediator::TaskGroupType::Special}));
  EXPECT_TRUE(mediator.HasCommonAnyTask());

  // A task the document drops leaves the queue.
  doc.mutable_visitortasksprogress()->Clear();
  Add("Visitors", 1);
  Add("SpecialVisitors", 3);
  Apply();
  ASSERT_EQ(mediator.CommonQueue().size(), 2u);
  EXPECT_EQ(mediator.TaskEntriesCount(), 2);
}

TEST_F(MediatorTest, CommonPopsPreferAcceptedThenDoneThenEarlierStart) {
  Add("Visitors", 1, 300);
  Add("Visitors", 2, 200).set_isaccepted(true);
  // Not accepted, but its order is completed.
  pdata::SubTaskProgressEntry* order = Add("Visitors", 3, 400).add_subtasks();
  order->set_tasktype(pdata::SubTaskTypeOrder);
  order->set_iscompleted(true);
  Add("Visitors", 4, 100);
  Add("Visitors", 5, 100);  // ties with 4: queue order holds
  mediator.Init();
  Apply();
  EXPECT_EQ(PopAll(), (std::vector<uint32_t>{2, 3, 4, 5, 1}));
  EXPECT_FALSE(mediator.HasCommonAnyTask());
}

TEST_F(MediatorTest, CustomOrdersComeFirstAndSortByAcceptanceThenPriority) {
  Add("Visitors", 1, 50).set_isaccepted(true);
  Add("Visitors", 2, 100);
  Add("Visitors", 3, 100).set_isaccepted(true);
  Add("Visitors", 4, 90);
  mediator.Init();
  Apply();
  mediator.AddExternalTask(Task(2), 9, std::nullopt);  // higher priority, not accepted
  mediator.AddExternalTask(Task(3), 1, std::nullopt);
  mediator.AddExternalTask(Task(4), 9, std::nullopt);  // same priority as 2, earlier start
  EXPECT_EQ(mediator.TaskEntriesCount(), 7);
  EXPECT_EQ(mediator.SpecificQueue()[0].GroupType, Mediator::TaskGroupType::Visitors);
  // Custom orders first (accepted before priority, then the earlier start),
  // then the common queue.
  EXPECT_EQ(PopAll(), (std::vector<uint32_t>{3, 4, 2, 1, 3, 4, 2}));
}

TEST_F(MediatorTest, ReservedTasksGoFirstInOrderOfArrivalAndAreKeptApart) {
  Add("Visitors", 1).set_isaccepted(true);
  Add("Visitors", 2);
  Add("Visitors", 3);
  mediator.Init();
  Apply();
  // Reserved for "a": first in, first out, whatever the tasks' state.
  const std::string k1 = mediator.AddCharacterUniqueTask("a", Task(2), std::nullopt);
  const std::string k2 = mediator.AddCharacterUniqueTask("a", Task(1), std::nullopt);
  EXPECT_EQ(std::stoul(k2), std::stoul(k1) + 1);  // one counter, decimal keys
  const std::string k3 = mediator.AddExternalTask(Task(3), 0, std::nullopt);
  EXPECT_EQ(std::stoul(k3), std::stoul(k2) + 1);
  // A per-character key finds nothing in the specific queue.
  mediator.RemoveExternalTask(k1);
  EXPECT_EQ(mediator.SpecificQueue().size(), 1u);
  mediator.RemoveExternalTask(std::string());
  EXPECT_EQ(mediator.SpecificQueue().size(), 1u);

  auto first = mediator.TryPopupTaskForCharacter("a");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->first->TaskInvId(), 2u);
  auto second = mediator.TryPopupTaskForCharacter("a");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->first->TaskInvId(), 1u);
  EXPECT_FALSE(mediator.HasCharacterQueue("a"));
  // Reserved pops are not counted as used.
  EXPECT_TRUE(mediator.UsedCommonTasks().empty());

  mediator.RemoveExternalTask(k3);
  EXPECT_TRUE(mediator.SpecificQueue().empty());
}

TEST_F(MediatorTest, RemovingReservationsByKeyOrAll) {
  Add("Visitors", 1);
  Apply();
  mediator.Init();
  mediator.RemoveCharacterUniqueTask("nobody", std::nullopt);  // no list: nothing
  const std::string k1 = mediator.AddCharacterUniqueTask("a", Task(1), std::nullopt);
  mediator.AddCharacterUniqueTask("a", Task(1), std::nullopt);
  mediator.RemoveCharacterUniqueTask("a", k1);
  EXPECT_TRUE(mediator.HasCharacterQueue("a"));
  mediator.RemoveCharacterUniqueTask("a", std::string());
  EXPECT_FALSE(mediator.HasCharacterQueue("a"));

  // Only reserved tasks: no common task is there to give.
  mediator.TryPopupTaskForCharacter("x");
  mediator.AddCharacterUniqueTask("b", Task(1), std::nullopt);
  EXPECT_FALSE(mediator.HasCommonAnyTask());
  EXPECT_FALSE(mediator.TryPopupTaskForCharacter("x"));
}

TEST_F(MediatorTest, AvailableToSpawnCapsTheQueueAndCountsUsedTasksUntilDestroyed) {
  for (uint32_t id = 1; id <= 10; ++id)
    Add("Visitors", id, id);
  mediator.Init();
  Apply();
  EXPECT_EQ(mediator.AvailableToSpawn(), 7);
  ASSERT_TRUE(mediator.TryPopupTaskForCharacter("c"));
  ASSERT_TRUE(mediator.TryPopupTaskForCharacter("c"));
  mediator.LockToSpawn(3);
  EXPECT_EQ(mediator.UsedCommonTasks().size(), 2u);
  EXPECT_EQ(mediator.AvailableToSpawn(), 7 + 2 - 3);
  // The first popped task (start 1) goes from the document: no longer used.
  doc.mutable_visitortasksprogress()
      ->mutable_groupsdata(0)
      ->mutable_groupentries(0)
      ->mutable_tasksprogress()
      ->mutable_runningtasks()
      ->DeleteSubrange(0, 1);
  Apply();
  EXPECT_EQ(mediator.UsedCommonTasks().size(), 1u);
  mediator.SpentFromSpawned(3);
  EXPECT_EQ(mediator.AvailableToSpawn(), 7 + 1);
}

TEST_F(MediatorTest, AvailableToSpawnNeverGoesBelowZero) {
  mediator.Init();
  mediator.LockToSpawn(1);
  EXPECT_EQ(mediator.AvailableToSpawn(), 0);
}

TEST_F(MediatorTest, DisposeEndsTheSubscriptions) {
  mediator.Init();
  mediator.Dispose();
  Add("Visitors", 1);
  Apply();
  EXPECT_TRUE(mediator.CommonQueue().empty());
}

TEST(MediatorGroupTypes, ByTaskGroupId) {
  EXPECT_EQ(Mediator::GetTaskGroupType("Idlers"), Mediator::TaskGroupType::Idlers);
  EXPECT_EQ(Mediator::GetTaskGroupType("Visitors"), Mediator::TaskGroupType::Visitors);
  EXPECT_EQ(Mediator::GetTaskGroupType("SpecialVisitors"), Mediator::TaskGroupType::Special);
  EXPECT_EQ(Mediator::GetTaskGroupType("Narrative"), Mediator::TaskGroupType::Specific);
}

}  // namespace
