#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "schemas/config_rules/TaskSystemGroups.h"
#include "schemas/config_rules/TaskSystemNarrative.h"
#include "rules/tasks/TaskSystemOrders.h"
#include "schemas/config_rules/TaskSystemSubTaskKind.h"
#include "rules/tasks/TaskSystemWeightedDraw.h"
#include "tests/support/ScriptedRandom.h"

namespace {

using namespace config_game;
using TestSupport::ScriptedRandom;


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
  const std::vector<uint32_t> weights = {1, 0, 3};
  std::map<std::size_t, int> hits;
  for (int64_t r = 0; r < 4; ++r) {
    ScriptedRandom random{r};
    hits[*ConfigRules::WeightedDraw(weights, random)]++;
    EXPECT_EQ(random.LastMaxExclusive(), 4);
  }
  // A quarter, never, three quarters.
  EXPECT_EQ(hits[0], 1);
  EXPECT_EQ(hits.count(1), 0u);
  EXPECT_EQ(hits[2], 3);
}

TEST(TaskSystemDraw, NoWeightYieldsNoEntryAndDrawsNothing) {
  ScriptedRandom random;
  EXPECT_FALSE(ConfigRules::WeightedDraw(std::vector<uint32_t>{0, 0}, random));
  EXPECT_FALSE(ConfigRules::WeightedDraw(std::vector<uint32_t>{}, random));
  EXPECT_FALSE(ConfigRules::PlanTaskEntries(List({Entry(0, 2)}), 5, random).Entries.size());
  EXPECT_EQ(random.Calls(), 0);
}

TEST(TaskSystemDraw, WeightsSumInSixtyFourBits) {
  const std::vector<uint32_t> weights = {0xFFFFFFFFu, 0xFFFFFFFFu};
  ScriptedRandom random{0x1FFFFFFFDll};
  EXPECT_EQ(*ConfigRules::WeightedDraw(weights, random), 1u);
  EXPECT_EQ(random.LastMaxExclusive(), 0x1FFFFFFFEll);
}

// ---- making a task from a pool list ----------------------------------------

