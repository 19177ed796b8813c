/*
 * Runs the actions on whole tasks, namely accepting, completing, skipping and removing, and checks
 * the flags, finish time, gold, analytics text and counting sub-tasks they leave behind. Tasks are
 * put straight into the document, while group limits, templates and recipes come from the
 * configuration, so a test installs its configs before it acts. TryAcceptTask takes the task
 * itself; the other actions find it through an address of container, group, entry and id. A
 * refused action returns false, and some unknown names raise an exception instead.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config_game/config_competitions.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "tests/rules/support/TaskRulesFixture.h"

namespace {

using CoreGameImpl::Requests::Handlers::HandlersUtils;
using RulesTest::kNow;
using RulesTest::PriceOf;
using RulesTest::TokenCount;
namespace cg = config_game;

using RulesTest::kPhone;
using RulesTest::kVisitors;

tavrel::BaseTaskRequest Address(uint32_t container,
                                const std::string& group,
                                const std::string& entry,
                                uint32_t taskInvId) {
  tavrel::BaseTaskRequest base;
  base.set_taskcontainerid(container);
  base.set_grouptypeid(group);
  base.set_groupentrytypeid(entry);
  base.set_taskinvid(taskInvId);
  return base;
}

class TaskActionsTest : public RulesTest::TaskRulesFixture {
 protected:
  TaskActionsTest() {
    configs.Token("gold");
    RulesTest::SetToken(document, "gold", 100);
  }

  // The entry is fixed to Regular, so a test that asks for another name, such as Night, addresses
  // an entry that does not exist.
  pdata::TaskProgressEntry& Task(uint32_t container,
                                 const std::string& group,
                                 uint32_t id,
                                 bool accepted = true) {
    pdata::TaskProgressEntry& task = AddTask(container, group, "Regular", id);
    task.set_isaccepted(accepted);
    return task;
  }
};

TEST_F(TaskActionsTest, AcceptingCountsTheGroupsAcceptedTasksInEveryContainer) {
  Group("Visitors").set_maxacceptedtaskscount(2);
  configs.Install();
  // The limit is kept per group and counted over containers: one accepted task here and one among
  // the phone tasks already fill the 2.
  Task(kVisitors, "Visitors", 1);
  Task(kPhone, "Visitors", 2);
  pdata::TaskProgressEntry& third = Task(kVisitors, "Visitors", 3, false);
  *third.mutable_acceptedprice() = PriceOf({{"gold", 5}});
  EXPECT_FALSE(HandlersUtils::TryAcceptTask("Visitors", third, document));
  EXPECT_FALSE(third.isaccepted());

  // A third place opens and the refused task goes through. The gold falls by 5 once, from 100 to
  // 95, so the refusal above took nothing.
  Group("Visitors").set_maxacceptedtaskscount(3);
  configs.Install();
  ASSERT_TRUE(HandlersUtils::TryAcceptTask("Visitors", third, document));
  EXPECT_TRUE(third.isaccepted());
  EXPECT_EQ(TokenCount(document, "gold"), 95u);
  EXPECT_EQ(analytics.calls.back(),
            "all spend_virtual_currency currency_name=T:gold category=T:s_accept_task "
            "amount_spent=U:5 amount_remaining=U:95 detail_1=T:Visitors detail_2=T:Regular");
  EXPECT_FALSE(HandlersUtils::TryAcceptTask("Visitors", third, document));  // once only
}

TEST_F(TaskActionsTest, WithoutALimitTheEntryIsNotLookedFor) {
  Group("Visitors");
  configs.Install();
  pdata::TaskProgressEntry& task = Task(kVisitors, "Visitors", 1, false);
  *task.mutable_acceptedprice() = PriceOf({{"gold", 5}});
  ASSERT_TRUE(HandlersUtils::TryAcceptTask("Visitors", task, document));
  // detail_2 is empty here and Regular in the test with a limit: the entry name turns up only
  // while the accepted tasks are being counted, and without a limit that search is left out.
  EXPECT_EQ(analytics.calls.back(),
            "all spend_virtual_currency currency_name=T:gold category=T:s_accept_task "
            "amount_spent=U:5 amount_remaining=U:95 detail_1=T:Visitors detail_2=T:");
}

TEST_F(TaskActionsTest, OnlyATaskWithAnAcceptPriceCanBeAcceptedAndItsLoneWaitStarts) {
  Group("Phone");
  configs.Install();
  // An unset accept price means the task cannot be accepted by request, which is not the same as a
  // price of nothing.
  pdata::TaskProgressEntry& priceless = Task(kPhone, "Phone", 1, false);
  EXPECT_FALSE(HandlersUtils::TryAcceptTask("Phone", priceless, document));

  pdata::TaskProgressEntry& free = Task(kPhone, "Phone", 2, false);
  // Calling mutable_acceptedprice is enough to make the protobuf field present, with no tokens in
  // it, so the task is acceptable and costs nothing.
  free.mutable_acceptedprice();
  pdata::SubTaskProgressEntry& wait = AddSubTask(free, pdata::SubTaskTypeWait, "", 0);
  wait.set_entrycount(30000);
  ASSERT_TRUE(HandlersUtils::TryAcceptTask("Phone", free, document));
  EXPECT_EQ(TokenCount(document, "gold"), 100u);
  // Accepting starts a wait that is the only open sub-task; its length of 30000 ms turns into the
  // end time.
  EXPECT_EQ(wait.startentrycount(), RulesTest::kNowMs);
  EXPECT_EQ(wait.entrycount(), RulesTest::kNowMs + 30000);

  // Its task is in the document, but no group named Mail is configured, and that lookup throws.
  pdata::TaskProgressEntry& stranger = Task(kPhone, "Mail", 3, false);
  stranger.mutable_acceptedprice();
  EXPECT_THROW(HandlersUtils::TryAcceptTask("Mail", stranger, document),
               CoreGame::NullReferenceException);
}

TEST_F(TaskActionsTest, CompletionNeedsEveryRequiredSubTaskAndOneEmptyAlternative) {
  Group("Phone");
  configs.Install();
  pdata::TaskProgressEntry& optional = Task(kPhone, "Phone", 1);
  AddSubTask(optional, pdata::SubTaskTypeOrder, "", 0);
  // Stays open to the end of this part; being optional, it does not hold up the completion.
  AddSubTask(optional, pdata::SubTaskTypeWait, "", 5).set_isoptional(true);
  const auto first = Address(kPhone, "Phone", "Regular", 1);
  EXPECT_FALSE(HandlersUtils::TryCompleteTask(first, document));
  optional.mutable_subtasks(0)->set_iscompleted(true);
  EXPECT_TRUE(HandlersUtils::TryCompleteTask(first, document));
  EXPECT_FALSE(HandlersUtils::TryCompleteTask(first, document));  // already completed

  // Empty sub-tasks act as alternatives: one of them has to be done, not both, and that comes on
  // top of the required ones. The finished order alone is therefore not enough.
  pdata::TaskProgressEntry& choice = Task(kPhone, "Phone", 2);
  AddSubTask(choice, pdata::SubTaskTypeEmpty, "", 0);
  AddSubTask(choice, pdata::SubTaskTypeEmpty, "", 0);
  AddSubTask(choice, pdata::SubTaskTypeOrder, "", 0).set_iscompleted(true);
  const auto second = Address(kPhone, "Phone", "Regular", 2);
  EXPECT_FALSE(HandlersUtils::TryCompleteTask(second, document));
  choice.mutable_subtasks(1)->set_iscompleted(true);
  EXPECT_TRUE(HandlersUtils::TryCompleteTask(second, document));

  pdata::TaskProgressEntry& open = Task(kPhone, "Phone", 3, false);
  EXPECT_FALSE(HandlersUtils::TryCompleteTask(Address(kPhone, "Phone", "Regular", 3), document));
  EXPECT_FALSE(open.iscompleted());
  EXPECT_FALSE(HandlersUtils::TryCompleteTask(Address(kPhone, "Phone", "Regular", 9), document));
  EXPECT_THROW(HandlersUtils::TryCompleteTask(Address(kPhone, "Phone", "Night", 1), document),
               CoreGame::NullReferenceException);
}

TEST_F(TaskActionsTest, CompletionRewardsCountsAndEndsAfterTheWait) {
  Group("Phone");
  Template("T", 3).mutable_randomlifetime()->set_chargecooldown(600);
  configs.Install();
  pdata::TaskProgressEntry& task = Task(kPhone, "Phone", 1);
  *task.mutable_reward() = RulesTest::TokensReward({{"gold", 7}});
  task.set_waitingaftercompletetasktime(30);
  // Sits in another container and counts completions in the group Phone, so finishing a phone task
  // has to reach it there: 2 becomes 1.
  pdata::TaskProgressEntry& counter = Task(kVisitors, "Visitors", 1);
  pdata::SubTaskProgressEntry& completions =
      AddSubTask(counter, pdata::SubTaskTypeCompleteTasks, "", 2);
  completions.add_entrytypeids("Phone");
  // The group and entry at index 0 exist because Task has been called for Phone above. The cache
  // names the template whose charge time the completion is expected to record.
  document.mutable_phonetasksprogress()
      ->mutable_groupsdata(0)
      ->mutable_groupentries(0)
      ->mutable_tasksprogress()
      ->mutable_cache()
      ->set_templatetypeid("T");
  // Five seconds past the fixture's time, so that times taken at completion differ from kNow.
  At(kNow + 5);

  ASSERT_TRUE(HandlersUtils::TryCompleteTask(Address(kPhone, "Phone", "Regular", 1), document));
  EXPECT_TRUE(task.iscompleted());
  EXPECT_EQ(TokenCount(document, "gold"), 107u);
  EXPECT_EQ(analytics.calls.back(),
            "all earn_virtual_currency currency_name=T:gold category=T:e_complete_task "
            "amount_earned=U:7 amount_remaining=U:107 detail_1=T:Phone detail_2=T:Regular");
  EXPECT_EQ(task.finishtime(), kNow + 5 + 30);  // even though it had no expiry
  EXPECT_EQ(completions.entrycount(), 1);
  EXPECT_EQ(Tasks(document.phonetasksprogress(), "Phone", "Regular").cache().lastchargetime(),
            kNow + 5);
  EXPECT_TRUE(HandlersUtils::IsNeedRefreshGameState());

  // No expiry and no wait: it stays without one.
  pdata::TaskProgressEntry& plain = Task(kPhone, "Phone", 2);
  ASSERT_TRUE(HandlersUtils::TryCompleteTask(Address(kPhone, "Phone", "Regular", 2), document));
  EXPECT_EQ(plain.finishtime(), 0u);
}

// A completion on a clock set back behind the entry's last charge leaves
// the charge where it was: turning the clock back then forward again does
// not bring the next task sooner.
TEST_F(TaskActionsTest, ACompletionOnAClockSetBackLeavesTheLastCharge) {
  Group("Phone");
  Template("T", 3).mutable_randomlifetime()->set_chargecooldown(600);
  configs.Install();
  Task(kPhone, "Phone", 1);
  pdata::TaskTemplateCache& cache = *document.mutable_phonetasksprogress()
                                         ->mutable_groupsdata(0)
                                         ->mutable_groupentries(0)
                                         ->mutable_tasksprogress()
                                         ->mutable_cache();
  cache.set_templatetypeid("T");
  // One hour ahead of the clock the completion runs on. The charge time only moves forward, so the
  // completion must not pull it back to kNow.
  cache.set_lastchargetime(kNow + 3600);
  ASSERT_TRUE(HandlersUtils::TryCompleteTask(Address(kPhone, "Phone", "Regular", 1), document));
  EXPECT_EQ(Tasks(document.phonetasksprogress(), "Phone", "Regular").cache().lastchargetime(),
            kNow + 3600);
}

TEST_F(TaskActionsTest, ATaskWhoseDishesTakeSpicesCountsForTheSpiceSubTasks) {
  Group("Phone");
  // The token group makes the difference: pepper is a spice and rice is not, so only curry counts
  // as a dish with spices.
  configs.Token("pepper", cg::TokenGroupID_Spices);
  configs.Token("rice", cg::TokenGroupID_Ingredient);
  configs.Recipe(1, "curry", {"rice", "pepper"});
  configs.Recipe(2, "plain", {"rice"});
  configs.Install();
  pdata::TaskProgressEntry& counter = Task(kVisitors, "Visitors", 1);
  pdata::SubTaskProgressEntry& spicy =
      AddSubTask(counter, pdata::SubTaskTypeCompleteTasksWithSpices, "", 5);
  for (const char* dish : {"plain", "curry"}) {
    pdata::TaskProgressEntry& task = Task(kPhone, "Phone", dish[0] == 'p' ? 1 : 2);
    pdata::SubTaskProgressEntry& order = AddSubTask(task, pdata::SubTaskTypeOrder, "", 0);
    // The orders are set as done by hand, since completion would be refused with a required
    // sub-task open.
    order.set_iscompleted(true);
    order.mutable_order()->add_ordertasks()->set_resulttokentypeid(dish);
  }
  ASSERT_TRUE(HandlersUtils::TryCompleteTask(Address(kPhone, "Phone", "Regular", 1), document));
  EXPECT_EQ(spicy.entrycount(), 5);
  ASSERT_TRUE(HandlersUtils::TryCompleteTask(Address(kPhone, "Phone", "Regular", 2), document));
  EXPECT_EQ(spicy.entrycount(), 4);
}

TEST_F(TaskActionsTest, SkippingPaysTheTasksSkipPriceAndGrantsNothing) {
  configs.Install();
  // Not accepted, which does not stop a skip, though it would stop a completion.
  pdata::TaskProgressEntry& task = Task(kPhone, "Phone", 1, false);
  *task.mutable_reward() = RulesTest::TokensReward({{"gold", 50}});
  const auto address = Address(kPhone, "Phone", "Regular", 1);
  EXPECT_FALSE(HandlersUtils::TrySkipTask(address, document));  // no skip price

  *task.mutable_skipprice() = PriceOf({{"gold", 10}});
  ASSERT_TRUE(HandlersUtils::TrySkipTask(address, document));
  EXPECT_TRUE(task.iscompleted());
  // Only the price moves the gold, 100 - 10 = 90; the 50 of the reward is not paid out.
  EXPECT_EQ(TokenCount(document, "gold"), 90u);
  EXPECT_EQ(task.finishtime(), 0u);
  EXPECT_TRUE(HandlersUtils::IsNeedRefreshGameState());
  EXPECT_EQ(analytics.calls.back(),
            "all spend_virtual_currency currency_name=T:gold category=T:s_skip_task "
            "amount_spent=U:10 amount_remaining=U:90 detail_1=T:Phone detail_2=T:Regular");
  // The task counts as completed now, so a second skip is refused and the price is not taken
  // twice.
  EXPECT_FALSE(HandlersUtils::TrySkipTask(address, document));
  EXPECT_EQ(TokenCount(document, "gold"), 90u);
  EXPECT_THROW(HandlersUtils::TrySkipTask(Address(kPhone, "Mail", "Regular", 1), document),
               CoreGame::NullReferenceException);
}

TEST_F(TaskActionsTest, RemovingEndsTheTaskNowAndThrowsItsDishesAway) {
  // Kept as a reference so the group can be changed step by step. Install is called again after
  // each change, so that the handlers see the new values.
  cg::TaskSystem_Group& phone = Group("Phone");
  phone.set_isremovetasksallowed(true);
  configs.Install();
  pdata::TaskProgressEntry& task = Task(kPhone, "Phone", 1);
  const auto address = Address(kPhone, "Phone", "Regular", 1);
  EXPECT_FALSE(HandlersUtils::TryRemoveTask(address, document));  // no remove price

  *phone.mutable_removeprice() = PriceOf({{"gold", 4}});
  configs.Install();
  auto* dish = document.mutable_hand()->add_cookingitems();
  dish->mutable_base()->set_taskcontainerid(kPhone);
  dish->mutable_base()->set_grouptypeid("Phone");
  dish->mutable_base()->set_groupentrytypeid("Regular");
  dish->mutable_base()->set_taskinvid(1);
  // Addressed to task 2, so it has to outlast the removal, which clears the hand of dishes for the
  // removed task only.
  document.mutable_hand()->add_cookingitems()->mutable_base()->set_taskinvid(2);
  ASSERT_TRUE(HandlersUtils::TryRemoveTask(address, document));
  // Removal sets the finish time to now and leaves the task in the running list, not completed, so
  // it is ended without counting as done.
  EXPECT_EQ(task.finishtime(), kNow);
  EXPECT_FALSE(task.iscompleted());
  EXPECT_EQ(document.phonetasksprogress()
                .groupsdata(0)
                .groupentries(0)
                .tasksprogress()
                .runningtasks_size(),
            1);
  ASSERT_EQ(document.hand().cookingitems_size(), 1);
  EXPECT_EQ(document.hand().cookingitems(0).base().taskinvid(), 2u);
  // The remove price comes from the group config, not from the task as the skip price does.
  EXPECT_EQ(TokenCount(document, "gold"), 96u);
  EXPECT_TRUE(HandlersUtils::IsNeedRefreshGameState());

  phone.set_isremovetasksallowed(false);
  configs.Install();
  EXPECT_FALSE(HandlersUtils::TryRemoveTask(address, document));
  // A running task in a group without config: here the answer is false, where TryAcceptTask
  // throws.
  Task(kPhone, "Mail", 5);
  EXPECT_FALSE(HandlersUtils::TryRemoveTask(Address(kPhone, "Mail", "Regular", 5), document));
  EXPECT_FALSE(HandlersUtils::TryRemoveTask(Address(kPhone, "Phone", "Night", 1), document));
}

}  // namespace
