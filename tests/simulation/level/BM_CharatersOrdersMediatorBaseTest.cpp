// What both orders mediators share, run against each of them.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simulation/level/BM_CharatersEnergyOrdersMediator.h"
#include "simulation/level/BM_CharatersOrdersMediator.h"
#include "tests/simulation/support/OrdersMediatorFixture.h"

namespace {

using Base = BM_CharatersOrdersMediatorBase;

// The tests below are compiled once per mediator type, so they may rely only on behaviour that
// both have in common. The base class depends on the template parameter, which is why inherited
// members are reached through the this pointer here and in every typed test.
template <class Mediator>
class SharedMediatorTest : public SimulationTest::OrdersMediatorFixture<Mediator> {
 protected:
  SharedMediatorTest() { this->Start(); }
};

using Mediators = ::testing::Types<BM_CharatersEnergyOrdersMediator, BM_CharatersOrdersMediator>;
TYPED_TEST_SUITE(SharedMediatorTest, Mediators);

TYPED_TEST(SharedMediatorTest, ReservationsGoFirstInOrderOfArrivalAndAreNotCountedAsUsed) {
  this->AddTask("Visitors", 1).set_isaccepted(true);
  this->AddTask("Visitors", 2);
  this->AddTask("Visitors", 3);
  // The mediator is started before the tasks arrive; the next test applies them first. Either
  // order must leave the tasks available.
  this->mediator.Init();
  this->Apply();
  // Reserved for "a": first in, first out, whatever the tasks' state.
  const std::string k1 = this->mediator.AddCharacterUniqueTask("a", this->Task(3), std::nullopt);
  // Task 1 is accepted and task 3 is not, yet 3 was reserved earlier and must come out first.
  const std::string k2 = this->mediator.AddCharacterUniqueTask("a", this->Task(1), std::nullopt);
  EXPECT_EQ(std::stoul(k2), std::stoul(k1) + 1);  // one counter, decimal keys
  const std::string k3 = this->mediator.AddExternalTask(this->Task(2), 0, std::nullopt);
  EXPECT_EQ(std::stoul(k3), std::stoul(k2) + 1);
  // Reservations are not queued tasks.
  EXPECT_EQ(this->mediator.TaskEntriesCount(), 4);

  auto first = this->mediator.TryPopupTaskForCharacter("a");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->first->TaskInvId(), 3u);
  auto second = this->mediator.TryPopupTaskForCharacter("a");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->first->TaskInvId(), 1u);
  // The character's list is gone once its last reservation has been taken. Neither pop touched the
  // used tasks or the count, so 1 and 3 are still queued as common tasks.
  EXPECT_FALSE(this->mediator.HasCharacterQueue("a"));
  EXPECT_TRUE(this->mediator.UsedCommonTasks().empty());
  EXPECT_EQ(this->mediator.TaskEntriesCount(), 4);
  // Then the queues, each pop counted.
  ASSERT_TRUE(this->mediator.TryPopupTaskForCharacter("a"));
  // With no reservation left, the same call falls through to the queues. This pop is recorded as
  // used and lowers the count from 4 to 3.
  EXPECT_EQ(this->mediator.UsedCommonTasks().size(), 1u);
  EXPECT_EQ(this->mediator.TaskEntriesCount(), 3);
}

TYPED_TEST(SharedMediatorTest, RemovingReservationsByKeyOrAll) {
  this->AddTask("Visitors", 1);
  this->Apply();
  this->mediator.Init();
  this->mediator.RemoveCharacterUniqueTask("nobody", std::nullopt);  // no list: nothing
  const std::string k1 = this->mediator.AddCharacterUniqueTask("a", this->Task(1), std::nullopt);
  // The same task may be reserved twice. Each reservation has its own key, so removing the first
  // leaves this one.
  this->mediator.AddCharacterUniqueTask("a", this->Task(1), std::nullopt);
  this->mediator.RemoveCharacterUniqueTask("a", k1);
  EXPECT_TRUE(this->mediator.HasCharacterQueue("a"));
  this->mediator.RemoveCharacterUniqueTask("a", std::string());
  EXPECT_FALSE(this->mediator.HasCharacterQueue("a"));
  this->mediator.AddCharacterUniqueTask("a", this->Task(1), std::nullopt);
  this->mediator.RemoveCharacterUniqueTask("a", std::nullopt);
  EXPECT_FALSE(this->mediator.HasCharacterQueue("a"));

  // Only reserved tasks: no common task is there to give.
  this->mediator.TryPopupTaskForCharacter("x");
  this->mediator.AddCharacterUniqueTask("b", this->Task(1), std::nullopt);
  EXPECT_FALSE(this->mediator.HasCommonAnyTask());
  // A reservation made for one character is invisible to another: x gets nothing, while b receives
  // the task.
  EXPECT_FALSE(this->mediator.TryPopupTaskForCharacter("x"));
  EXPECT_TRUE(this->mediator.TryPopupTaskForCharacter("b"));
}

