/*
 * Drives the completing and skipping of single sub-tasks and follows what that does to the tokens,
 * the dishes in hand, the counting sub-tasks of another task and the analytics calls. Complete and
 * Skip wrap a request around an address in task 4 and pass it with the shared document to
 * HandlersUtils. Refusals show as false, while an unknown kind and some failed lookups throw. A
 * wait has to be started with TryRunWaitSubTask before it can be skipped or completed, and Prepare
 * moves the clock for it.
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
using RulesTest::kNowMs;
using RulesTest::PriceOf;
using RulesTest::TokenCount;
namespace cg = config_game;

using RulesTest::kVisitors;

class SubTasksTest : public RulesTest::TaskRulesFixture {
 protected:
  SubTasksTest() {
    configs.Token("gold");
    configs.Token("a", cg::TokenGroupID_Ingredient);
    configs.Token("b", cg::TokenGroupID_Ingredient);
    configs.Recipe(1, "soup", {"a", "b", "a"}).add_tags("hot");
    configs.Object("oven");
    configs.SimpleToken("vip", 0);
    configs.Install();
    RulesTest::SetToken(document, "gold", 100);

    task = &AddTask(kVisitors, "Visitors", "Regular", 4);
    // A second task whose sub-tasks only count. Each starts at 10 and falls as work is done on
    // task 4, so a test can read the side effects here.
    counters = &AddTask(kVisitors, "Visitors", "Regular", 9);
    for (auto [type, key] : {std::pair{pdata::SubTaskTypeMakeRecipes, "soup"},
                             std::pair{pdata::SubTaskTypeMakeRecipesByTag, "hot"},
                             std::pair{pdata::SubTaskTypeUsingIngridients, "a"},
                             std::pair{pdata::SubTaskTypeCompleteSubTasks, "Visitors"}})
      AddSubTask(*counters, type, key, 10);
  }

  // One portion of soup: each served dish pays its 5 gold, and the tips of 3 follow only with the
  // dish that finishes the order.
  pdata::SubTaskProgressEntry& Order(uint32_t requiredCount) {
    pdata::SubTaskProgressEntry& sub = AddSubTask(*task, pdata::SubTaskTypeOrder, "", 0);
    pdata::OrderTask* portion = sub.mutable_order()->add_ordertasks();
    portion->set_resulttokentypeid("soup");
    portion->set_requiredcount(requiredCount);
    *portion->mutable_rewardforrecipe() = RulesTest::TokensReward({{"gold", 5}});
    *sub.mutable_order()->mutable_tips() = RulesTest::TokensReward({{"gold", 3}});
    return sub;
  }

  tavrel::BaseTaskRequest Address(uint32_t subTask, uint32_t portion = 0) const {
    tavrel::BaseTaskRequest base;
    base.set_taskcontainerid(kVisitors);
    base.set_taskinvid(4);
    base.set_subtaskinvid(subTask);
    base.set_ordersubtaskid(portion);
    base.set_grouptypeid("Visitors");
    base.set_groupentrytypeid("Regular");
    return base;
  }

  // Puts a dish in the hand with the full address copied over, since serving matches a dish to its
  // portion by address. It counts as done when finishTime is not later than the current second.
  void Cook(const tavrel::BaseTaskRequest& base, uint32_t finishTime) {
    pdata::CookingItem* dish = document.mutable_hand()->add_cookingitems();
    pdata::BaseTask* b = dish->mutable_base();
    b->set_taskcontainerid(base.taskcontainerid());
    b->set_taskinvid(base.taskinvid());
    b->set_subtaskinvid(base.subtaskinvid());
    b->set_ordersubtaskid(base.ordersubtaskid());
    b->set_grouptypeid(base.grouptypeid());
    b->set_groupentrytypeid(base.groupentrytypeid());
    dish->set_finishtime(finishTime);
  }

  bool Complete(uint32_t subTask, bool force = false) {
    tavrel::CompleteSubTaskRequest request;
    *request.mutable_base() = Address(subTask);
    request.set_force(force);
    return HandlersUtils::TrySatisfySubTask(request, document);
  }

  bool Skip(uint32_t subTask, int64_t milliseconds) {
    tavrel::SkipSubTaskRequest request;
    *request.mutable_base() = Address(subTask);
    request.set_milliseconds(milliseconds);
    return HandlersUtils::TrySkipSubTask(request, document);
  }

  int64_t Counter(int i) const { return counters->subtasks(i).entrycount(); }

  // Both point into the document. Protobuf keeps the elements of a repeated message field in place
  // while the field grows, so adding sub-tasks leaves them valid.
  pdata::TaskProgressEntry* task = nullptr;
  pdata::TaskProgressEntry* counters = nullptr;
};

TEST_F(SubTasksTest, EachServedDishAdvancesThePortionAndTheLastOneSettlesTheOrder) {
  pdata::SubTaskProgressEntry& order = Order(2);
  *order.mutable_reward() = RulesTest::TokensReward({{"gold", 20}});
  Cook(Address(0), kNow);
  // Finished earlier but added later. The dish found first in the hand is served, not the one that
  // was done first.
  Cook(Address(0), kNow - 1);

  ASSERT_TRUE(Complete(0));
  EXPECT_EQ(order.order().ordertasks(0).progressvalue(), 1u);
  EXPECT_FALSE(order.order().ordertasks(0).issatisfied());
  EXPECT_FALSE(order.iscompleted());
  EXPECT_EQ(TokenCount(document, "gold"), 105u);  // the dish's reward only
  EXPECT_EQ(document.hand().cookingitems_size(), 1);
  EXPECT_EQ(document.hand().cookingitems(0).finishtime(), kNow - 1);  // the first done one went
  EXPECT_EQ(Counter(0), 9);                                           // MakeRecipes soup
  EXPECT_EQ(Counter(1), 9);                                           // by tag hot
  EXPECT_EQ(Counter(2), 8);                                           // "a" twice
  // Already counted although the order is still open: this counter drops with each served portion,
  // to 8 after the second.
  EXPECT_EQ(Counter(3), 9);                                           // CompleteSubTasks

  ASSERT_TRUE(Complete(0));
  EXPECT_TRUE(order.order().ordertasks(0).issatisfied());
  EXPECT_TRUE(order.order().issatisfied());
  EXPECT_TRUE(order.iscompleted());
  EXPECT_EQ(TokenCount(document, "gold"), 105u + 3 + 5 + 20);  // tips, dish, sub-task
  // The last three calls belong to the second serving and fix the order of the payments: tips,
  // then the dish, then the sub-task's own reward.
  const std::vector<std::string> categories = {analytics.calls[analytics.calls.size() - 3],
                                               analytics.calls[analytics.calls.size() - 2],
                                               analytics.calls.back()};
  EXPECT_NE(categories[0].find("category=T:e_tips"), std::string::npos);
  EXPECT_NE(categories[1].find("category=T:e_complete_order_portion"), std::string::npos);
  EXPECT_NE(categories[1].find("detail_3=T:soup"), std::string::npos);
  EXPECT_NE(categories[2].find("category=T:e_complete_sub_task"), std::string::npos);
  EXPECT_NE(categories[2].find("detail_3=T:Order"), std::string::npos);
  EXPECT_EQ(Counter(3), 8);

  EXPECT_FALSE(Complete(0));  // nothing more to serve
}

TEST_F(SubTasksTest, OnlyACookedDishForThisVeryPortionServesUnlessForced) {
  pdata::SubTaskProgressEntry& order = Order(2);
  // A second portion of the same dish, so the recipe alone cannot tell which portion a cooked dish
  // is for.
  order.mutable_order()->add_ordertasks()->set_resulttokentypeid("soup");
  Cook(Address(0), kNow + 1);  // not done yet
  Cook(Address(0, 1), kNow);   // done, but for the other portion
  EXPECT_FALSE(Complete(0));
  EXPECT_EQ(order.order().ordertasks(0).progressvalue(), 0u);

  ASSERT_TRUE(Complete(0, true));
  EXPECT_EQ(order.order().ordertasks(0).progressvalue(), 1u);
  EXPECT_EQ(document.hand().cookingitems_size(), 2);  // forced: no dish taken

  document.clear_hand();
  EXPECT_FALSE(Complete(0, true));  // no hand at all
}

TEST_F(SubTasksTest, AddressesOutsideTheTaskAndTasksNotOpenAreRefused) {
  Order(1);
  EXPECT_FALSE(Complete(1));  // SubTaskInvID equal to the count
  task->set_isaccepted(false);
  // Force waives the conditions of the sub-task, not the state of its task, which must be accepted
  // and not yet completed.
  EXPECT_FALSE(Complete(0, true));
  task->set_isaccepted(true);
  task->set_iscompleted(true);
  EXPECT_FALSE(Complete(0, true));

  tavrel::CompleteSubTaskRequest other;
  *other.mutable_base() = Address(0);
  other.mutable_base()->set_groupentrytypeid("Night");
  // A group entry that the document lacks is an exception, unlike the position past the end above,
  // which is a plain refusal.
  EXPECT_THROW(HandlersUtils::TrySatisfySubTask(other, document), CoreGame::NullReferenceException);
}

TEST_F(SubTasksTest, AWaitCompletesAtItsEndAndSkipsForTheTimeLeft) {
  pdata::SubTaskProgressEntry& wait = AddSubTask(*task, pdata::SubTaskTypeWait, "", 0);
  // Before the start this is the length, ten minutes in milliseconds. Starting the wait adds the
  // current time, so from then on the same field holds the end.
  wait.set_entrycount(600'000);
  *wait.mutable_subtaskskipprice() = PriceOf({{"gold", 8}});
  EXPECT_FALSE(Skip(0, 100));  // not started
  EXPECT_FALSE(Complete(0));
  ASSERT_TRUE(HandlersUtils::TryRunWaitSubTask(*task));
  EXPECT_EQ(wait.entrycount(), kNowMs + 600'000);

  // The end is inclusive: one millisecond before it the wait is refused, at the exact end it
  // completes.
  Prepare(kNowMs + 599'999, true, 1);
  EXPECT_FALSE(Complete(0));
  Prepare(kNowMs + 600'000, true, 1);
  EXPECT_TRUE(Complete(0));
  EXPECT_TRUE(wait.iscompleted());
}

TEST_F(SubTasksTest, AWaitsSkipPriceIsScaledToTheRemainingTime) {
  // Cost is 8 gold times the remaining time over the full 600'000 ms. 150'000 is a quarter, so 2;
  // 900'000 gives 12, as the price is not capped at 8; 1, 0 and -20 all come to the minimum of 1.
  const struct {
    int64_t remainingMs;
    uint32_t cost;
  } cases[] = {{150'000, 2}, {1, 1}, {0, 1}, {-20, 1}, {900'000, 12}};
  for (const auto& c : cases) {
    // Each case needs an unstarted wait in an open task, as the skip before it has completed the
    // old one.
    task->clear_subtasks();
    task->set_iscompleted(false);
    pdata::SubTaskProgressEntry& wait = AddSubTask(*task, pdata::SubTaskTypeWait, "", 0);
    wait.set_entrycount(600'000);
    *wait.mutable_subtaskskipprice() = PriceOf({{"gold", 8}});
    ASSERT_TRUE(HandlersUtils::TryRunWaitSubTask(*task));
    RulesTest::SetToken(document, "gold", 100);
    ASSERT_TRUE(Skip(0, c.remainingMs)) << c.remainingMs;
    EXPECT_EQ(TokenCount(document, "gold"), 100 - c.cost) << c.remainingMs;
    EXPECT_TRUE(wait.iscompleted());
  }
  EXPECT_NE(analytics.calls.back().find("category=T:s_skip_sub_task"), std::string::npos);
  EXPECT_NE(analytics.calls.back().find("detail_3=T:Wait"), std::string::npos);
}

TEST_F(SubTasksTest, AGatedSkipPriceIsFreeWhileItsTokensAreNotSet) {
  pdata::SubTaskProgressEntry& wait = AddSubTask(*task, pdata::SubTaskTypeWait, "", 0);
  wait.set_entrycount(600'000);
  *wait.mutable_subtaskskipprice() = PriceOf({{"gold", 800}});
  // The price counts only while vip is held, and its bit is not set here. Scaled to 590'000 ms the
  // 800 would still be about 787, more than the 100 gold in the document, so the skip passes just
  // because it is free.
  wait.mutable_subtaskskipprice()->add_ispricenonzerorequredsimpletokens("vip");
  *wait.mutable_reward() = RulesTest::TokensReward({{"gold", 1}});
  ASSERT_TRUE(HandlersUtils::TryRunWaitSubTask(*task));
  ASSERT_TRUE(Skip(0, 590'000));
  EXPECT_EQ(TokenCount(document, "gold"), 100u);  // free, and no reward either
  EXPECT_EQ(Counter(3), 9);                       // still counts as a completed sub-task
}

TEST_F(SubTasksTest, AWaitOfNoLengthCannotBeScaledAndFailsTheRequest) {
  // With a length of 0 the start and the end coincide after the run, which leaves nothing to
  // divide the remaining time by.
  pdata::SubTaskProgressEntry& wait = AddSubTask(*task, pdata::SubTaskTypeWait, "", 0);
  *wait.mutable_subtaskskipprice() = PriceOf({{"gold", 8}});
  ASSERT_TRUE(HandlersUtils::TryRunWaitSubTask(*task));
  EXPECT_THROW(Skip(0, 10), CoreGame::ArgumentOutOfRangeException);
}

TEST_F(SubTasksTest, KindsCheckTheirConditionsAndForceSkipsThem) {
  AddSubTask(*task, pdata::SubTaskTypeMakeRecipes, "soup", 1);                          // 0
  AddSubTask(*task, pdata::SubTaskTypeHasResources, "gold", 150);                       // 1
  AddSubTask(*task, pdata::SubTaskTypeHasEnvObjects, "oven", 2);                        // 2
  AddSubTask(*task, pdata::SubTaskTypeSpendResources, "gold", 30);                      // 3
  AddSubTask(*task, pdata::SubTaskTypeHasSimpleTokens, "", 0).add_entrytypeids("vip");  // 4
  AddSubTask(*task, pdata::SubTaskTypeGetAccountLevel, "", 2);                          // 5
  AddSubTask(*task, pdata::SubTaskTypeHasResources, "gems", 1);                         // 6
  // For this kind entrycount is what is still to be placed, here 1 of the 2 asked for, so the
  // single oven added below is enough.
  task->mutable_subtasks(2)->set_entrycount(1);  // one more to place

  EXPECT_FALSE(Complete(0));
  task->mutable_subtasks(0)->set_entrycount(0);
  EXPECT_TRUE(Complete(0));
  EXPECT_FALSE(Complete(1));
  RulesTest::SetToken(document, "gold", 150);
  EXPECT_TRUE(Complete(1));
  EXPECT_EQ(TokenCount(document, "gold"), 150u);  // holding is not paying
  document.mutable_environments()->add_placedobjects()->set_envobjtypeid("oven");
  EXPECT_TRUE(Complete(2));  // against what is still to do, not what was asked
  // Spending takes the 30 from the 150 held, where the holding check before it took nothing.
  EXPECT_TRUE(Complete(3));
  EXPECT_EQ(TokenCount(document, "gold"), 120u);
  EXPECT_FALSE(Complete(4));
  SetSimpleTokenBits({0});
  EXPECT_TRUE(Complete(4));
  EXPECT_THROW(Complete(5), CoreGame::NullReferenceException);  // no Stats to read
  EXPECT_TRUE(Complete(5, true));
  EXPECT_THROW(Complete(6), CoreGame::NullReferenceException);  // no such token held
}

TEST_F(SubTasksTest, AnUnknownKindIsNotSupported) {
  AddSubTask(*task, static_cast<pdata::SubTaskType>(23), "", 0);
  // Thrown even with force: that flag waives conditions, but the kind itself still has to be a
  // supported one.
  EXPECT_THROW(Complete(0, true), CoreGame::NotSupportedException);
}

TEST_F(SubTasksTest, AnAutoCompletingTaskCompletesWithItsLastSubTaskAndStartsALoneWait) {
  task->set_istaskautocomplete(true);
  AddSubTask(*task, pdata::SubTaskTypeEmpty, "", 0);
  // The open Empty sub-task does not keep the wait from counting as the last one left, so
  // completing BuyLot starts it.
  pdata::SubTaskProgressEntry& wait = AddSubTask(*task, pdata::SubTaskTypeWait, "", 0);
  wait.set_entrycount(1000);
  AddSubTask(*task, pdata::SubTaskTypeBuyLot, "", 0);
  *task->mutable_reward() = RulesTest::TokensReward({{"gold", 9}});

  ASSERT_TRUE(Complete(2));
  EXPECT_EQ(wait.startentrycount(), kNowMs);  // the wait is all that is left open
  EXPECT_FALSE(task->iscompleted());
  Prepare(kNowMs + 1000, true, 1);
  ASSERT_TRUE(Complete(1));
  EXPECT_FALSE(task->iscompleted());  // no Empty alternative done yet
  ASSERT_TRUE(Complete(0));
  // No separate completion request is sent: the last sub-task closes the task and pays its 9 gold,
  // 100 + 9 = 109.
  EXPECT_TRUE(task->iscompleted());
  EXPECT_EQ(TokenCount(document, "gold"), 109u);
}

}  // namespace
