/*
 * Checks the ConfigRules functions that turn task configs into concrete tasks: weighted draws,
 * merging pool entries into a plan, seeding sub-tasks, wait skip prices, group and pool lookup,
 * orders and narrative stages. ScriptedRandom makes the random choices repeatable, since its rolls
 * are listed in advance. Where the odds matter, a loop feeds in each possible roll once and counts
 * the outcomes, which gives exact shares without statistics. Rolls are used up in call order, so a
 * test that plans entries and then copies the reward lists the entry roll first. Player holds the
 * simple tokens that gate groups, entries and stages.
 */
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
#include "schemas/config_rules/TaskSystemOrders.h"
#include "schemas/config_rules/TaskSystemSubTaskKind.h"
#include "schemas/config_rules/TaskSystemWeightedDraw.h"
#include "tests/support/FakePriceHolder.h"
#include "tests/support/ScriptedRandom.h"

namespace {

using namespace config_game;
using TestSupport::ScriptedRandom;

using Player = TestSupport::FakePriceHolder;

// Builds a pool entry with the given weight and number of sub-tasks. Each sub-task gets empty
// details, because the planner tests depend on how many there are and not on their kind.
TasksEntry Entry(uint32_t weight, int subTasks, bool withReward = false) {
  TasksEntry e;
  e.set_balancevalue(weight);
  for (int i = 0; i < subTasks; ++i)
    e.add_subtasks()->mutable_empty();
  if (withReward)
    e.mutable_reward()->add_tokens()->set_tokentypeid("gold");
  return e;
}

// Copies the entries into the repeated field type that a pool list uses, so plans can be made
// without building a whole pool.
google::protobuf::RepeatedPtrField<TasksEntry> List(std::initializer_list<TasksEntry> entries) {
  google::protobuf::RepeatedPtrField<TasksEntry> list;
  for (const auto& e : entries)
    *list.Add() = e;
  return list;
}

// ---- weighted draw ---------------------------------------------------------

TEST(TaskSystemDraw, EveryRollMapsToTheEntryWhoseRunningTotalExceedsIt) {
  // The running totals are 1, 1 and 4. Roll 0 is below the first total and picks entry 0; rolls 1
  // to 3 are not below 1, so they pass both entry 0 and the weightless entry 1 and pick entry 2.
  const std::vector<uint32_t> weights = {1, 0, 3};
  std::map<std::size_t, int> hits;
  for (int64_t r = 0; r < 4; ++r) {
    ScriptedRandom random{r};
    hits[*ConfigRules::WeightedDraw(weights, random)]++;
    EXPECT_EQ(random.LastMaxExclusive(), 4);
  }
  // A quarter, never, three quarters.
  EXPECT_EQ(hits[0], 1);
  // count() is used because hits[1] would insert the key that is expected to be absent.
  EXPECT_EQ(hits.count(1), 0u);
  EXPECT_EQ(hits[2], 3);
}

TEST(TaskSystemDraw, NoWeightYieldsNoEntryAndDrawsNothing) {
  ScriptedRandom random;
  EXPECT_FALSE(ConfigRules::WeightedDraw(std::vector<uint32_t>{0, 0}, random));
  EXPECT_FALSE(ConfigRules::WeightedDraw(std::vector<uint32_t>{}, random));
  // A list without any weight gives an empty plan, even with a target of 5. This differs from a
  // plan that has started and then cannot go on, which throws.
  EXPECT_FALSE(ConfigRules::PlanTaskEntries(List({Entry(0, 2)}), 5, random).Entries.size());
  EXPECT_EQ(random.Calls(), 0);
}

TEST(TaskSystemDraw, WeightsSumInSixtyFourBits) {
  // The weights add up to 8589934590, or 0x1FFFFFFFE, and the roll is the highest one below that.
  // A 32-bit sum would wrap to 0xFFFFFFFE and give the wrong upper bound.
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
  // The first entry brings 2 sub-tasks, still short of 3, so a second is drawn. It is not cut to
  // fit, and the plan ends with 4.
  const auto plan = ConfigRules::PlanTaskEntries(list, 3, random);
  EXPECT_EQ(plan.Entries, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(plan.SubTaskCount, 4u);
  EXPECT_TRUE(random.Exhausted());
  // An upper bound of 1 shows that the second draw saw only the weight of the remaining entry and
  // not the full total of 2.
  EXPECT_EQ(random.LastMaxExclusive(), 1);
}

TEST(TaskSystemPlan, RepeatsOnlyOnceEveryEntryWasDrawn) {
  const auto list = List({Entry(1, 1), Entry(1, 1)});
  // Roll 1 picks entry 1, and roll 0 then picks the only undrawn entry, 0. With both used and one
  // sub-task still needed, the whole list is open again, so the last roll of 1 picks entry 1 a
  // second time.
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
    // The first roll, 0, falls within the 1000 of entry 0. The second runs over a total of 1 + 3 =
    // 4: roll 0 gives entry 1 and rolls 1 to 3 give entry 2.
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
  // Entry 0 was drawn first but has no reward, so it is passed over. Entries 1 and 2 both have
  // one, and the earlier draw decides.
  EXPECT_EQ(plan.RewardEntry, 1u);

  // When no entry has a reward, RewardEntry must stay empty, so that callers can tell this apart
  // from index 0.
  ScriptedRandom none{0};
  EXPECT_FALSE(ConfigRules::PlanTaskEntries(List({Entry(1, 1)}), 0, none).RewardEntry);
}

TEST(TaskSystemPlan, PlansThatCannotFinishFailInsteadOfLooping) {
  {
    // The undrawn entry weighs 0: a redraw could never reach it.
    const auto list = List({Entry(1, 1), Entry(0, 5)});
    // The roll draws entry 0, which gives 1 of the 3 sub-tasks. Entry 1 is then still undrawn but
    // cannot be picked, so the planner has to stop with an exception.
    ScriptedRandom random{0};
    EXPECT_THROW(ConfigRules::PlanTaskEntries(list, 3, random),
                 CoreGame::InvalidOperationException);
  }
  {
    // Everything drawn, nothing of weight adds sub-tasks.
    const auto list = List({Entry(1, 0)});
    // The entry can be drawn but has no sub-tasks, so drawing it again would never bring the count
    // closer to 1.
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
  // Index 0 is listed twice and is kept twice, which doubles its share of the draw. Index 5 is
  // beyond the two tasks of the pool and is dropped.
  for (uint32_t i : {0u, 0u, 5u})
    position.add_tasksindices(i);
  const auto candidates = ConfigRules::EnergyQueueCandidates(*pool, position);
  EXPECT_EQ(candidates, (std::vector<std::size_t>{0, 0}));

  // These pointers refer to tasks inside the pool, so the pool must stay alive and unchanged while
  // the plan is made.
  std::vector<const TasksEntry*> entries;
  for (auto i : candidates)
    entries.push_back(&pool->tasks(static_cast<int>(i)));
  // Two candidates of weight 1 give a total of 2, and roll 1 picks the second. The plan holds
  // positions in the candidate list, so its 1 stands for candidates[1], which is task 0 of the
  // pool.
  ScriptedRandom random{1};
  const auto plan = ConfigRules::PlanTaskEntries(entries, 1, random);
  EXPECT_EQ(plan.Entries, (std::vector<std::size_t>{1}));
  EXPECT_EQ(random.LastMaxExclusive(), 2);
}

// ---- sub-task kinds ----------------------------------------------------------

TEST(TaskSystemSubTaskKind, KindIsTheMemberPositionNotItsNumber) {
  // Each setter selects a member of the oneof by calling its mutable accessor. The lambdas capture
  // nothing, so they convert to plain function pointers.
  struct Case {
    void (*set)(SubTask&);
    pdata::SubTaskType kind;
  };
  const std::vector<Case> cases = {
      {[](SubTask& s) { s.mutable_order(); }, pdata::SubTaskTypeOrder},
      {[](SubTask& s) { s.mutable_completesubtasks(); },
       pdata::SubTaskTypeCompleteSubTasks},  // field 18
      {[](SubTask& s) { s.mutable_makerecipesbytag(); },
       pdata::SubTaskTypeMakeRecipesByTag},                                              // field 20
      {[](SubTask& s) { s.mutable_hasspiceboxes(); }, pdata::SubTaskTypeHasSpiceBoxes},  // field 41
      {[](SubTask& s) { s.mutable_hassimpletokens(); },
       pdata::SubTaskTypeHasSimpleTokens},                                         // field 42
      {[](SubTask& s) { s.mutable_openchests(); }, pdata::SubTaskTypeOpenChests},  // field 43
  };
  for (const auto& c : cases) {
    SubTask s;
    c.set(s);
    EXPECT_EQ(ConfigRules::SubTaskKindOf(s), c.kind) << s.Details_case();
  }
  // The member with field number 43 has kind 22. Casting the field number to the player-data type
  // would therefore give wrong kinds.
  EXPECT_EQ(static_cast<int>(pdata::SubTaskTypeOpenChests), 22);

  // Every member of the oneof maps to the player-data value of the same name.
  const auto* oneof = SubTask::descriptor()->oneof_decl(0);
  // Walking the descriptor covers each member without naming it here, so one added to the oneof
  // later is checked as well.
  for (int i = 0; i < oneof->field_count(); ++i) {
    SubTask s;
    // Asking reflection for the mutable message selects that member of the oneof, even though no
    // field inside it is set.
    s.GetReflection()->MutableMessage(&s, oneof->field(i));
    EXPECT_EQ(pdata::SubTaskType_Name(ConfigRules::SubTaskKindOf(s)),
              "SubTaskType" + oneof->field(i)->name());
  }
}

TEST(TaskSystemSubTaskKind, UnsetDetailsFailWithTheCaseName) {
  SubTask s;
  // The exception carries the name of the oneof case as its text, and "None" is the name for unset
  // details. The seed function must fail in the same way and not return an empty seed.
  try {
    ConfigRules::SubTaskKindOf(s);
    FAIL() << "no error";
  } catch (const CoreGame::NotImplementedException& e) {
    EXPECT_STREQ(e.what(), "None");
  }
  EXPECT_THROW(ConfigRules::SubTaskSeedOf(s), CoreGame::NotImplementedException);
}

TEST(TaskSystemSubTaskKind, SeedsCarryIdsAndCountsByKind) {
  {
    SubTask s;
    // The duration is in seconds and the seed is in milliseconds, so 90 becomes 90000. A wait
    // starts at 0.
    s.mutable_wait()->set_duration(90);
    const auto seed = ConfigRules::SubTaskSeedOf(s);
    EXPECT_EQ(seed.StartEntryCount, 0);
    EXPECT_EQ(seed.EntryCount, 90000);
  }
  {
    SubTask s;
    // Five billion milliseconds exceed the 32-bit range, so the entry count has to be computed and
    // stored in 64 bits.
    s.mutable_wait()->set_duration(5000000);
    EXPECT_EQ(ConfigRules::SubTaskSeedOf(s).EntryCount, 5000000000ll);
  }
  {
    SubTask s;
    // For an account level, the start count and the target count both hold the configured level,
    // unlike a wait, which starts at 0.
    s.mutable_getaccountlevel()->set_level(5);
    const auto seed = ConfigRules::SubTaskSeedOf(s);
    EXPECT_EQ(seed.StartEntryCount, 5);
    EXPECT_EQ(seed.EntryCount, 5);
  }
  {
    SubTask s;
    // Kinds with several ids fill the EntryTypeIDs list in config order and leave both counts at
    // 0.
    s.mutable_hasareas()->add_areatypeids("hall");
    s.mutable_hasareas()->add_areatypeids("terrace");
    const auto seed = ConfigRules::SubTaskSeedOf(s);
    EXPECT_EQ(seed.EntryTypeIDs, (std::vector<std::string>{"hall", "terrace"}));
    EXPECT_EQ(seed.StartEntryCount, 0);
    EXPECT_EQ(seed.EntryCount, 0);
  }
  {
    SubTask s;
    s.mutable_hassimpletokens()->add_simpletokensids("t");
    const auto seed = ConfigRules::SubTaskSeedOf(s);
    EXPECT_EQ(seed.EntryTypeIDs, std::vector<std::string>{"t"});
    EXPECT_EQ(seed.EntryCount, 0);
  }
  {
    // Count 0 (an invalid config) stays 0.
    SubTask s;
    s.mutable_placeobjects()->set_envobjtypeid("table");
    const auto seed = ConfigRules::SubTaskSeedOf(s);
    EXPECT_EQ(seed.Kind, pdata::SubTaskTypePlaceObjects);
    EXPECT_EQ(seed.EntryTypeID, "table");
    EXPECT_EQ(seed.StartEntryCount, 0);
    EXPECT_EQ(seed.EntryCount, 0);
  }
  {
    SubTask s;
    // The tag goes into the same EntryTypeID field that other kinds use for an object id, so the
    // field has to be read together with the kind.
    s.mutable_makerecipesbytag()->set_typetag("soup");
    s.mutable_makerecipesbytag()->set_count(3);
    const auto seed = ConfigRules::SubTaskSeedOf(s);
    EXPECT_EQ(seed.EntryTypeID, "soup");
    EXPECT_EQ(seed.StartEntryCount, 3);
    EXPECT_EQ(seed.EntryCount, 3);
  }
}

// ---- wait skip price ---------------------------------------------------------

Price SkipPrice(uint32_t count) {
  // Sets more than the type and count on purpose: the extra token fields and the simple token rule
  // let the tests see that a charged price does not carry them over.
  Price p;
  auto* t = p.add_tokens();
  t->set_tokentypeid("gem");
  t->set_count(count);
  t->set_maxcount(99);
  t->set_strategytypeid("OneOf");
  p.add_ispricenonzerorequredsimpletokens("vip");
  return p;
}

TEST(TaskSystemWaitSkip, PriceShrinksWithTheTimeLeft) {
  SubTaskDetails_Wait wait;
  // 120 seconds make a total of 120000 ms. With 30000 ms left, a quarter of 10 is 2.5, which
  // rounds up to 3. With 100 ms left the share is far below 1 and still costs 1, and a wait that
  // is over or overdue also costs 1.
  wait.set_duration(120);
  const int64_t total = ConfigRules::WaitLengthMs(wait);
  const struct {
    int64_t remaining;
    uint32_t expected;
  } cases[] = {{30000, 3}, {100, 1}, {120000, 10}, {0, 1}, {-5, 1}};
  for (const auto& c : cases) {
    const Price charged = ConfigRules::WaitSkipPrice(SkipPrice(10), c.remaining, total);
    ASSERT_EQ(charged.tokens_size(), 1);
    EXPECT_EQ(charged.tokens(0).count(), c.expected) << c.remaining;
    EXPECT_EQ(charged.tokens(0).tokentypeid(), "gem");
    // Only the token and its count are carried.
    EXPECT_EQ(charged.tokens(0).maxcount(), 0u);
    EXPECT_TRUE(charged.tokens(0).strategytypeid().empty());
    EXPECT_EQ(charged.ispricenonzerorequredsimpletokens_size(), 0);
  }
}

TEST(TaskSystemWaitSkip, RatioIsDoublePrecisionDivisionFirst) {
  // 9 / 11 x 77 is 63.00000000000001 in double, so the ceiling is 64; the
  // exact product 9 x 77 / 11 would give 63.
  EXPECT_EQ(ConfigRules::WaitSkipPrice(SkipPrice(77), 9, 11).tokens(0).count(), 64u);
}

TEST(TaskSystemWaitSkip, ZeroLengthAndHugeRemaindersAreSafe) {
  // The wait length is the divisor, so a length of 0 is rejected before any price is computed.
  EXPECT_THROW(ConfigRules::WaitSkipPrice(SkipPrice(10), 5, 0),
               CoreGame::ArgumentOutOfRangeException);
  // The share here is far above 1 and the product does not fit the 32-bit count. It has to stop at
  // the largest value, because converting an out-of-range double to an integer is undefined in
  // C++.
  const Price capped = ConfigRules::WaitSkipPrice(SkipPrice(4000000000u), INT64_MAX, 1);
  EXPECT_EQ(capped.tokens(0).count(), 0xFFFFFFFFu);
  // The minimum of 1 applies to tokens that are in the price. An empty price stays empty.
  EXPECT_EQ(ConfigRules::WaitSkipPrice(Price(), 5, 10).tokens_size(), 0);
}

// ---- groups and pools ------------------------------------------------------

TEST(TaskSystemGroups, MissingGroupsAndEntriesNameThemselves) {
  ConfigTaskSystemTypes config;
  (*(*config.mutable_groups())["Visitors"].mutable_entries())["Regular"];
  EXPECT_NO_THROW(ConfigRules::FindGroupEntry(config, "Visitors", "Regular"));
  try {
    ConfigRules::FindGroup(config, "Phone");
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Not found tasks group! Group: 'Phone'");
  }
  try {
    // The group exists this time and only the entry is missing, so the message has to name both.
    ConfigRules::FindGroupEntry(config, "Visitors", "Vip");
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Not found tasks group entry! Group: 'Visitors', Entry: 'Vip'");
  }
}

TEST(TaskSystemGroups, FirstServingPoolListWins) {
  TaskSystemPool pool;
  auto add = [&](std::vector<std::string> groups, std::vector<std::string> entries) {
    auto* list = pool.add_entries();
    for (auto& g : groups)
      list->add_grouptypeids(g);
    for (auto& e : entries)
      list->add_entrytypeids(e);
    return list;
  };
  // This list serves the right group but not the entry "Regular". Both must match, so the search
  // goes on to the next list.
  add({"Visitors"}, {"Other"});
  // The returned address stays valid when the third list is added, since a RepeatedPtrField keeps
  // its elements in place as it grows. Comparing addresses shows which of two equally suitable
  // lists was chosen.
  const auto* first = add({"Phone", "Visitors"}, {"Regular"});
  add({"Visitors"}, {"Regular"});
  EXPECT_EQ(ConfigRules::FindPoolList(pool, "Visitors", "Regular"), first);
  // The Find function reports a missing list with a null pointer, while the Get function below
  // throws with both ids in the message.
  EXPECT_EQ(ConfigRules::FindPoolList(pool, "Visitors", "Missing"), nullptr);
  try {
    ConfigRules::GetPoolList(pool, "Courier", "Regular");
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Not found tasks pool. GroupTypeId: 'Courier', EntryTypeId: 'Regular'.");
  }
}

TEST(TaskSystemGroups, SubTaskTargetCountsSharesWhoseTokensAreSet) {
  TaskSystem_Group group;
  // The first share has no required tokens and counts for every player, giving 2. The second adds
  // its 1 only once "slot" is set.
  group.add_subtaskcounttocreate()->set_counttocreate(2);
  auto* extra = group.add_subtaskcounttocreate();
  extra->set_counttocreate(1);
  extra->add_requiredsimpletokens("slot");
  Player player;
  EXPECT_EQ(ConfigRules::SubTaskCountTarget(group, player), 2u);
  player.simpleTokens.insert("slot");
  EXPECT_EQ(ConfigRules::SubTaskCountTarget(group, player), 3u);

  // The player already has "slot" from the step above, so the first check fails only because of
  // "a": an entry needs all its tokens. An entry that lists none is open to a player who has none.
  TaskSystem_Entry entry;
  entry.add_requiredsimpletokens("a");
  entry.add_requiredsimpletokens("slot");
  EXPECT_FALSE(ConfigRules::IsGroupEntryAvailable(entry, player));
  player.simpleTokens.insert("a");
  EXPECT_TRUE(ConfigRules::IsGroupEntryAvailable(entry, player));
  EXPECT_TRUE(ConfigRules::IsGroupEntryAvailable(TaskSystem_Entry(), Player()));
}

TEST(TaskSystemGroups, EnergyQueueCountsAndWraps) {
  EXPECT_EQ(ConfigRules::EnergyQueueTaskCount(5, 2), 3u);
  // The values are unsigned, so 2 - 5 would wrap to a huge count. The result has to stop at 0.
  EXPECT_EQ(ConfigRules::EnergyQueueTaskCount(2, 5), 0u);
  // Three positions moved on a queue of four, from position 2.
  uint32_t index = 2;
  // The index goes from 2 to 3, then wraps to 0 and ends at 1.
  for (int i = 0; i < 3; ++i)
    index = ConfigRules::NextGenerationIndex(index, 4);
  EXPECT_EQ(index, 1u);
  // A queue without positions has no next index, and taking the remainder by 0 is undefined, so
  // the call must throw.
  EXPECT_THROW(ConfigRules::NextGenerationIndex(0, 0), CoreGame::ArgumentOutOfRangeException);
}

// ---- orders ------------------------------------------------------------------

TEST(TaskSystemOrders, AnIdListedTwiceIsChosenTwiceAsOften) {
  SubTaskDetails_Order order;
  for (const char* id : {"soup", "salad", "soup"})
    order.add_ordertypeids(id);
  std::map<std::string, int> hits;
  // The draw is uniform over list positions and not over distinct ids: rolls 0 and 2 give "soup"
  // and roll 1 gives "salad".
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
  // The portion values hold pointers to these rewards, so the rewards need to be named variables
  // that outlive the OrderTips calls.
  const Reward ten = Coins(10);
  const Reward twenty = Coins(20);
  const std::vector<ConfigRules::OrderPortionValue> portions = {{&ten, 1}, {&twenty, 2}};
  // At 10 percent the first portion gives 10 * 1 * 0.1 = 1 and the second 20 * 2 * 0.1 = 4. Both
  // are in "coin", so they are merged into a single token entry.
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
  // A portion without a reward adds no token entry at all, unlike a share of 0 above, which keeps
  // the coin entry with a count of 0.
  const std::vector<ConfigRules::OrderPortionValue> none = {{nullptr, 3}};
  EXPECT_EQ(ConfigRules::OrderTips(none, 10).tokens_size(), 0);
}

TEST(TaskSystemOrders, RepeatedOrderTypeIdFailsTheIndex) {
  ConfigOrderTypes config;
  config.add_ordertypes()->set_ordertypeid("a");
  config.add_ordertypes()->set_ordertypeid("a");
  EXPECT_THROW(ConfigRules::MakeOrderTypeIndex(config), CoreGame::DuplicateKeyException);
  // Renaming the second entry removes the clash, and the index then has to be built anew from the
  // changed config.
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
  // The first sub-task now offers "soup" and "stew", and the second offers "salad". Only the first
  // one is used, so roll 1 gives "stew".
  entry->mutable_subtasks(0)->mutable_order()->add_ordertypeids("stew");

  ScriptedRandom random{1, 1};  // entry roll 1 of 2, then the second of its ids
  EXPECT_EQ(ConfigRules::PickSimulatedOrderType(pool, random), "stew");

  // Without weight no entry can be drawn, which gives an empty result and uses no roll. A pool
  // that has no visitor list at all, tested last, throws instead.
  entry->set_balancevalue(0);
  ScriptedRandom none;
  EXPECT_FALSE(ConfigRules::PickSimulatedOrderType(pool, none));

  entry->set_balancevalue(1);
  // Selecting the wait member clears the order, because both belong to the same oneof. The second
  // sub-task still has an order, but the first one decides, so the call throws.
  entry->mutable_subtasks(0)->mutable_wait();
  ScriptedRandom one{0};
  EXPECT_THROW(ConfigRules::PickSimulatedOrderType(pool, one), CoreGame::InvalidOperationException);

  ScriptedRandom unused;
  EXPECT_THROW(ConfigRules::PickSimulatedOrderType(TaskSystemPool(), unused),
               CoreGame::NullReferenceException);
}

// ---- narrative stages --------------------------------------------------------

TEST(TaskSystemNarrative, StagesUseDefaultsAndAreDoneByTheirRewardTokens) {
  ConfigNarrativeStageTypes config;
  config.set_defaulttaskgrouptypeid("Narrative");
  config.set_defaulttaskentrytypeid("Main");
  auto& plain = (*config.mutable_narrativestagetypes())["intro"];
  plain.mutable_reward()->add_simpletokens()->set_simpletokentypeid("s");
  auto& own = (*config.mutable_narrativestagetypes())["courier"];
  // Only the group is set here, so the entry must still come from the config default: each half of
  // the address falls back separately.
  own.set_taskgrouptypeid("Courier");
  own.add_requiredsimpletokens("s");
  own.set_forcecompletebythistoken("x");

  const auto defaults = ConfigRules::StageTaskAddress(config, plain);
  EXPECT_EQ(defaults.GroupTypeID, "Narrative");
  EXPECT_EQ(defaults.EntryTypeID, "Main");
  const auto mixed = ConfigRules::StageTaskAddress(config, own);
  EXPECT_EQ(mixed.GroupTypeID, "Courier");
  EXPECT_EQ(mixed.EntryTypeID, "Main");

  Player player;
  EXPECT_TRUE(ConfigRules::IsStageRequirementMet(plain, player));
  EXPECT_FALSE(ConfigRules::IsStageRequirementMet(own, player));
  EXPECT_FALSE(ConfigRules::IsStageDone(plain, player));
  // "s" plays two roles: it is the reward of "intro", which marks that stage as done, and the
  // requirement of "courier", which opens that stage.
  player.simpleTokens.insert("s");
  EXPECT_TRUE(ConfigRules::IsStageDone(plain, player));
  EXPECT_TRUE(ConfigRules::IsStageRequirementMet(own, player));
  EXPECT_FALSE(ConfigRules::IsStageDone(own, player));  // no reward tokens: never done

  EXPECT_EQ(ConfigRules::StagesForcedBy(config, {"x", "y"}), std::vector<std::string>{"courier"});
  // "s" is a reward token and a requirement, but no stage names it as its forcing token, so it
  // completes nothing by force.
  EXPECT_TRUE(ConfigRules::StagesForcedBy(config, {"s"}).empty());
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
  // "A" and "B" compete as OneOf entries with likelihoods 1 and 3, and just one of them is kept.
  // "C" has no strategy and stays in every copy.
  add("A", "OneOf", 1);
  add("B", "OneOf", 3);
  add("C", "", 0);

  std::map<std::string, int> kept;
  for (int64_t r = 0; r < 4; ++r) {
    // The first roll draws the only entry and the second chooses the reward: 0 keeps "A", 1 to 3
    // keep "B". The same generator is passed to both calls, so their order matters.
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

  // A plan without a reward entry gives no reward, and the generator has no rolls listed because
  // none should be needed.
  ScriptedRandom none;
  EXPECT_FALSE(ConfigRules::PlannedTaskReward(list, ConfigRules::TaskEntryPlan{}, none));
}

}  // namespace
