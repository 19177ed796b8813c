/*
 * Checks in which order the mediator hands tasks out, over a model with one dish, one ingredient
 * and one recipe. Each test fills the document first, then calls Init() and Apply(), and only then
 * reads queues or pops. PopAll() collects the ids as they come out, so an expected vector is the
 * whole serving order, and an id appears twice when its task is queued twice. Priorities, seconds
 * left, served portions and cooking items decide that order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "simulation/level/BM_CharatersOrdersMediator.h"
#include "tests/simulation/support/OrdersMediatorFixture.h"

namespace {

using OrdersMediator = BM_CharatersOrdersMediator;
using Group = OrdersMediator::TaskGroupType;

class OrdersMediatorTest : public SimulationTest::OrdersMediatorFixture<OrdersMediator> {
 protected:
  OrdersMediatorTest() {
    configs.AddToken("pizza", config_game::TokenGroupID_Product);
    configs.tokensView.emplace_back("pizza", client_view_data::ViewData_Token());
    configs.AddToken("dough", config_game::TokenGroupID_Ingredient);
    config_game::RecipeType& recipe = configs.recipes.emplace_back();
    recipe.set_recipetypeid(1);
    recipe.set_resulttokentypeid("pizza");
    recipe.add_tokentypeids("dough");
    Start();
  }

  // A running task of `group`; `left` seconds before it ends.
  pdata::TaskProgressEntry& Add(const std::string& group, uint32_t id, uint32_t left = 600) {
    pdata::TaskProgressEntry& task = AddTask(group, id);
    task.set_starttime(ModelTest::kNow - 10);
    task.set_finishtime(ModelTest::kNow + left);
    return task;
  }
  // An order of one dish, `served` of 2 portions already served.
  pdata::SubTaskProgressEntry& Order(pdata::TaskProgressEntry& task, uint32_t served) {
    pdata::SubTaskProgressEntry* order = task.add_subtasks();
    order->set_tasktype(pdata::SubTaskTypeOrder);
    pdata::OrderTask* portion = order->mutable_order()->add_ordertasks();
    // With served at 0 the order is untouched, at 1 it is partly served, at 2 it is full. Even
    // then iscompleted stays unset; a test that wants a completed order sets it on the returned
    // subtask.
    portion->set_resulttokentypeid("pizza");
    portion->set_requiredcount(2);
    portion->set_progressvalue(served);
    return *order;
  }
};

TEST_F(OrdersMediatorTest, TasksAlreadyServedGoAheadOfCustomOrdersAndGroups) {
  Add("Visitors", 1);
  Order(Add("Visitors", 2), 1);  // a portion served
  Order(Add("Idlers", 3), 0);    // an order, nothing served
  Add("Narrative", 4);
  mediator.Init();
  Apply();
  ASSERT_EQ(mediator.UsedBeforeQueue().size(), 1u);
  EXPECT_EQ(mediator.GroupQueue(Group::Visitors).size(), 1u);
  EXPECT_EQ(mediator.GroupQueue(Group::Idlers).size(), 1u);
  EXPECT_TRUE(mediator.GroupQueue(Group::Specific).empty());

  // A custom order of another group lands in the Specific list, one of a
  // watched group in that group's list.
  mediator.AddExternalTask(Task(4), 5, std::nullopt);
  // Task 1 is now queued twice, once from the model and once as a custom order of priority 9. With
  // tasks 2 and 3 and the custom order for 4 that makes the five entries below; the model's own
  // Narrative task was never queued.
  mediator.AddExternalTask(Task(1), 9, std::nullopt);
  EXPECT_EQ(mediator.GroupQueue(Group::Specific).size(), 1u);
  EXPECT_EQ(mediator.GroupQueue(Group::Visitors).size(), 2u);
  EXPECT_EQ(mediator.TaskEntriesCount(), 5);
  EXPECT_EQ(mediator.AvailableToSpawn(), 5);

  // Served first, then the custom order, then the groups in turn after
  // Idlers: Visitors (priority 9 first), Idlers, Visitors.
  EXPECT_EQ(PopAll(), (std::vector<uint32_t>{2, 4, 1, 3, 1}));
  EXPECT_EQ(mediator.LastCommonGroup(), Group::Visitors);
  EXPECT_FALSE(mediator.HasCommonAnyTask());
  EXPECT_EQ(mediator.UsedCommonTasks().size(), 5u);
}

TEST_F(OrdersMediatorTest, TheGroupsTakeTurnsAndSortByPriorityThenTimeLeft) {
  Add("Visitors", 1, 100);
  Add("Visitors", 2, 900);
  Add("Visitors", 3, 900);  // ties with 2: queue order holds
  Add("Idlers", 4);
  Add("Idlers", 5);
  mediator.Init();
  Apply();
  // Visitors sort to 2, 3, 1 (900, 900 and 100 seconds left) and Idlers hold 4, 5. Taking one from
  // each group in turn gives 2, 4, 3, 5, and 1 is left for last.
  EXPECT_EQ(PopAll(), (std::vector<uint32_t>{2, 4, 3, 5, 1}));
  EXPECT_FALSE(mediator.TryPopupTaskForCharacter("c"));
}

TEST_F(OrdersMediatorTest, AmongServedTasksCompletedOnesLeadThenServedThenPriority) {
  Order(Add("Visitors", 1), 1);
  pdata::TaskProgressEntry& done = Add("Visitors", 2);
  Order(done, 2).set_iscompleted(true);
  // Only 60 seconds are left here against 600 for task 1, which puts 3 behind 1.
  Order(Add("Visitors", 3, 60), 1);
  mediator.Init();
  Apply();
  ASSERT_EQ(mediator.UsedBeforeQueue().size(), 3u);
  // Completed first; the two served ones tie on priority, the one with more
  // time left goes first.
  EXPECT_EQ(PopAll(), (std::vector<uint32_t>{2, 1, 3}));
}

TEST_F(OrdersMediatorTest, ADishInCookingLeadsTheServedTasks) {
  Order(Add("Visitors", 1), 1);
  Order(Add("Visitors", 2, 60), 0);
  pdata::CookingItem* item = doc.mutable_hand()->add_cookingitems();
  item->set_id(7);
  // Ties the item to task 2, whose order has no portion served. The cooking item alone therefore
  // brings it into the served list, and ahead of task 1 although it has 60 seconds left against
  // 600.
  item->mutable_base()->set_taskinvid(2);
  item->mutable_base()->set_ordersubtaskid(0);
  item->mutable_base()->set_grouptypeid("Visitors");
  item->mutable_base()->set_groupentrytypeid("Regular");
  item->set_recipetypeid(1);
  item->set_starttime(ModelTest::kNow - 10);
  item->set_finishtime(ModelTest::kNow + 50);
  mediator.Init();
  Apply();
  ASSERT_TRUE(Task(2)->HasAnyCookingItem());
  ASSERT_EQ(mediator.UsedBeforeQueue().size(), 2u);
  EXPECT_EQ(PopAll(), (std::vector<uint32_t>{2, 1}));
}

TEST_F(OrdersMediatorTest, KeysRemoveCustomOrdersAndReservationsComeFirst) {
  Add("Visitors", 1);
  Order(Add("Visitors", 2), 1);
  mediator.Init();
  Apply();
  const std::string served = mediator.AddExternalTask(Task(2), 1, std::nullopt);
  const std::string plain = mediator.AddExternalTask(Task(1), 1, std::nullopt);
  EXPECT_EQ(mediator.TaskEntriesCount(), 4);
  mediator.RemoveExternalTask(served);  // from the served list
  // A missing key and an empty one both remove nothing: the count drops only from 4 to 3, for the
  // served key.
  mediator.RemoveExternalTask(std::nullopt);
  mediator.RemoveExternalTask(std::string());
  EXPECT_EQ(mediator.TaskEntriesCount(), 3);
  mediator.RemoveExternalTask(plain);  // from the group list
  EXPECT_EQ(mediator.TaskEntriesCount(), 2);

  // Reserving task 1 leaves its group entry in place, so "a" gets it first as a reservation, then
  // served task 2, then task 1 again from Visitors. The reservation queue disappears once it is
  // emptied.
  mediator.AddCharacterUniqueTask("a", Task(1), std::nullopt);
  EXPECT_EQ(PopAll("a"), (std::vector<uint32_t>{1, 2, 1}));
  EXPECT_FALSE(mediator.HasCharacterQueue("a"));
  // Reservations are not counted as used.
  EXPECT_EQ(mediator.UsedCommonTasks().size(), 2u);
}

TEST_F(OrdersMediatorTest, TheDebugLineCountsQueuesPoolsAndSpawns) {
  Add("Visitors", 1);
  Add("Idlers", 2);
  Add("Idlers", 3);
  mediator.Init();
  Apply();
  // One lock against three queued tasks gives A: 2 and L: 1, and U stays 0 as nothing was popped.
  // The last number is capped at 3 however many seats there are.
  mediator.LockToSpawn(1);
  CoreGame::ScopedLogCapture capture;
  mediator.LogDebugInfo();
  const auto log = capture.EventsOf("BM_CharatersOrdersMediator");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].level, CoreGame::Level::ERROR);
  EXPECT_EQ(log[0].Msg(),
            "*IN QUEUE: Idlers: 2  Visitors: 1  Special: 0  Specific: 0 *      #POOL: Idlers: 2  "
            "Visitors: 1  Special: 0 #      A: 2 L: 1 U: 0 MT: " +
                std::to_string(
                    std::min<int64_t>(3, Root().EnvironmentsModel().MaxSeatPlacesCount().Value())));
}

}  // namespace