TEST(TaskSystemPlan, MergesWholeEntriesUntilTheTargetIsReached) {
  // First entry of 2 sub-tasks, target 3: the second entry comes in whole.
  const auto list = List({Entry(1, 2), Entry(1, 2)});
  ScriptedRandom random{0, 0};  // entry 0, then the only undrawn one
  const auto plan = ConfigRules::PlanTaskEntries(list, 3, random);
  EXPECT_EQ(plan.Entries, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(plan.SubTaskCount, 4u);
  EXPECT_TRUE(random.Exhausted());
  EXPECT_EQ(random.LastMaxExclusive(), 1);
}

TEST(TaskSystemPlan, RepeatsOnlyOnceEveryEntryWasDrawn) {
  const auto list = List({Entry(1, 1), Entry(1, 1)});
  ScriptedRandom random{1, 0, 1};
  const auto plan = ConfigRules::PlanTaskEntries(list, 3, random);
  EXPECT_EQ(plan.Entries, (std::vector<std::size_t>{1, 0, 1}));
}

TEST(TaskSystemPlan, UndrawnEntriesKeepTheirRelativeWeights) {
  // Entry 0 (weight 1000) drawn first; the next comes from {1: 1, 2: 3} only,
  // however heavy the drawn entry is.
  const auto list = List({Entry(1000, 1), Entry(1, 1), Entry(3, 1)});
  std::map<std::size_t, int> second;
  for (int64_t r = 0; r < 4; ++r) {
    ScriptedRandom random{0, r};
    const auto plan = ConfigRules::PlanTaskEntries(list, 2, random);
    ASSERT_EQ(plan.Entries.size(), 2u);
    second[plan.Entries[1]]++;
    EXPECT_EQ(random.LastMaxExclusive(), 4);
  }
  EXPECT_EQ(second[1], 1);
  EXPECT_EQ(second[2], 3);
}

TEST(TaskSystemPlan, RewardComesFromTheFirstDrawnEntryThatHasOne) {
  const auto list = List({Entry(1, 1), Entry(1, 1, true), Entry(1, 1, true)});
  ScriptedRandom random{0, 0, 0};  // entries 0, then 1 of {1, 2}, then 2
  const auto plan = ConfigRules::PlanTaskEntries(list, 3, random);
  EXPECT_EQ(plan.Entries, (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_EQ(plan.RewardEntry, 1u);

  ScriptedRandom none{0};
  EXPECT_FALSE(ConfigRules::PlanTaskEntries(List({Entry(1, 1)}), 0, none).RewardEntry);
}

TEST(TaskSystemPlan, PlansThatCannotFinishFailInsteadOfLooping) {
  {
    // The undrawn entry weighs 0: a redraw could never reach it.
    const auto list = List({Entry(1, 1), Entry(0, 5)});
    ScriptedRandom random{0};
    EXPECT_THROW(ConfigRules::PlanTaskEntries(list, 3, random),
                 CoreGame::InvalidOperationException);
  }
  {
    // Everything drawn, nothing of weight adds sub-tasks.
    const auto list = List({Entry(1, 0)});
    ScriptedRandom random{0};
    EXPECT_THROW(ConfigRules::PlanTaskEntries(list, 1, random),
                 CoreGame::InvalidOperationException);
  }
}

TEST(TaskSystemPlan, CandidateListsCountARepeatedEntryTwice) {
  const auto list = List({Entry(1, 1), Entry(5, 1)});
  google::protobuf::RepeatedPtrField<TaskSystemPool_EntryData> pools;
  auto* pool = pools.Add();
  *pool->mutable_tasks() = list;
  TaskSystemGenerator_QueueEntryData position;
  for (uint32_t i : {0u, 0u, 5u})
    position.add_tasksindices(i);
  const auto candidates = ConfigRules::EnergyQueueCandidates(*pool, position);
  EXPECT_EQ(candidates, (std::vector<std::size_t>{0, 0}));

  std::vector<const TasksEntry*> entries;
  for (auto i : candidates)
    entries.push_back(&pool->tasks(static_cast<int>(i)));
  ScriptedRandom random{1};
  const auto plan = ConfigRules::PlanTaskEntries(entries, 1, random);
  EXPECT_EQ(plan.Entries, (std::vector<std::size_t>{1}));
  EXPECT_EQ(random.LastMaxExclusive(), 2);
}

// ---- orders ------------------------------------------------------------------

TEST(TaskSystemOrders, AnIdListedTwiceIsChosenTwiceAsOften) {
  SubTaskDetails_Order order;
  for (const char* id : {"soup", "salad", "soup"})
    order.add_ordertypeids(id);
  std::map<std::string, int> hits;
  for (int64_t r = 0; r < 3; ++r) {
    ScriptedRandom random{r};
    hits[ConfigRules::ChooseOrderTypeId(order, random)]++;
  }
  EXPECT_EQ(hits["soup"], 2);
  EXPECT_EQ(hits["salad"], 1);
  ScriptedRandom random;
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

TEST(TaskSystemOrders, TipsAreTruncatedSinglePrecisionShares) {
  const Reward ten = Coins(10);
  const Reward twenty = Coins(20);
  const std::vector<ConfigRules::OrderPortionValue> portions = {{&ten, 1}, {&twenty, 2}};
  const Reward tips = ConfigRules::OrderTips(portions, 10);
  ASSERT_EQ(tips.tokens_size(), 1);
  EXPECT_EQ(tips.tokens(0).tokentypeid(), "coin");
  EXPECT_EQ(tips.tokens(0).count(), 5u);  // 1 + 4

  const std::vector<ConfigRules::OrderPortionValue> half = {{&ten, 1}};
  EXPECT_EQ(ConfigRules::OrderTips(half, 5).tokens(0).count(), 0u);  // 0.5 rounds down
  EXPECT_EQ(ConfigRules::OrderTips(portions, 0).tokens(0).count(), 0u);

  // Single precision matters: 100 x 0.29 is 29 in float but
  // 28.999999999999996 in double, which would truncate to 28.
  EXPECT_EQ(ConfigRules::PortionTipsCount(100, 29, 1), 29u);
  const std::vector<ConfigRules::OrderPortionValue> none = {{nullptr, 3}};
  EXPECT_EQ(ConfigRules::OrderTips(none, 10).tokens_size(), 0);
}

TEST(TaskSystemOrders, RepeatedOrderTypeIdFailsTheIndex) {
  ConfigOrderTypes config;
  config.add_ordertypes()->set_ordertypeid("a");
  config.add_ordertypes()->set_ordertypeid("a");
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
  entry->mutable_subtasks(0)->mutable_order()->add_ordertypeids("stew");

  ScriptedRandom random{1, 1};  // entry roll 1 of 2, then the second of its ids
  EXPECT_EQ(ConfigRules::PickSimulatedOrderType(pool, random), "stew");

  entry->set_balancevalue(0);
  ScriptedRandom none;
  EXPECT_FALSE(ConfigRules::PickSimulatedOrderType(pool, none));

  entry->set_balancevalue(1);
  entry->mutable_subtasks(0)->mutable_wait();
  ScriptedRandom one{0};
  EXPECT_THROW(ConfigRules::PickSimulatedOrderType(pool, one), CoreGame::InvalidOperationException);

  ScriptedRandom unused;
  EXPECT_THROW(ConfigRules::PickSimulatedOrderType(TaskSystemPool(), unused),
               CoreGame::NullReferenceException);
}

TEST(TaskSystemPlan, TaskRewardKeepsOneOneOfEntryByLikelihood) {
  auto list = List({Entry(1, 1)});
  auto* reward = list.Mutable(0)->mutable_reward();
  auto add = [&](const char* id, const char* strategy, uint32_t likelihood) {
    auto* t = reward->add_tokens();
    t->set_tokentypeid(id);
    t->set_count(1);
    t->set_strategytypeid(strategy);
    t->set_strategylikelihood(likelihood);
  };
  add("A", "OneOf", 1);
  add("B", "OneOf", 3);
  add("C", "", 0);

  std::map<std::string, int> kept;
  for (int64_t r = 0; r < 4; ++r) {
    ScriptedRandom random{0, r};
    const auto plan = ConfigRules::PlanTaskEntries(list, 1, random);
    const auto copy = ConfigRules::PlannedTaskReward(list, plan, random);
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->tokens_size(), 2);
    EXPECT_EQ(copy->tokens(1).tokentypeid(), "C");
    kept[copy->tokens(0).tokentypeid()]++;
  }
  EXPECT_EQ(kept["A"], 1);
  EXPECT_EQ(kept["B"], 3);
  // The config itself keeps all three.
  EXPECT_EQ(list.Get(0).reward().tokens_size(), 3);

  ScriptedRandom none;
  EXPECT_FALSE(ConfigRules::PlannedTaskReward(list, ConfigRules::TaskEntryPlan{}, none));
}


}  // namespace