// The figure tested is the queue length capped at 7, plus the used tasks still running, minus the
// places locked for spawning.
TYPED_TEST(SharedMediatorTest, AvailableToSpawnCapsTheQueueAndCountsUsedTasksUntilDestroyed) {
  for (uint32_t id = 1; id <= 10; ++id)
    this->AddTask("Visitors", id).set_starttime(id);
  this->mediator.Init();
  this->Apply();
  // Ten tasks are queued, but only 7 count.
  EXPECT_EQ(this->mediator.AvailableToSpawn(), 7);
  auto popped = this->mediator.TryPopupTaskForCharacter("c");
  ASSERT_TRUE(popped);
  const uint32_t gone = popped->first->TaskInvId();
  // The id was copied out first, because it is needed after the result is dropped. The test then
  // holds nothing of the task when the document removes it.
  popped.reset();
  ASSERT_TRUE(this->mediator.TryPopupTaskForCharacter("c"));
  this->mediator.LockToSpawn(3);
  EXPECT_EQ(this->mediator.UsedCommonTasks().size(), 2u);
  // Eight tasks remain queued, still capped at 7; two used and three locked give 7 + 2 - 3 = 6.
  EXPECT_EQ(this->mediator.AvailableToSpawn(), 7 + 2 - 3);
  // The first popped task goes from the document: no longer used.
  auto* running = this->doc.mutable_visitortasksprogress()
                      ->mutable_groupsdata(0)
                      ->mutable_groupentries(0)
                      ->mutable_tasksprogress()
                      ->mutable_runningtasks();
  // The task is looked up by its id, so the test does not depend on which one the mediator handed
  // out first.
  const auto at = std::find_if(running->begin(), running->end(),
                               [gone](const auto& task) { return task.taskinvid() == gone; });
  ASSERT_NE(at, running->end());
  running->erase(at);
  this->Apply();
  EXPECT_EQ(this->mediator.UsedCommonTasks().size(), 1u);
  this->mediator.SpentFromSpawned(3);
  // Spending the three locked places cancels the lock, and one used task is left: 7 + 1 = 8.
  EXPECT_EQ(this->mediator.AvailableToSpawn(), 7 + 1);
}

// A long session uses task after task: each used task's listener goes with
// the task, so the mediator's storage holds no more than it did at the start.
TYPED_TEST(SharedMediatorTest, UsedTasksLeaveNoListenerBehindOnceDestroyed) {
  this->mediator.Init();
  this->Apply();
  // The baseline is taken after the start, so the mediator's own lasting subscriptions are part of
  // it and only listeners added per task can raise the count.
  const size_t idle = this->mediator.WeakCallbacks().Count();
  for (uint32_t id = 1; id <= 5; ++id) {
    this->AddTask("Visitors", id);
    this->Apply();
    auto popped = this->mediator.TryPopupTaskForCharacter("c");
    ASSERT_TRUE(popped);
    popped.reset();
    EXPECT_EQ(this->mediator.UsedCommonTasks().size(), 1u);
    auto* running = this->doc.mutable_visitortasksprogress()
                        ->mutable_groupsdata(0)
                        ->mutable_groupentries(0)
                        ->mutable_tasksprogress()
                        ->mutable_runningtasks();
    running->Clear();
    this->Apply();
    EXPECT_TRUE(this->mediator.UsedCommonTasks().empty()) << "task " << id;
    // Comparing with the baseline in every pass exposes a single leftover listener at once, with
    // the number of the task that left it.
    EXPECT_EQ(this->mediator.WeakCallbacks().Count(), idle) << "task " << id;
  }
}

TYPED_TEST(SharedMediatorTest, AvailableToSpawnNeverGoesBelowZero) {
  this->mediator.Init();
  // One place is locked with nothing queued or used, so the plain sum would be 0 + 0 - 1 = -1.
  this->mediator.LockToSpawn(1);
  EXPECT_EQ(this->mediator.AvailableToSpawn(), 0);
}

TYPED_TEST(SharedMediatorTest, DisposeEndsTheSubscriptions) {
  this->mediator.Init();
  this->mediator.Dispose();
  // The task is added only after the disposal, so a count above zero would mean that a
  // subscription still delivers changes.
  this->AddTask("Visitors", 1);
  this->Apply();
  EXPECT_EQ(this->mediator.TaskEntriesCount(), 0);
  EXPECT_FALSE(this->mediator.HasCommonAnyTask());
}

// The mapping is a static function of the shared base, so it needs neither the fixture nor a run
// per mediator. Narrative is none of the three groups with a type of their own and comes out as
// Specific.
TEST(MediatorGroupTypes, ByTaskGroupId) {
  EXPECT_EQ(Base::GetTaskGroupType("Idlers"), Base::TaskGroupType::Idlers);
  EXPECT_EQ(Base::GetTaskGroupType("Visitors"), Base::TaskGroupType::Visitors);
  EXPECT_EQ(Base::GetTaskGroupType("SpecialVisitors"), Base::TaskGroupType::Special);
  EXPECT_EQ(Base::GetTaskGroupType("Narrative"), Base::TaskGroupType::Specific);
}

}  // namespace
