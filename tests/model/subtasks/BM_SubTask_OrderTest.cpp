/*
 * Checks orders, the sub tasks made of dish portions: rewards, cooking progress, stepping between
 * portions, serving dishes and the debug text. The fixture's constructor sets up dishes, recipes
 * and their worth in gold, then creates the model. OrderEntry puts one order into the document and
 * must come first, because OrderInDoc edits that same entry. Dishes being cooked are added by Cook
 * to the hand, apart from the order, and are linked to a portion through the task id, the group
 * names and the portion index. Serving goes through TrySatisfy, which sends requests one at a time
 * and answers through a callback.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_OrderPortion.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "tests/model/support/ModelFixture.h"

namespace {

using GameModels::BM_SubTask_Order;
using GameModels::BM_SubTask_OrderPortion;
using ModelTest::kNow;

class OrderTest : public ModelTest::ModelFixture {
 protected:
  OrderTest() {
    for (const char* dish : {"pizza", "soup", "cake"}) {
      configs.AddToken(dish, config_game::TokenGroupID_Product);
      configs.tokensView.emplace_back(dish, client_view_data::ViewData_Token());
    }
    configs.AddToken("dough", config_game::TokenGroupID_Ingredient);
    configs.tokensView.emplace_back("gold", client_view_data::ViewData_Token());
    // One counter numbers recipes and exchanges alike: pizza, soup and cake are recipes 1, 2 and
    // 3, and the exchanges go on from 4. The tests pass 1 for pizza and 2 for soup.
    uint32_t id = 1;
    for (const char* dish : {"pizza", "soup", "cake"}) {
      config_game::RecipeType& recipe = configs.recipes.emplace_back();
      recipe.set_recipetypeid(id++);
      recipe.set_resulttokentypeid(dish);
      recipe.add_tokentypeids("dough");
    }
    // Each pizza is worth 5 gold, each soup 3.
    for (auto [dish, gold] : {std::pair<const char*, uint32_t>{"pizza", 5}, {"soup", 3}}) {
      config_game::ExchangeType& worth = configs.exchanges.emplace_back();
      worth.set_exchangetypeid(id++);
      worth.set_paytokentypeid(dish);
      // One dish is paid for the given amount of gold, so a portion's reward is the amount times
      // the required count. Cake has no exchange here.
      worth.set_paytokencount(1);
      worth.set_resulttokentypeid("gold");
      worth.set_resulttokencount(gold);
    }
    Load();
    CreateModel();
  }

  // Visitor task 5 with one order: `dishes` as (dish, required count).
  pdata::SubTaskProgressEntry& OrderEntry(std::vector<std::pair<std::string, uint32_t>> dishes) {
    pdata::TaskProgressEntry& task =
        ModelTest::AddTask(*doc.mutable_visitortasksprogress(), "Visitors", "Regular", 5);
    task.set_isaccepted(true);
    pdata::SubTaskProgressEntry* order = task.add_subtasks();
    order->set_tasktype(pdata::SubTaskTypeOrder);
    for (const auto& [dish, count] : dishes) {
      pdata::OrderTask* portion = order->mutable_order()->add_ordertasks();
      portion->set_resulttokentypeid(dish);
      portion->set_requiredcount(count);
    }
    // The reference points into the fixture's document; changes made through it reach the model at
    // the next pass.
    return *order;
  }
  pdata::SubTaskProgressEntry& OrderInDoc() {
    return *doc.mutable_visitortasksprogress()
                ->mutable_groupsdata(0)
                ->mutable_groupentries(0)
                ->mutable_tasksprogress()
                ->mutable_runningtasks(0)
                ->mutable_subtasks(0);
  }
  // Puts one pizza into the hand for the given portion of task 5. The id should differ from call
  // to call, since it identifies the cooking item.
  pdata::CookingItem& Cook(uint32_t id, uint32_t portion) {
    pdata::CookingItem* item = doc.mutable_hand()->add_cookingitems();
    item->set_id(id);
    // Task id, group and entry have to match those used by OrderEntry, or the dish would belong to
    // some other order.
    item->mutable_base()->set_taskinvid(5);
    item->mutable_base()->set_ordersubtaskid(portion);
    item->mutable_base()->set_grouptypeid("Visitors");
    item->mutable_base()->set_groupentrytypeid("Regular");
    item->set_recipetypeid(1);
    // Started 10 seconds ago and done in 50, so the dish is still cooking during the test.
    item->set_starttime(kNow - 10);
    item->set_finishtime(kNow + 50);
    return *item;
  }
  GameModels::Base::Tasks::BM_Task& Task() {
    return *Root().Tasks().FindTasksEntry("Visitors", "Regular").EntryTasks().Elements().at(0);
  }
  // Looks the order up again at each call; at() throws if the task has none.
  BM_SubTask_Order& Order() { return *Task().TryFindSubTasks<BM_SubTask_Order>(false).at(0); }
  BM_SubTask_OrderPortion& Portion(size_t i) { return *Order().OrderPortions().Elements().at(i); }

  pdata::PDataGameBase doc;
  // Callbacks are tied to this storage and capture locals of the test by reference, so each
  // request that carries one is answered before the test body ends.
  CoreGame::WeakCallbacksStorage listener;
};

TEST_F(OrderTest, PortionsAndTheirRewards) {
  OrderEntry({{"pizza", 2}, {"soup", 1}});
  // The tips are set before the first pass, so the order is built with them.
  auto* tips = OrderInDoc().mutable_order()->mutable_tips()->add_tokens();
  tips->set_tokentypeid("gold");
  tips->set_count(4);
  ApplyAndFlush(doc);
  ASSERT_EQ(Order().OrderPortions().Elements().size(), 2u);
  EXPECT_EQ(Portion(0).ProgressMaxNow(), 2u);
  EXPECT_EQ(Portion(1).ProgressMaxNow(), 1u);
  EXPECT_EQ(Portion(0).PortionIndex(), 0u);
  EXPECT_EQ(Portion(1).PortionIndex(), 1u);
  ASSERT_EQ(Portion(0).RewardList().RewardsTokens().size(), 1u);
  EXPECT_EQ(Portion(0).RewardList().RewardsTokens()[0]->ItemTypeId(), "gold");
  // Two pizzas at 5 gold each.
  EXPECT_EQ(Portion(0).RewardList().RewardsTokens()[0]->Count(), 10);
  EXPECT_EQ(Portion(0).RewardList().RewardsTokens()[0]->MaxCount(), 10);
  ASSERT_EQ(Order().PortionsRewardList().RewardsTokens().size(), 1u);
  // 10 for the pizzas and 3 for the soup, merged into one gold entry. The 4 gold of tips are kept
  // out of this sum and have a list of their own.
  EXPECT_EQ(Order().PortionsRewardList().RewardsTokens()[0]->Count(), 13);
  ASSERT_EQ(Order().TipsRewardList().RewardsTokens().size(), 1u);
  EXPECT_EQ(Order().TipsRewardList().RewardsTokens()[0]->Count(), 4);
  EXPECT_TRUE(Order().IsReal());
  // Nothing has been served yet: both portions still have a progress of 0.
  EXPECT_FALSE(Order().IsReadyForCompleteNow());
  EXPECT_EQ(Task().SubTasksProgress().Elements().size(), 2u);  // the portions show
}

TEST_F(OrderTest, DishesInTheHandCountTowardsCooked) {
  OrderEntry({{"pizza", 2}});
  ApplyAndFlush(doc);
  EXPECT_TRUE(Portion(0).IsNotCompletelyCooked());
  Cook(1, 0);
  // The order entry itself has not changed; the new dish in the hand alone has to move the
  // portion's count.
  ApplyAndFlush(doc);
  EXPECT_EQ(Portion(0).InCookingValueNow(), 1u);
  EXPECT_TRUE(Portion(0).IsNotCompletelyCooked());
  Cook(2, 0);
  ApplyAndFlush(doc);
  EXPECT_EQ(Portion(0).InCookingValueNow(), 2u);
  // Two dishes are on their way for two required, so no more need cooking. That differs from
  // completed, which waits for the dishes to be served.
  EXPECT_FALSE(Portion(0).IsNotCompletelyCooked());
  EXPECT_FALSE(Portion(0).IsCompletedNow());
}

TEST_F(OrderTest, ProgressTexts) {
  OrderEntry({{"pizza", 3}});
  // One pizza is served and one is cooking out of three. With the argument true both count, giving
  // 2 of 3 with 1 remaining; without it only the served one does, giving 1 of 3.
  OrderInDoc().mutable_order()->mutable_ordertasks(0)->set_progressvalue(1);
  Cook(1, 0);
  ApplyAndFlush(doc);
  EXPECT_EQ(Portion(0).GetUiProgress(true), "2/3");
  EXPECT_EQ(Portion(0).GetUiProgress(), "1/3");
  EXPECT_EQ(Portion(0).GetUiRemainingProgressValue(true), "1");
  EXPECT_FLOAT_EQ(Portion(0).GetUiProgressPercent(true), 2.0f / 3.0f);

  // The dish is still in the hand, so served plus cooking would be 3 + 1 = 4. The value stops at
  // the required 3, and the remaining count stops at 0 rather than wrapping below it.
  OrderInDoc().mutable_order()->mutable_ordertasks(0)->set_progressvalue(3);
  ApplyAndFlush(doc);
  EXPECT_TRUE(Portion(0).IsCompletedNow());
  EXPECT_EQ(Portion(0).GetUiProgressValue(true), "3");
  EXPECT_EQ(Portion(0).GetUiRemainingProgressValue(true), "0");
  EXPECT_FLOAT_EQ(Portion(0).GetUiProgressPercent(), 1.0f);
}

TEST_F(OrderTest, APortionWithNothingRequiredShowsNoProgressNotNaN) {
  OrderEntry({{"pizza", 2}});
  ApplyAndFlush(doc);
  // Reset is called directly here, without a pass, to reach the state of 0 required.
  Portion(0).Reset();  // ProgressMax 0, as the pass leaves a portion the order no longer lists
  EXPECT_EQ(Portion(0).ProgressMaxNow(), 0u);
  // 0 of 0 must not count as completed, although the progress does equal the maximum.
  EXPECT_FALSE(Portion(0).IsCompletedNow());
  EXPECT_EQ(Portion(0).GetUiProgressPercent(true), 0.0f);
}

TEST_F(OrderTest, SteppingThroughPortions) {
  OrderEntry({{"pizza", 1}, {"soup", 1}, {"cake", 1}});
  ApplyAndFlush(doc);
  BM_SubTask_Order& order = Order();
  // With true the search stops at the end of the list; with false it goes round, so the step after
  // portion 2 is portion 0, and the step before portion 0 is portion 2.
  EXPECT_EQ(order.TryFindAnyNotCompletelyCookedPortion_Next(&Portion(2), true), nullptr);
  EXPECT_EQ(order.TryFindAnyNotCompletelyCookedPortion_Next(&Portion(2), false), &Portion(0));
  EXPECT_EQ(order.TryFindAnyNotCompletelyCookedPortion_Prev(&Portion(0), true), nullptr);
  EXPECT_EQ(order.TryFindAnyNotCompletelyCookedPortion_Prev(&Portion(0), false), &Portion(2));
  // Without a starting portion the search begins at the near end for its direction: the first
  // portion for Next, the last for Prev.
  EXPECT_EQ(order.TryFindAnyNotCompletelyCookedPortion_Next(nullptr, true), &Portion(0));
  EXPECT_EQ(order.TryFindAnyNotCompletelyCookedPortion_Prev(nullptr, true), &Portion(2));
  EXPECT_EQ(order.TryFindActiveOrderTaskWithResult("soup"), &Portion(1));
  // The first argument is the group's type id, so another group's name finds nothing even though
  // the portions are open.
  EXPECT_EQ(order.TryFindActiveOrderTask("Visitors", false), &Portion(0));
  EXPECT_EQ(order.TryFindActiveOrderTask("Idlers", false), nullptr);
  // All three recipes use dough; the first portion in order wins.
  EXPECT_EQ(order.TryFindActiveOrderTaskWithIngredient("dough"), &Portion(0));
  EXPECT_TRUE(order.HasAnyOtherNotCompletlyCookedPortions(&Portion(0)));

  // The whole order is marked completed while its portions still have nothing served, so the
  // searches have to look at the order's state as well as at the portions.
  OrderInDoc().set_iscompleted(true);
  ApplyAndFlush(doc);
  EXPECT_EQ(order.TryFindAnyNotCompletelyCookedPortion_Next(nullptr, false), nullptr);
  EXPECT_EQ(order.TryFindActiveOrderTaskWithResult("soup"), nullptr);
  EXPECT_FALSE(order.HasAnyOtherNotCompletlyCookedPortions(&Portion(0)));
}

// Portions are never created or removed after the order is built: a surplus
// portion stays, reset by the pass like any element the document lost.
TEST_F(OrderTest, FewerOrderTasksKeepTheSurplusPortionsReset) {
  OrderEntry({{"pizza", 2}, {"soup", 1}});
  ApplyAndFlush(doc);
  OrderInDoc().mutable_order()->mutable_ordertasks(0)->set_progressvalue(1);
  // Drops the soup from the document while the progress of the pizza changes, so one pass has to
  // update the first portion and reset the second.
  OrderInDoc().mutable_order()->mutable_ordertasks()->RemoveLast();
  ApplyAndFlush(doc);
  ASSERT_EQ(Order().OrderPortions().Elements().size(), 2u);
  EXPECT_EQ(Portion(0).ProgressValueNow(), 1u);
  EXPECT_EQ(Portion(1).ProgressMaxNow(), 0u);
  // The reset clears the amounts but not the dish, so the portion still says "soup". With 0
  // required it also isn't waiting for any cooking.
  EXPECT_EQ(Portion(1).EntryTypeId(), "soup");
  EXPECT_FALSE(Portion(1).IsNotCompletelyCooked());
  // The document now lists three order tasks for two portions. Portions are matched by position:
  // the second takes the 9 and the third task gets no portion.
  OrderInDoc().mutable_order()->add_ordertasks()->set_requiredcount(9);
  OrderInDoc().mutable_order()->add_ordertasks()->set_requiredcount(9);
  ApplyAndFlush(doc);
  EXPECT_EQ(Order().OrderPortions().Elements().size(), 2u);
  EXPECT_EQ(Portion(1).ProgressMaxNow(), 9u);
}

TEST_F(OrderTest, ASecondDishServedWhileTheFirstIsPendingWaitsForItsOwnRequest) {
  OrderEntry({{"pizza", 2}, {"soup", 1}});
  ApplyAndFlush(doc);
  BM_SubTask_Order& order = Order();
  std::vector<uint32_t> satisfied;
  std::vector<std::string> answers;
  // Reports the recipe only once the server has accepted the dish, so it stays silent when a dish
  // is merely handed over.
  order.OnRecipeSatisfy().AddListener(listener,
                                      [&](uint32_t recipe) { satisfied.push_back(recipe); });
  order.TrySatisfy(Portion(0), 1, CoreGame::WeakDelegate<bool>(listener, [&](bool ok) {
                     answers.push_back(std::string("pizza ") + (ok ? "ok" : "refused"));
                   }));
  // Called while the pizza's request is open. The soup must neither share that request nor get its
  // answer, so it is held back with its own callback.
  order.TrySatisfy(Portion(1), 2, CoreGame::WeakDelegate<bool>(listener, [&](bool ok) {
                     answers.push_back(std::string("soup ") + (ok ? "ok" : "refused"));
                   }));
  auto first = PopRequest();
  const auto* pizza = As<tavrel::CompleteSubTaskRequest>(first);
  ASSERT_NE(pizza, nullptr);
  EXPECT_EQ(pizza->base().subtaskinvid(), 0u);
  EXPECT_EQ(pizza->base().ordersubtaskid(), 0u);
  EXPECT_EQ(PopRequest(), nullptr);  // the soup waits behind the pizza

  // The answer does two things in turn: it calls the pizza's callback alone, and it lets the
  // waiting soup go out as a new request.
  first->Complete(200, nullptr);
  EXPECT_EQ(answers, std::vector<std::string>{"pizza ok"});
  EXPECT_EQ(satisfied, std::vector<uint32_t>{1});
  auto second = PopRequest();
  const auto* soup = As<tavrel::CompleteSubTaskRequest>(second);
  ASSERT_NE(soup, nullptr);  // its own request carries the soup
  EXPECT_EQ(soup->base().ordersubtaskid(), 1u);
  // A refusal reaches the soup's callback as false and adds nothing to the satisfied recipes.
  second->Complete(400, nullptr);
  EXPECT_EQ(answers, (std::vector<std::string>{"pizza ok", "soup refused"}));
  EXPECT_EQ(satisfied, std::vector<uint32_t>{1});  // only what the rules accepted

  // The order is free again after a refusal.
  order.TrySatisfy(Portion(1), 2, std::nullopt);
  ASSERT_NE(As<tavrel::CompleteSubTaskRequest>(PopRequest()), nullptr);
}

TEST_F(OrderTest, APortionOfAnotherOrderSendsTheIndexNoOrderHas) {
  OrderEntry({{"pizza", 1}});
  ApplyAndFlush(doc);
  // Built by hand for the same task but never added to the order's portions, so the order can't
  // find an index for it. The test owns it and therefore disposes of it itself at the end.
  BM_SubTask_OrderPortion stranger(9, false, 0, "pizza", config_game::Reward(), Task());
  std::vector<bool> answers;
  Order().TrySatisfy(
      stranger, 1, CoreGame::WeakDelegate<bool>(listener, [&](bool ok) { answers.push_back(ok); }));
  auto request = PopRequest();
  ASSERT_NE(As<tavrel::CompleteSubTaskRequest>(request), nullptr);
  // The largest 32-bit unsigned value, which is -1 converted to uint32_t. The request is still
  // sent, and it is the server's refusal that brings the false answer.
  EXPECT_EQ(As<tavrel::CompleteSubTaskRequest>(request)->base().ordersubtaskid(), 4294967295u);
  request->Complete(400, nullptr);
  EXPECT_EQ(answers, std::vector<bool>{false});
  stranger.Dispose();
}

TEST_F(OrderTest, DebugInfo) {
  pdata::SubTaskProgressEntry& order = OrderEntry({{"pizza", 1}});
  (void)order;
  auto* task = doc.mutable_visitortasksprogress()
                   ->mutable_groupsdata(0)
                   ->mutable_groupentries(0)
                   ->mutable_tasksprogress()
                   ->mutable_runningtasks(0);
  task->set_starttime(kNow);
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds, which the text shows as 01:02:05. The three
  // parts all differ, so a mix-up of hours, minutes and seconds would show.
  task->set_finishtime(kNow + 3725);
  task->set_uniqueid("u-1");
  ApplyAndFlush(doc);
  EXPECT_EQ(Order().GetDebugInfo(), "01:02:05\nStart: " + std::to_string(kNow) +
                                        "\nFinish: " + std::to_string(kNow + 3725) +
                                        "\nUniqueId: u-1\nGroup.Entry: Visitors.Regular");
}

}  // namespace
