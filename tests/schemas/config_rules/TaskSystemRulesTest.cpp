/*
 * Covers the task system rules: mapping a sub-task to its kind and start values, pricing a skipped
 * wait, finding groups and pools, and resolving narrative stages. The rules are called with config
 * messages built in the test. Where a rule depends on progress, a fake player supplies the set of
 * simple tokens held, and tests add tokens between calls to see the answer change. Lookups come in
 * pairs or with exact error texts, since callers rely on the difference between null and an
 * exception.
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
#include "schemas/config_rules/TaskSystemSubTaskKind.h"
#include "tests/support/FakePriceHolder.h"
#include "tests/support/ScriptedRandom.h"

namespace {

using namespace config_game;
using TestSupport::ScriptedRandom;

using Player = TestSupport::FakePriceHolder;

// ---- sub-task kinds ----------------------------------------------------------

TEST(TaskSystemSubTaskKind, KindIsTheMemberPositionNotItsNumber) {
  // A plain function pointer is enough as the lambdas capture nothing; each selects one oneof
  // member on a fresh SubTask.
  struct Case {
    void (*set)(SubTask&);
    pdata::SubTaskType kind;
  };
  // The cases are chosen where position and field number drift apart, such as the members numbered
  // 41 to 43, which directly follow 20. Casting Details_case to the kind would give wrong values
  // there.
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
  // OpenChests is the last of 23 members, so its kind is 22 counted from 0, while its field number
  // is 43.
  EXPECT_EQ(static_cast<int>(pdata::SubTaskTypeOpenChests), 22);

  // Every member of the oneof maps to the player-data value of the same name.
  const auto* oneof = SubTask::descriptor()->oneof_decl(0);
  // Walks the descriptor rather than a hand-written list, so a member added to the schema without
  // a matching kind fails here.
  for (int i = 0; i < oneof->field_count(); ++i) {
    SubTask s;
    // Reflection selects the member by its descriptor, just as calling its mutable accessor would.
    s.GetReflection()->MutableMessage(&s, oneof->field(i));
    EXPECT_EQ(pdata::SubTaskType_Name(ConfigRules::SubTaskKindOf(s)),
              "SubTaskType" + oneof->field(i)->name());
  }
}

TEST(TaskSystemSubTaskKind, UnsetDetailsFailWithTheCaseName) {
  SubTask s;
  try {
    ConfigRules::SubTaskKindOf(s);
    FAIL() << "no error";
  } catch (const CoreGame::NotImplementedException& e) {
    // The text is the name of the unset case, so code that reports the error depends on this
    // spelling.
    EXPECT_STREQ(e.what(), "None");
  }
  // A seed needs the kind as well, so unset details must fail here too instead of yielding an
  // empty seed.
  EXPECT_THROW(ConfigRules::SubTaskSeedOf(s), CoreGame::NotImplementedException);
}

TEST(TaskSystemSubTaskKind, SeedsCarryIdsAndCountsByKind) {
  {
    SubTask s;
    s.mutable_wait()->set_duration(90);
    const auto seed = ConfigRules::SubTaskSeedOf(s);
    EXPECT_EQ(seed.StartEntryCount, 0);
    // Durations are configured in seconds and counted in milliseconds: 90 becomes 90000.
    EXPECT_EQ(seed.EntryCount, 90000);
  }
  {
    SubTask s;
    s.mutable_wait()->set_duration(5000000);
    // The product of 5,000,000 and 1000 no longer fits 32 bits, so the widening to 64 bits has to
    // happen before the multiplication.
    EXPECT_EQ(ConfigRules::SubTaskSeedOf(s).EntryCount, 5000000000ll);
  }
  {
    SubTask s;
    s.mutable_getaccountlevel()->set_level(5);
    const auto seed = ConfigRules::SubTaskSeedOf(s);
    // For a level goal the start count equals the target, unlike Wait, which starts at 0.
    EXPECT_EQ(seed.StartEntryCount, 5);
    EXPECT_EQ(seed.EntryCount, 5);
  }
  {
    SubTask s;
    s.mutable_hasareas()->add_areatypeids("hall");
    s.mutable_hasareas()->add_areatypeids("terrace");
    const auto seed = ConfigRules::SubTaskSeedOf(s);
    // Kinds that name several things fill the id list in config order and leave both counts at 0.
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
    s.mutable_makerecipesbytag()->set_typetag("soup");
    s.mutable_makerecipesbytag()->set_count(3);
    const auto seed = ConfigRules::SubTaskSeedOf(s);
    // The tag travels in the single-id field, and the count is used for both the start and the
    // current value.
    EXPECT_EQ(seed.EntryTypeID, "soup");
    EXPECT_EQ(seed.StartEntryCount, 3);
    EXPECT_EQ(seed.EntryCount, 3);
  }
}

// ---- wait skip price ---------------------------------------------------------

Price SkipPrice(uint32_t count) {
  // Fills more than the count, so the tests can notice if a scaled price drops the other fields of
  // the entry or the token gate.
  Price p;
  auto* t = p.add_tokens();
  t->set_tokentypeid("gem");
  t->set_count(count);
  t->set_maxcount(99);
  t->set_strategytypeid("OneOf");
  p.add_ispricenonzerorequredsimpletokens("vip");
  return p;
}

// The count is scaled by remaining / total and rounded up, with a floor of 1. With 30000 of 120000
// ms left, 10 becomes 2.5 and is charged as 3.
TEST(TaskSystemWaitSkip, PriceShrinksWithTheTimeLeft) {
  SubTaskDetails_Wait wait;
  wait.set_duration(120);
  const int64_t total = ConfigRules::WaitLengthMs(wait);
  const struct {
    int64_t remaining;
    // With 0 or a negative remainder the price is still 1, so an expired wait isn't skipped for
    // free by this function.
    uint32_t expected;
  } cases[] = {{30000, 3}, {100, 1}, {120000, 10}, {0, 1}, {-5, 1}};
  for (const auto& c : cases) {
    const Price charged = ConfigRules::WaitSkipPrice(SkipPrice(10), c.remaining, total);
    ASSERT_EQ(charged.tokens_size(), 1);
    EXPECT_EQ(charged.tokens(0).count(), c.expected) << c.remaining;
    EXPECT_EQ(charged.tokens(0).tokentypeid(), "gem");
    // The rest of the entry and the price's gate are kept.
    EXPECT_EQ(charged.tokens(0).maxcount(), 99u);
    EXPECT_EQ(charged.tokens(0).strategytypeid(), "OneOf");
    ASSERT_EQ(charged.ispricenonzerorequredsimpletokens_size(), 1);
    EXPECT_EQ(charged.ispricenonzerorequredsimpletokens(0), "vip");
  }
}

TEST(TaskSystemWaitSkip, RatioIsDoublePrecisionDivisionFirst) {
  // 9 / 11 x 77 is 63.00000000000001 in double, so the ceiling is 64; the
  // exact product 9 x 77 / 11 would give 63.
  EXPECT_EQ(ConfigRules::WaitSkipPrice(SkipPrice(77), 9, 11).tokens(0).count(), 64u);
}

TEST(TaskSystemWaitSkip, ZeroLengthAndHugeRemaindersAreSafe) {
  // A total of 0 leaves no ratio to compute and is reported as an argument error.
  EXPECT_THROW(ConfigRules::WaitSkipPrice(SkipPrice(10), 5, 0),
               CoreGame::ArgumentOutOfRangeException);
  // The scaled value is far beyond 32 bits; it must be held at the largest count, as converting an
  // out-of-range double to an integer is undefined.
  const Price capped = ConfigRules::WaitSkipPrice(SkipPrice(4000000000u), INT64_MAX, 1);
  EXPECT_EQ(capped.tokens(0).count(), 0xFFFFFFFFu);
  // The floor of 1 applies to existing entries: a price without tokens stays without tokens.
  EXPECT_EQ(ConfigRules::WaitSkipPrice(Price(), 5, 10).tokens_size(), 0);
}

// ---- groups and pools ------------------------------------------------------

TEST(TaskSystemGroups, MissingGroupsAndEntriesNameThemselves) {
  // Indexing the nested maps creates both the group and its empty entry, which is enough for the
  // lookup to succeed.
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
    // The group exists and just the entry is missing, so the error must name both, unlike the
    // group error above.
    ConfigRules::FindGroupEntry(config, "Visitors", "Vip");
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Not found tasks group entry! Group: 'Visitors', Entry: 'Vip'");
  }
}

TEST(TaskSystemGroups, FirstServingPoolListWins) {
  TaskSystemPool pool;
  // Appends one list to the pool and returns it, so a test can compare addresses. Protobuf keeps
  // the elements of a repeated message field in place when more are added, so the pointer stays
  // valid.
  auto add = [&](std::vector<std::string> groups, std::vector<std::string> entries) {
    auto* list = pool.add_entries();
    for (auto& g : groups)
      list->add_grouptypeids(g);
    for (auto& e : entries)
      list->add_entrytypeids(e);
    return list;
  };
  add({"Visitors"}, {"Other"});
  const auto* first = add({"Phone", "Visitors"}, {"Regular"});
  add({"Visitors"}, {"Regular"});
  // The first list has the group but not the entry, so it is passed over: both must be in the same
  // list. The third also matches but comes later.
  EXPECT_EQ(ConfigRules::FindPoolList(pool, "Visitors", "Regular"), first);
  EXPECT_EQ(ConfigRules::FindPoolList(pool, "Visitors", "Missing"), nullptr);
  // GetPoolList is the strict form: where FindPoolList returns null, it throws with both ids in
  // the text.
  try {
    ConfigRules::GetPoolList(pool, "Courier", "Regular");
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Not found tasks pool. GroupTypeId: 'Courier', EntryTypeId: 'Regular'.");
  }
}

TEST(TaskSystemGroups, SubTaskTargetCountsSharesWhoseTokensAreSet) {
  TaskSystem_Group group;
  // A share without required tokens counts for any player, so the target starts at 2.
  group.add_subtaskcounttocreate()->set_counttocreate(2);
  auto* extra = group.add_subtaskcounttocreate();
  extra->set_counttocreate(1);
  extra->add_requiredsimpletokens("slot");
  Player player;
  EXPECT_EQ(ConfigRules::SubTaskCountTarget(group, player), 2u);
  player.simpleTokens.insert("slot");
  // Holding "slot" unlocks the second share: 2 + 1 = 3. The target must be computed again when
  // tokens change.
  EXPECT_EQ(ConfigRules::SubTaskCountTarget(group, player), 3u);

  TaskSystem_Entry entry;
  entry.add_requiredsimpletokens("a");
  entry.add_requiredsimpletokens("slot");
  // The player holds "slot" but not "a"; one missing token is enough to close the entry.
  EXPECT_FALSE(ConfigRules::IsGroupEntryAvailable(entry, player));
  player.simpleTokens.insert("a");
  EXPECT_TRUE(ConfigRules::IsGroupEntryAvailable(entry, player));
  // An empty requirement list is met by a player who holds nothing.
  EXPECT_TRUE(ConfigRules::IsGroupEntryAvailable(TaskSystem_Entry(), Player()));
}

TEST(TaskSystemGroups, EnergyQueueCountsAndWraps) {
  EXPECT_EQ(ConfigRules::EnergyQueueTaskCount(5, 2), 3u);
  // The result is held at 0; a plain unsigned 2 - 5 would wrap to about 4.29 billion tasks.
  EXPECT_EQ(ConfigRules::EnergyQueueTaskCount(2, 5), 0u);
  // Three positions moved on a queue of four, from position 2.
  uint32_t index = 2;
  // The index goes 2, 3, 0, 1: after the last position it starts again at 0.
  for (int i = 0; i < 3; ++i)
    index = ConfigRules::NextGenerationIndex(index, 4);
  EXPECT_EQ(index, 1u);
  // A queue of length 0 has no position to move to, and a modulo by 0 would be undefined.
  EXPECT_THROW(ConfigRules::NextGenerationIndex(0, 0), CoreGame::ArgumentOutOfRangeException);
}

// ---- narrative stages --------------------------------------------------------

TEST(TaskSystemNarrative, StagesUseDefaultsAndAreDoneByTheirRewardTokens) {
  ConfigNarrativeStageTypes config;
  config.set_defaulttaskgrouptypeid("Narrative");
  config.set_defaulttaskentrytypeid("Main");
  auto& plain = (*config.mutable_narrativestagetypes())["intro"];
  // The token "s" links the two stages: "intro" grants it as a reward and "courier" requires it.
  plain.mutable_reward()->add_simpletokens()->set_simpletokentypeid("s");
  auto& own = (*config.mutable_narrativestagetypes())["courier"];
  own.set_taskgrouptypeid("Courier");
  own.add_requiredsimpletokens("s");
  own.set_forcecompletebythistoken("x");

  const auto defaults = ConfigRules::StageTaskAddress(config, plain);
  EXPECT_EQ(defaults.GroupTypeID, "Narrative");
  EXPECT_EQ(defaults.EntryTypeID, "Main");
  // Group and entry fall back separately: this stage sets its own group and still takes the
  // default entry.
  const auto mixed = ConfigRules::StageTaskAddress(config, own);
  EXPECT_EQ(mixed.GroupTypeID, "Courier");
  EXPECT_EQ(mixed.EntryTypeID, "Main");

  Player player;
  EXPECT_TRUE(ConfigRules::IsStageRequirementMet(plain, player));
  EXPECT_FALSE(ConfigRules::IsStageRequirementMet(own, player));
  EXPECT_FALSE(ConfigRules::IsStageDone(plain, player));
  player.simpleTokens.insert("s");
  // Done is read from the player's tokens, not from a stored flag, so gaining "s" by any route
  // completes "intro".
  EXPECT_TRUE(ConfigRules::IsStageDone(plain, player));
  EXPECT_TRUE(ConfigRules::IsStageRequirementMet(own, player));
  EXPECT_FALSE(ConfigRules::IsStageDone(own, player));  // no reward tokens: never done

  // Matching "x" is enough; "y" belongs to no stage and is ignored.
  EXPECT_EQ(ConfigRules::StagesForcedBy(config, {}, {"x", "y"}),
            std::vector<std::string>{"courier"});
  // "s" is a reward and a requirement here, but no stage names it as its forcing token, so nothing
  // is forced.
  EXPECT_TRUE(ConfigRules::StagesForcedBy(config, {}, {"s"}).empty());
}

TEST(TaskSystemNarrative, ForcedStagesComeInThePayloadOrderOfTheStages) {
  // Stages b, A, c in payload order; b and c are forced by "t", A by "u".
  config_game::ConfigNarrativeStageTypes config;
  // A protobuf map doesn't remember insertion order, so the payload order has to be passed along
  // as a separate list.
  for (const char* id : {"b", "A", "c"}) {
    (*config.mutable_narrativestagetypes())[id].set_forcecompletebythistoken(
        std::string(id) == "A" ? "u" : "t");
  }
  // This order differs from the sorted one, where "A" comes first, so the two kinds of result
  // can't be confused.
  const std::vector<std::string> order{"b", "A", "c"};
  EXPECT_EQ(ConfigRules::StagesForcedBy(config, order, {"t", "u"}),
            (std::vector<std::string>{"b", "A", "c"}));
  // Stages that aren't forced drop out, and the rest keep their relative order.
  EXPECT_EQ(ConfigRules::StagesForcedBy(config, order, {"t"}),
            (std::vector<std::string>{"b", "c"}));
  // Without the payload's order the stages come by id.
  EXPECT_EQ(ConfigRules::StagesForcedBy(config, {}, {"t", "u"}),
            (std::vector<std::string>{"A", "b", "c"}));
}

}  // namespace
