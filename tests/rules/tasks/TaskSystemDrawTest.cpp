/*
 * Checks the random choices and sums behind task generation: the weighted draw, the merging of
 * further entries into a task, the choice of order types and the tips of an order. Draws take
 * scripted rolls, so a test runs through every roll of a small range and counts which entry each
 * one hits. The exclusive maximum of the last draw shows which weights were summed, and the call
 * count shows whether a draw happened at all. Merging builds on the weighted draw but leaves out
 * used positions while unused ones remain.
 */
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pdata/orders.pb.h"

#include "core/Exceptions.h"
#include "rules/tasks/TaskSystemOrders.h"
#include "rules/tasks/TaskSystemWeightedDraw.h"
#include "schemas/config_rules/TaskSystemGroups.h"
#include "schemas/config_rules/TaskSystemNarrative.h"
#include "schemas/config_rules/TaskSystemSubTaskKind.h"
#include "tests/support/ScriptedRandom.h"

namespace {

using namespace config_game;
using TestSupport::ScriptedRandom;

// Each sub-task is an empty one, because the draw tests care about how many an entry has and not
// about their kind.
TasksEntry Entry(uint32_t weight, int subTasks, bool withReward = false) {
  TasksEntry e;
  e.set_balancevalue(weight);
  for (int i = 0; i < subTasks; ++i)
    e.add_subtasks()->mutable_empty();
  if (withReward)
    e.mutable_reward()->add_tokens()->set_tokentypeid("gold");
  return e;
}

google::protobuf::RepeatedPtrField<TasksEntry> List(std::initializer_list<TasksEntry> entries) {
  google::protobuf::RepeatedPtrField<TasksEntry> list;
  for (const auto& e : entries)
    *list.Add() = e;
  return list;
}

// ---- weighted draw ---------------------------------------------------------

TEST(TaskSystemDraw, EveryRollMapsToTheEntryWhoseRunningTotalExceedsIt) {
  // The running totals are 1, 1 and 4. Roll 0 is below the first, and rolls 1 to 3 are first
  // exceeded at index 2, so the entry of weight 0 can't be hit.
  const std::vector<uint32_t> weights = {1, 0, 3};
  std::map<std::size_t, int> hits;
  for (int64_t r = 0; r < 4; ++r) {
    ScriptedRandom random{r};
    hits[*ConfigRules::WeightedDraw(weights, random)]++;
    EXPECT_EQ(random.LastMaxExclusive(), 4);
  }
  // A quarter, never, three quarters.
  EXPECT_EQ(hits[0], 1);
  // count() is used because indexing would insert the missing key.
  EXPECT_EQ(hits.count(1), 0u);
  EXPECT_EQ(hits[2], 3);
}

TEST(TaskSystemDraw, NoWeightYieldsNoEntryAndDrawsNothing) {
  // No rolls are scripted, since a total of 0 leaves no range to draw from.
  ScriptedRandom random;
  EXPECT_FALSE(ConfigRules::WeightedDraw(std::vector<uint32_t>{0, 0}, random));
  EXPECT_FALSE(ConfigRules::WeightedDraw(std::vector<uint32_t>{}, random));
  EXPECT_EQ(random.Calls(), 0);
}

TEST(TaskSystemDraw, WeightsSumInSixtyFourBits) {
  const std::vector<uint32_t> weights = {0xFFFFFFFFu, 0xFFFFFFFFu};
  // The total is 2 x 0xFFFFFFFF = 0x1FFFFFFFE, and this is its highest roll. A 32-bit sum would
  // wrap to 0xFFFFFFFE and show up in the maximum checked below.
  ScriptedRandom random{0x1FFFFFFFDll};
  EXPECT_EQ(*ConfigRules::WeightedDraw(weights, random), 1u);
  EXPECT_EQ(random.LastMaxExclusive(), 0x1FFFFFFFEll);
}

// ---- merging further entries into a task -----------------------------------

std::vector<const TasksEntry*> Pointers(
    const google::protobuf::RepeatedPtrField<TasksEntry>& list) {
  // Points into the list, which must therefore outlive the result; the tests keep it in a named
  // variable.
  std::vector<const TasksEntry*> entries;
  for (const auto& e : list)
    entries.push_back(&e);
  return entries;
}

TEST(TaskSystemMerge, AnUnusedEntryComesBeforeAnyRepeat) {
  // Entry 0 used: the draw runs over entry 1 alone, whatever entry 0 weighs.
  const auto list = List({Entry(1000, 1), Entry(1, 1), Entry(3, 1)});
  const auto entries = Pointers(list);
  std::map<std::size_t, int> next;
  for (int64_t r = 0; r < 4; ++r) {
    ScriptedRandom random{r};
    // The result is a position in the full list, not among the unused entries. With entry 0 out
    // the total is 1 + 3 = 4: roll 0 gives position 1, and rolls 1 to 3 give position 2.
    next[ConfigRules::DrawMergedTaskEntry(entries, std::vector<int>{0}, random)]++;
    EXPECT_EQ(random.LastMaxExclusive(), 4);
  }
  EXPECT_EQ(next[1], 1);
  EXPECT_EQ(next[2], 3);
}

TEST(TaskSystemMerge, RepeatsOnlyOnceEveryEntryWasUsed) {
  const auto list = List({Entry(1, 1), Entry(3, 1)});
  const auto entries = Pointers(list);
  ScriptedRandom random{3};
  // With both positions used, all weights count again: the totals are 1 and 4, so roll 3 lands on
  // entry 1.
  EXPECT_EQ(ConfigRules::DrawMergedTaskEntry(entries, std::vector<int>{0, 1}, random), 1u);
  EXPECT_EQ(random.LastMaxExclusive(), 4);
}

TEST(TaskSystemMerge, MergesThatCanNeverAddASubTaskFailInsteadOfLooping) {
  {
    // The unused entry weighs 0: redrawing could never reach it.
    const auto list = List({Entry(1, 1), Entry(0, 5)});
    ScriptedRandom random;
    EXPECT_THROW(ConfigRules::DrawMergedTaskEntry(Pointers(list), std::vector<int>{0}, random),
                 CoreGame::InvalidOperationException);
  }
  {
    // Everything used, and nothing of weight adds sub-tasks.
    const auto list = List({Entry(1, 0), Entry(0, 2)});
    // Entry 0 can be drawn but has no sub-tasks, and entry 1 has two but weighs 0. The exception
    // must come before any roll, as the call count shows.
    ScriptedRandom random;
    EXPECT_THROW(ConfigRules::DrawMergedTaskEntry(Pointers(list), std::vector<int>{0, 1}, random),
                 CoreGame::InvalidOperationException);
    EXPECT_EQ(random.Calls(), 0);
  }
}

TEST(TaskSystemMerge, CandidateListsCountARepeatedEntryTwice) {
  const auto list = List({Entry(1, 1), Entry(5, 1)});
  google::protobuf::RepeatedPtrField<TaskSystemPool_EntryData> pools;
  auto* pool = pools.Add();
  *pool->mutable_tasks() = list;
  TaskSystemGenerator_QueueEntryData position;
  // Index 5 lies past the two tasks and is left out, while the repeated 0 stays as two candidates.
  for (uint32_t i : {0u, 0u, 5u})
    position.add_tasksindices(i);
  const auto candidates = ConfigRules::EnergyQueueCandidates(*pool, position);
  EXPECT_EQ(candidates, (std::vector<std::size_t>{0, 0}));

  std::vector<const TasksEntry*> entries;
  for (auto i : candidates)
    entries.push_back(&pool->tasks(static_cast<int>(i)));
  // Position 0 used: position 1, the same entry, is still unused.
  ScriptedRandom random{0};
  // Use is tracked by position, not by the entry pointed to, so the same entry can come again from
  // its second place. The maximum of 1 is the weight of that one remaining position.
  EXPECT_EQ(ConfigRules::DrawMergedTaskEntry(entries, std::vector<int>{0}, random), 1u);
  EXPECT_EQ(random.LastMaxExclusive(), 1);
}

// ---- orders ------------------------------------------------------------------

TEST(TaskSystemOrders, AnIdListedTwiceIsChosenTwiceAsOften) {
  SubTaskDetails_Order order;
  for (const char* id : {"soup", "salad", "soup"})
    order.add_ordertypeids(id);
  std::map<std::string, int> hits;
  for (int64_t r = 0; r < 3; ++r) {
    ScriptedRandom random{r};
    // Each listed id takes one roll: 0 and 2 give soup, 1 gives salad.
    hits[ConfigRules::ChooseOrderTypeId(order, random)]++;
  }
  EXPECT_EQ(hits["soup"], 2);
  EXPECT_EQ(hits["salad"], 1);
  ScriptedRandom random;
  // An order without ids is an error, unlike a weighted draw without weight, which yields no
  // result.
  EXPECT_THROW(ConfigRules::ChooseOrderTypeId(SubTaskDetails_Order(), random),
               CoreGame::ArgumentOutOfRangeException);
}

Reward Coins(uint32_t count) {
  Reward r;
  auto* t = r.add_tokens();
  t->set_tokentypeid("coin");
  t->set_count(count);
  return r;
}

pdata::OrderEntry Order(std::initializer_list<std::pair<Reward, uint32_t>> portions) {
  pdata::OrderEntry order;
  for (const auto& [reward, count] : portions) {
    auto* portion = order.add_ordertasks();
    *portion->mutable_rewardforrecipe() = reward;
    portion->set_requiredcount(count);
  }
  return order;
}

TEST(TaskSystemOrders, TipsMultiplyEachPortionsRewardBySinglePrecisionShares) {
  // Tips 10: 0.1 x 1 of 10 coins and 0.1 x 2 of 20 coins.
  const pdata::OrderEntry order = Order({{Coins(10), 1}, {Coins(20), 2}});
  const Reward tips = ConfigRules::OrderTips(order, 10);
  ASSERT_EQ(tips.tokens_size(), 1);
  EXPECT_EQ(tips.tokens(0).tokentypeid(), "coin");
  EXPECT_EQ(tips.tokens(0).count(), 5u);  // 1 + 4

  EXPECT_EQ(ConfigRules::OrderTips(Order({{Coins(10), 1}}), 5).tokens(0).count(), 0u);  // 0.5 down
  // Tips of 0 keep the token with a count of 0, while a reward without tokens, as in the next
  // check, adds no token at all.
  EXPECT_EQ(ConfigRules::OrderTips(order, 0).tokens(0).count(), 0u);
  EXPECT_EQ(ConfigRules::OrderTips(Order({{Reward(), 3}}), 10).tokens_size(), 0);

  // The quotient in double, then each factor in single precision: float(0.29)
  // x 100 rounds to 29 in float, where the double product 28.999999165 would
  // truncate to 28.
  EXPECT_EQ(ConfigRules::OrderTipsMultiplier(29, 1), static_cast<float>(29 / 100.0));
  EXPECT_EQ(ConfigRules::OrderTips(Order({{Coins(100), 1}}), 29).tokens(0).count(), 29u);
}

TEST(TaskSystemOrders, TipsMultiplyEveryPartButSumOnlyTokens) {
  Reward dish = Coins(40);
  dish.mutable_tokens(0)->set_maxcount(7);
  auto* chest = dish.add_chests();
  chest->set_chesttypeid(3);
  chest->set_count(10);
  // At 25 the shares are 0.25 for one portion and 0.75 for three, so 40 coins give 10 and 30. The
  // chest is there to show that it doesn't reach the sum.
  const Reward tips = ConfigRules::OrderTips(Order({{dish, 1}, {dish, 3}}), 25);
  ASSERT_EQ(tips.tokens_size(), 1);
  EXPECT_EQ(tips.tokens(0).count(), 10u + 30u);
  EXPECT_EQ(tips.tokens(0).maxcount(), 14u);  // MaxCount is summed, not multiplied
  EXPECT_EQ(tips.chests_size(), 0);
}

TEST(TaskSystemOrders, RepeatedOrderTypeIdFailsTheIndex) {
  ConfigOrderTypes config;
  config.add_ordertypes()->set_ordertypeid("a");
  config.add_ordertypes()->set_ordertypeid("a");
  // The duplicate is caught while the index is built, before any lookup. Renaming the second type
  // is enough for the same config to pass.
  EXPECT_THROW(ConfigRules::MakeOrderTypeIndex(config), CoreGame::DuplicateKeyException);
  config.mutable_ordertypes(1)->set_ordertypeid("b");
  EXPECT_EQ(ConfigRules::MakeOrderTypeIndex(config).Find("b").ordertypeid(), "b");
}

TEST(TaskSystemOrders, SimulatedCustomersTakeTheVisitorPoolsFirstOrder) {
  TaskSystemPool pool;
  auto* list = pool.add_entries();
  list->add_grouptypeids("Visitors");
  list->add_entrytypeids("Regular");
  auto* entry = list->add_tasks();
  entry->set_balancevalue(2);
  for (const char* id : {"soup", "salad"})
    entry->add_subtasks()->mutable_order()->add_ordertypeids(id);
  // Added to the first sub-task, whose ids are now soup and stew. The second sub-task holds salad,
  // which must not be offered.
  entry->mutable_subtasks(0)->mutable_order()->add_ordertypeids("stew");

  ScriptedRandom random{1, 1};  // entry roll 1 of 2, then the second of its ids
  // Two draws in a fixed order: the entry by weight, then the id within its first sub-task, where
  // roll 1 is stew.
  EXPECT_EQ(ConfigRules::PickSimulatedOrderType(pool, random), "stew");

  entry->set_balancevalue(0);
  // A list whose entries all weigh 0 gives no order type and needs no roll.
  ScriptedRandom none;
  EXPECT_FALSE(ConfigRules::PickSimulatedOrderType(pool, none));

  entry->set_balancevalue(1);
  // The entry has weight again, but its first sub-task is now a wait. The entry draw succeeds with
  // roll 0, and the failure comes from finding no order there, though the second sub-task still
  // has one.
  entry->mutable_subtasks(0)->mutable_wait();
  ScriptedRandom one{0};
  EXPECT_THROW(ConfigRules::PickSimulatedOrderType(pool, one), CoreGame::InvalidOperationException);

  ScriptedRandom unused;
  // A pool with no entry lists throws, in contrast to a list that is present but has no weight.
  EXPECT_THROW(ConfigRules::PickSimulatedOrderType(TaskSystemPool(), unused),
               CoreGame::NullReferenceException);
}

}  // namespace
