/*
 * Feeds binary protobuf payloads, listed by config id, to the game's config accessor and checks
 * the tables, single records and derived indexes that come out. Init parses the payloads in list
 * order, and indexes built from several records are made afterwards in OnInit, so a failure during
 * parsing leaves those indexes empty. Several tests assemble wire bytes from small messages,
 * because the order of entries on the wire is what the tables must preserve. The fixture creates a
 * new accessor and a log capture for each test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config_game/config_beauty_level_grades.pb.h"
#include "config_game/config_boxes.pb.h"
#include "config_game/config_chest_types.pb.h"
#include "config_game/config_competitions.pb.h"
#include "config_game/config_env_areas.pb.h"
#include "config_game/config_env_objects.pb.h"
#include "config_game/config_events_types.pb.h"
#include "config_game/config_exchange_types.pb.h"
#include "config_game/config_flow_grades.pb.h"
#include "config_game/config_game.pb.h"
#include "config_game/config_game_progress.pb.h"
#include "config_game/config_game_progress_by_narrative_stages.pb.h"
#include "config_game/config_graphic_tiers.pb.h"
#include "config_game/config_level_grades.pb.h"
#include "config_game/config_narrative_stages_types.pb.h"
#include "config_game/config_order_types.pb.h"
#include "config_game/config_presets.pb.h"
#include "config_game/config_recipe_types.pb.h"
#include "config_game/config_shop.pb.h"
#include "config_game/config_simple_token_types.pb.h"
#include "config_game/config_task_template_types.pb.h"
#include "config_game/config_token_types.pb.h"

#include "core/Exceptions.h"
#include "core/logging/CapturingAppender.h"
#include "shell/config/GameConfigsAccessor.h"
#include "tests/shell/support/ConfigPayloads.h"

namespace {

using CoreGameImpl::GameConfigsAccessor;
using ShellTest::Bytes;
using ShellTest::CacheList;
using ShellTest::Record;
namespace cg = config_game;

// Ids are not checked for repeats, within a list or across the two, which lets a test build a shop
// with a colliding key.
cg::ConfigShop Shop(std::vector<std::string> internalIds, std::vector<std::string> externalIds) {
  cg::ConfigShop shop;
  for (const auto& id : internalIds)
    shop.add_internallottypes()->set_lottypeid(id);
  for (const auto& id : externalIds)
    shop.add_externallottypes()->set_lottypeid(id);
  return shop;
}

cg::ConfigTokenTypes Tokens(std::vector<std::string> ids) {
  cg::ConfigTokenTypes tokens;
  for (const auto& id : ids)
    tokens.add_tokentypes()->set_tokentypeid(id);
  return tokens;
}

// Indexing a protobuf map inserts a default value for an absent key, so the entry exists without
// any field being set. With one entry per message, a caller decides the wire order by joining
// messages.
cg::ConfigEventTypes OneEvent(const std::string& key) {
  cg::ConfigEventTypes events;
  (*events.mutable_eventtypes())[key];
  return events;
}

// Collects keys in the table's own walking order and writes numeric ones as decimal text, so every
// test can compare against a list of strings. The branch must be resolved at compile time:
// std::to_string does not accept a string, and an integer cannot be pushed as one.
template <class Table>
std::vector<std::string> Keys(const Table& table) {
  std::vector<std::string> out;
  for (const auto& [key, value] : table) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(key)>, std::string>)
      out.push_back(key);
    else
      out.push_back(std::to_string(key));
  }
  return out;
}

class GameConfigsAccessorTest : public ::testing::Test {
 protected:
  GameConfigsAccessor& accessor = GameConfigsAccessor::CreateInstance();
  CoreGame::ScopedLogCapture log;
};

TEST_F(GameConfigsAccessorTest, RegistersTheGameConfigIdsInOrder) {
  std::vector<std::string> registered;
  // The walk must follow registration order, not numeric order: 46 comes before 25, and 3 after
  // 41. Moving a registration in the accessor therefore changes this list.
  for (const auto& [id, entry] : accessor.ConfigDescriptions())
    registered.push_back(std::to_string(id) + ":" + entry.ConfigName());
  EXPECT_EQ(registered, (std::vector<std::string>{"2:global",
                                                  "46:graphic_tiers",
                                                  "25:level_grades",
                                                  "35:flow_grades",
                                                  "41:beauty_level_grades",
                                                  "3:tokens",
                                                  "22:simple_tokens",
                                                  "16:recipes",
                                                  "31:task_templates",
                                                  "39:task_system",
                                                  "27:orders",
                                                  "5:shop",
                                                  "17:env_areas",
                                                  "18:env_objects",
                                                  "33:presets",
                                                  "29:boxes",
                                                  "32:events",
                                                  "44:competitions",
                                                  "30:narrative_stages",
                                                  "7:chests",
                                                  "38:exchanges",
                                                  "42:game_progress",
                                                  "43:game_progress_by_narrative_stages"}));
  // Until filled, the tables are empty and the single values absent.
  EXPECT_TRUE(accessor.Tokens().empty());
  EXPECT_EQ(accessor.GlobalSettings(), nullptr);
}

TEST_F(GameConfigsAccessorTest, ShopListsShareOneTable) {
  // One payload carries two repeated fields, and both feed the same table: all internal lots
  // first, then the external ones.
  accessor.Init(CacheList{{5, Record(Bytes(Shop({"lot_a", "lot_b"}, {"iap_c"})))}});
  EXPECT_EQ(Keys(accessor.TradeLots()), (std::vector<std::string>{"lot_a", "lot_b", "iap_c"}));
}

TEST_F(GameConfigsAccessorTest, ADuplicateKeyFailsTheConfigAndStopsTheLoad) {
  GameConfigsAccessor& fresh = GameConfigsAccessor::CreateInstance();
  cg::ConfigRecipeTypes recipes;
  recipes.add_recipetypes()->set_recipetypeid(1);
  // "both" appears in the internal and the external list, and since these share a table the second
  // insert collides. The shop sits between tokens and recipes so that the test can tell what was
  // loaded before the failure from what came after.
  const CacheList cache = {{3, Record(Bytes(Tokens({"gold"})))},
                           {5, Record(Bytes(Shop({"lot_a", "both"}, {"both"})))},
                           {16, Record(Bytes(recipes))}};
  EXPECT_THROW(fresh.Init(cache), CoreGame::DuplicateKeyException);
  const auto events = log.EventsOf("ConfigsAccessor");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].level, CoreGame::Level::FATAL);
  EXPECT_EQ(events[0].Msg(), "Error in parsing binary stream data for config 'shop'.");
  EXPECT_TRUE(events[0].hasException);
  // Earlier configs stay parsed, later ones are not, and OnInit did not run.
  EXPECT_EQ(fresh.Tokens().size(), 1u);
  // Recipes are registered ahead of the shop, yet they stay empty here because their payload comes
  // after it in the cache. The load follows the order of the cache, not of registration.
  EXPECT_EQ(fresh.TokenRecipes().size(), 0u);
  EXPECT_TRUE(fresh.TokenRecipesByResult().empty());
}

TEST_F(GameConfigsAccessorTest, UnregisteredIdsWarnOnceEachAndTheRestParses) {
  // Ids 1, 6 and 45 have no descriptor. The bytes given for 45 are an unfinished varint that would
  // not parse as a message, yet they cause only the warning, so a payload without a descriptor is
  // not parsed.
  accessor.Init(CacheList{{1, Record("")},
                          {3, Record(Bytes(Tokens({"gold", "gems"})))},
                          {6, Record("")},
                          {45, Record("\xff\xff")}});
  EXPECT_EQ(log.Messages(),
            (std::vector<std::string>{"{msg=Not found descriptor for config: 1 }",
                                      "{msg=Not found descriptor for config: 6 }",
                                      "{msg=Not found descriptor for config: 45 }"}));
  for (const auto& e : log.Events()) {
    EXPECT_EQ(e.loggerName, "ConfigAccessor");
    EXPECT_EQ(e.level, CoreGame::Level::WARN);
  }
  EXPECT_EQ(Keys(accessor.Tokens()), (std::vector<std::string>{"gold", "gems"}));
}

TEST_F(GameConfigsAccessorTest, MalformedPayloadRaisesWithoutFatalLog) {
  // The payload announces 5 bytes for field 1 but only the two letters follow, so protobuf parsing
  // fails. Unlike a duplicate key, which is found while filling a table and logged as fatal, this
  // raises with nothing logged.
  EXPECT_THROW(accessor.Init(CacheList{{3, Record("\x0a\x05zz")}}), CoreGame::Exception);
  EXPECT_EQ(log.Count(), 0u);
}

TEST_F(GameConfigsAccessorTest, EmptyPayloadsGiveEmptyTablesAndDefaultRecords) {
  // Zero bytes are a valid protobuf message with every field at its default. The single values
  // therefore become non-null pointers to default records, which differs from the null they hold
  // before any load.
  accessor.Init(CacheList{{2, Record("")}, {29, Record("")}, {30, Record("")}, {3, Record("")}});
  ASSERT_NE(accessor.GlobalSettings(), nullptr);
  EXPECT_EQ(accessor.GlobalSettings()->ByteSizeLong(), 0u);
  ASSERT_NE(accessor.BoxesSettings(), nullptr);
  EXPECT_EQ(accessor.BoxesSettings()->maxspicesboxescount(), 0u);
  ASSERT_NE(accessor.NarrativeStagesData(), nullptr);
  EXPECT_TRUE(accessor.Tokens().empty());
  EXPECT_EQ(log.Count(), 0u);
}

// Each event is serialized on its own and the pieces are joined, since protobuf promises no order
// when it serializes a map with several keys. Joined messages parse as one merged message, so the
// wire order is known exactly.
TEST_F(GameConfigsAccessorTest, MapTablesFollowThePayloadOrder) {
  // Keys written z, a, m: the table keeps that order, not a sorted or hashed one.
  accessor.Init(CacheList{{32, Record(ShellTest::Concat(OneEvent("z_event"), OneEvent("a_event"),
                                                        OneEvent("m_event")))}});
  EXPECT_EQ(Keys(accessor.Events()), (std::vector<std::string>{"z_event", "a_event", "m_event"}));
}

TEST_F(GameConfigsAccessorTest, NestedChestGroupsAndNarrativeStagesFollowThePayloadOrder) {
  // Chest 9 lists its reward groups 5, 1, 2 on the wire; chest 3 comes first.
  std::string chest9;
  // Each pass appends a chest message with a single group. The joined bytes form one chest with
  // groups 5, 1 and 2, whose likelihoods are 50, 10 and 20.
  for (uint32_t group : {5u, 1u, 2u}) {
    cg::ChestType part;
    (*part.mutable_rewardgroups())[group].set_likelihood(group * 10);
    chest9 += part.SerializeAsString();
  }
  cg::ConfigChestTypes first;
  (*first.mutable_chesttypes())[3];
  cg::ChestType chest9Parsed;
  // Confirms that the joined bytes are a valid chest before they are embedded in the outer
  // payload.
  ASSERT_TRUE(chest9Parsed.ParseFromString(chest9));
  cg::ConfigChestTypes second;
  (*second.mutable_chesttypes())[9] = chest9Parsed;
  // Re-encode chest 9's value by hand so its inner order stays 5, 1, 2.
  std::string entry =
      std::string("\x08\x09", 2) + "\x12" + static_cast<char>(chest9.size()) + chest9;
  // A map entry travels as a nested message with the key in field 1 and the value in field 2, so
  // the hand-made entry holds key 9, then the length and bytes of the chest. Each length is
  // written as a single byte, which is a correct varint only below 128; more or larger groups
  // would need a longer encoding.
  std::string payload =
      first.SerializeAsString() + "\x0a" + static_cast<char>(entry.size()) + entry;

  cg::ConfigNarrativeStageTypes stages;
  stages.set_defaulttaskgrouptypeid("narrative");
  std::string stagesPayload = stages.SerializeAsString();
  // The scalar field was serialized first, and the stage pieces do not set it, so it survives the
  // merge. The ids are deliberately unsorted, so a table that sorted its keys would fail.
  for (const char* id : {"stage_b", "stage_a", "stage_c"}) {
    cg::ConfigNarrativeStageTypes one;
    (*one.mutable_narrativestagetypes())[id];
    stagesPayload += one.SerializeAsString();
  }

  accessor.Init(CacheList{{7, Record(payload)}, {30, Record(stagesPayload)}});
  EXPECT_EQ(Keys(accessor.ChestTypes()), (std::vector<std::string>{"3", "9"}));
  EXPECT_EQ(Keys(accessor.ChestRewardGroups(9)), (std::vector<std::string>{"5", "1", "2"}));
  EXPECT_EQ(accessor.ChestRewardGroups(9).Find(1).likelihood(), 10u);
  // Chest 3 exists but has no groups and yields an empty table; chest 4 was not in the payload at
  // all, so asking for its groups throws.
  EXPECT_TRUE(accessor.ChestRewardGroups(3).empty());
  EXPECT_THROW(accessor.ChestRewardGroups(4), CoreGame::NullReferenceException);
  EXPECT_EQ(Keys(accessor.NarrativeStageTypes()),
            (std::vector<std::string>{"stage_b", "stage_a", "stage_c"}));
  EXPECT_EQ(accessor.NarrativeStagesData()->defaulttaskgrouptypeid(), "narrative");
  // The table's records are the parsed message's own.
  EXPECT_EQ(&accessor.NarrativeStageTypes().Find("stage_a"),
            &accessor.NarrativeStagesData()->narrativestagetypes().at("stage_a"));
}

TEST_F(GameConfigsAccessorTest, DerivedIndexes) {
  cg::ConfigRecipeTypes recipes;
  // The index by result must lead back to the full recipe: "pizza" finds the recipe with id 4.
  for (auto [id, result] : std::vector<std::pair<uint32_t, std::string>>{{4, "pizza"}, {2, ""}}) {
    auto* r = recipes.add_recipetypes();
    r->set_recipetypeid(id);
    r->set_resulttokentypeid(result);
  }
  cg::ConfigEnvAreaTypes areas;
  for (const char* key : {"b", "A", "a"})
    (*areas.mutable_envstructuretypes())[key];
  accessor.Init(CacheList{{16, Record(Bytes(recipes))}, {17, Record(Bytes(areas))}});
  EXPECT_EQ(accessor.TokenRecipesByResult().Find("pizza").recipetypeid(), 4u);
  EXPECT_EQ(accessor.TokenRecipesByResult().Find("").recipetypeid(), 2u);
  std::vector<std::string> ordered;
  // Unlike the tables that keep payload order, this view is sorted. The expected "A", "a", "b"
  // agrees with their byte values 65, 97 and 98.
  for (const auto& [key, structure] : accessor.EnvStructsOrderedLikeOnServer())
    ordered.push_back(key);
  EXPECT_EQ(ordered, (std::vector<std::string>{"A", "a", "b"}));
}

// The recipe ids 1 and 2 differ, so the recipe table itself has no collision. The clash appears
// only in the index keyed by result, where both recipes claim "pizza".
TEST_F(GameConfigsAccessorTest, TwoRecipesOfOneResultFailOnInit) {
  cg::ConfigRecipeTypes recipes;
  for (uint32_t id : {1u, 2u}) {
    auto* r = recipes.add_recipetypes();
    r->set_recipetypeid(id);
    r->set_resulttokentypeid("pizza");
  }
  cg::ConfigEnvAreaTypes areas;
  (*areas.mutable_envstructuretypes())["hall"];
  EXPECT_THROW(accessor.Init(CacheList{{16, Record(Bytes(recipes))}, {17, Record(Bytes(areas))}}),
               CoreGame::DuplicateKeyException);
  // The areas were given to the same Init, yet their ordered view is empty: the recipe index is
  // built first, and its exception ends OnInit before the view is filled.
  EXPECT_TRUE(accessor.EnvStructsOrderedLikeOnServer().empty());
}

TEST_F(GameConfigsAccessorTest, ANewInstanceStartsEmpty) {
  const CacheList cache = {{3, Record(Bytes(Tokens({"gold"})))}};
  accessor.Init(cache);
  // CreateInstance also changes what Instance returns, so from here on the test works only with
  // the new accessor.
  GameConfigsAccessor& next = GameConfigsAccessor::CreateInstance();
  EXPECT_EQ(GameConfigsAccessor::Instance(), &next);
  EXPECT_TRUE(next.Tokens().empty());
  // Loading the same cache again would hit the duplicate "gold" if tables were shared between
  // instances, so the absence of an exception shows that each instance has its own.
  EXPECT_NO_THROW(next.Init(cache));
  EXPECT_EQ(next.Tokens().size(), 1u);
}

// The progress map holds plain numbers instead of messages, so the table must also work when a
// value is a scalar: "stage_1" gives 4. The second table has numeric keys and is checked only for
// the presence of key 4.
TEST_F(GameConfigsAccessorTest, ScalarMapValues) {
  cg::ConfigGameProgressByNarrativeStageTypes progress;
  (*progress.mutable_gameprogressbynarrativestages())["stage_1"] = 4;
  cg::ConfigGameProgressTypes states;
  (*states.mutable_lineargameprogressstates())[4];
  accessor.Init(CacheList{{43, Record(Bytes(progress))}, {42, Record(Bytes(states))}});
  EXPECT_EQ(accessor.GameProgressByNarrativeStages().Find("stage_1"), 4u);
  EXPECT_TRUE(accessor.LinearGameProgress().Contains(4));
}

}  // namespace
