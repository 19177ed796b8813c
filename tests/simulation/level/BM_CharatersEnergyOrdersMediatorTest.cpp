#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simulation/level/BM_CharatersEnergyOrdersMediator.h"
#include "tests/simulation/support/OrdersMediatorFixture.h"

namespace {

using EnergyMediator = BM_CharatersEnergyOrdersMediator;

class MediatorTest : public SimulationTest::OrdersMediatorFixture<EnergyMediator> {
 protected:
  MediatorTest() { Start(); }

  // A running task of `group` with the given invoice id and start time.
  pdata::TaskProgressEntry& Add(const std::string& group, uint32_t id, uint32_t start = 100) {
    pdata::TaskProgressEntry& task = AddTask(group, id);
    task.set_starttime(start);
    return task;
  }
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
  std::vector<EnergyMediator::TaskGroupType> types;
  for (const auto& entry : mediator.CommonQueue())
    types.push_back(entry.GroupType);
  // The entries are watched idlers first, and each reports its own batch.
  EXPECT_EQ(types, (std::vector{EnergyMediator::TaskGroupType::Idlers,
                                EnergyMediator::TaskGroupType::Visitors,
                                EnergyMediator::TaskGroupType::Special}));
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
  EXPECT_EQ(mediator.SpecificQueue()[0].GroupType, EnergyMediator::TaskGroupType::Visitors);
  // Custom orders first (accepted before priority, then the earlier start),
  // then the common queue.
  EXPECT_EQ(PopAll(), (std::vector<uint32_t>{3, 4, 2, 1, 3, 4, 2}));
}

TEST_F(MediatorTest, CustomOrderKeysAreApartFromReservations) {
  Add("Visitors", 1);
  Add("Visitors", 2);
  mediator.Init();
  Apply();
  const std::string reserved = mediator.AddCharacterUniqueTask("a", Task(1), std::nullopt);
  const std::string custom = mediator.AddExternalTask(Task(2), 0, std::nullopt);
  // A per-character key finds nothing in the specific queue, nor does no key.
  mediator.RemoveExternalTask(reserved);
  mediator.RemoveExternalTask(std::string());
  mediator.RemoveExternalTask(std::nullopt);
  EXPECT_EQ(mediator.SpecificQueue().size(), 1u);
  EXPECT_TRUE(mediator.HasCharacterQueue("a"));
  mediator.RemoveExternalTask(custom);
  EXPECT_TRUE(mediator.SpecificQueue().empty());
  EXPECT_EQ(mediator.TaskEntriesCount(), 2);
}

}  // namespace
