/*
 * Test data flows through here in two separate streams. For configuration, a ModelConfigs is
 * filled by its Add helpers or by hand, then LoadConfigs turns it into protobuf payloads, installs
 * the game sections first and initialises the client accessor after them. For player state,
 * SetToken, SetSimpleTokens and AddTask edit a document in place and touch no accessor.
 * LoadConfigs replaces shared accessor instances, so a change made to a ModelConfigs afterwards
 * has no effect until it is loaded again. Ids are not cross-checked here: whoever fills the data
 * keeps references between types, views and documents consistent.
 */
#pragma once
// The configuration the player-state model's tests and benchmark build the
// model from, and small builders of game-base documents.
//
// ModelConfigs::Minimal() is a small but complete configuration (tokens,
// grades, task groups, the default style ...); a test or benchmark changes
// it and LoadConfigs fills both config accessors from it (maps keep the
// order given here on the wire). The clock of a run stands at kNowMs.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include "client_ai_data/ai_data.pb.h"
#include "client_view_data/rate_request_settings.pb.h"
#include "client_view_data/view_data_abilitiesproto.pb.h"
#include "client_view_data/view_data_bank_screen.pb.h"
#include "client_view_data/view_data_beaty_grades.pb.h"
#include "client_view_data/view_data_chapters.pb.h"
#include "client_view_data/view_data_characters.pb.h"
#include "client_view_data/view_data_chests.pb.h"
#include "client_view_data/view_data_conversation_screen.pb.h"
#include "client_view_data/view_data_env_objects.pb.h"
#include "client_view_data/view_data_environment.pb.h"
#include "client_view_data/view_data_events.pb.h"
#include "client_view_data/view_data_flow_grades.pb.h"
#include "client_view_data/view_data_global.pb.h"
#include "client_view_data/view_data_languages.pb.h"
#include "client_view_data/view_data_level_grades.pb.h"
#include "client_view_data/view_data_narrative.pb.h"
#include "client_view_data/view_data_notifications.pb.h"
#include "client_view_data/view_data_prefabs.pb.h"
#include "client_view_data/view_data_recipes_screen.pb.h"
#include "client_view_data/view_data_shop_screen.pb.h"
#include "client_view_data/view_data_simple_tokens.pb.h"
#include "client_view_data/view_data_styles.pb.h"
#include "client_view_data/view_data_table_missions.pb.h"
#include "client_view_data/view_data_tasks.pb.h"
#include "client_view_data/view_data_tips.pb.h"
#include "client_view_data/view_data_tokens.pb.h"
#include "client_view_data/view_data_trade_lots.pb.h"
#include "client_visualEffect_data/view_data_subtitles.pb.h"
#include "client_visualEffect_data/view_data_visual_effects.pb.h"
#include "config_common/config_initial_data.pb.h"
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
#include "config_game/config_level_grades.pb.h"
#include "config_game/config_narrative_stages_types.pb.h"
#include "config_game/config_order_types.pb.h"
#include "config_game/config_recipe_types.pb.h"
#include "config_game/config_shop.pb.h"
#include "config_game/config_simple_token_types.pb.h"
#include "config_game/config_task_system.pb.h"
#include "config_game/config_task_template_types.pb.h"
#include "config_game/config_token_types.pb.h"
#include "pdata/pdata_game_base.pb.h"

#include "rules/tokens/WAHBitArray.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"
#include "tests/shell/support/ConfigPayloads.h"
#include "tests/shell/support/GameConfigBuilder.h"

namespace ModelTest {

// 2023-11-14 22:13:20 UTC.
inline constexpr int64_t kNowMs = 1'700'000'000'000;
// The same instant as kNowMs in whole seconds: 1'700'000'000 * 1000 = 1'700'000'000'000. Change
// the two together, since documents mix second and millisecond fields.
inline constexpr uint32_t kNow = 1'700'000'000;

// A list of pairs standing in for a protobuf map, whose own iteration order is not fixed. Unlike a
// map it accepts the same key twice; both entries are then written, and a protobuf parser keeps
// the last one.
template <class K, class V>
using Ordered = std::vector<std::pair<K, V>>;

// The configuration both accessors are filled from; maps keep the order
// given here on the wire.
struct ModelConfigs {
  // Game-side configuration from here to orders. The plain vectors are for sections whose message
  // holds a repeated field, the Ordered lists for sections whose message holds a map.
  config_game::ConfigGlobal global;
  std::vector<config_game::TokenType> tokens;
  std::vector<config_game::SimpleTokenType> simpleTokens;
  Ordered<uint32_t, config_game::LevelGradeEntry> accountGrades;
  std::vector<config_game::BeautyLevelGradeEntry> beautyGrades;
  std::vector<config_game::FlowGradeEntry> flowGrades;
  Ordered<std::string, config_game::TaskSystem_Group> taskGroups;
  Ordered<std::string, config_game::EventType> events;
  Ordered<uint32_t, config_game::ChestType> chests;
  // Shares one config section with chests: LoadConfigs writes the chests first and these groups
  // after them into the same payload.
  Ordered<uint32_t, config_game::RewardGroupType> chestRewardGroups;
  std::vector<config_game::ExchangeType> exchanges;
  std::vector<config_game::RecipeType> recipes;
  std::vector<config_game::EnvObjType> envObjects;
  Ordered<std::string, config_game::EnvGridType> grids;
  // Goes into the same section as grids and is written ahead of them.
  Ordered<std::string, config_game::EnvStructureType> structures;
  config_game::ConfigShop shop;
  config_game::ConfigBoxes boxes;
  Ordered<std::string, config_game::NarrativeStageType> narrativeStages;
  std::vector<config_game::TaskTemplateType> templates;
  std::vector<config_game::OrderType> orders;

  // Client-side view data from here on. It is kept apart from the game types above, so an id may
  // have a type without a look; AddToken, for one, leaves this list alone, while AddEvent,
  // AddEnvObject and AddRecipe fill both sides.
  Ordered<std::string, client_view_data::ViewData_Token> tokensView;
  client_view_data::ViewDataSimpleTokensCollection simpleTokensView;
  Ordered<std::string, client_view_data::ViewData_EnvObject> envObjectsView;
  Ordered<std::string, client_view_data::ViewData_Event> eventsView;
  client_view_data::ViewDataShopScreenCollection shopScreen;
  // Reaches the client accessor only while withStyles is true.
  Ordered<std::string, client_view_data::ViewData_Style> styles;
  client_view_data::ViewDataFlowGradesCollection flowGradesView;
  Ordered<std::string, client_view_data::ViewData_Chest> chestsView;
  // Every task group gets a look with empty default details unless given one.
  client_view_data::ViewDataTasksCollection tasksView;
  client_view_data::ViewData_Narrative narrativeView;
  client_view_data::ViewDataRecipesScreenCollection recipesScreen;
  Ordered<std::string, client_view_data::ViewData_TradeLot> tradeLotsView;
  client_view_data::ViewDataBankScreenCollection bankScreen;
  Ordered<std::string, client_view_data::ViewData_TablePoint> tablePoints;
  client_view_data::ViewData_ChaptersData chaptersView;
  // Installed only when set (grid cell sizes, grid designs).
  std::optional<client_view_data::ViewDataGlobal> dataGlobal;
  // An unset optional sends no record at all, which differs from the plain messages here: those
  // are sent even when empty.
  std::optional<client_view_data::ViewData_LevelGrade> levelGradesView;
  std::optional<client_view_data::ViewData_BeautyGrade> beautyGradesView;
  std::optional<client_view_data::ViewData_Abilities> abilitiesView;
  // Not an optional, but treated like one: an empty list sends no record.
  Ordered<std::string, client_view_data::ViewData_EnvGridDescr> gridsView;
  std::optional<client_view_data::ViewDataPrefabsCollection> prefabs;
  std::optional<client_visualEffect_data::ViewDataVisualEffectsCollection> visualEffects;
  client_view_data::ViewDataNotificationsCollection notificationsView;
  // The narrative screens' view data, installed only when set.
  std::optional<client_visualEffect_data::ViewData_VideoSubtitlesCollection> subtitlesView;
  std::optional<client_view_data::ViewDataConversationScreen> conversationView;
  std::optional<client_view_data::ViewDataCharactersCollection> charactersView;
  // Controls two steps of LoadConfigs together: sending the styles record and calling
  // CreateGameConfigsDependentData. Set it to false to load a client configuration with neither.
  bool withStyles = true;

  // ---- helpers for tests ----
  config_game::TokenType& AddToken(
      const std::string& id,
      config_game::TokenGroupID group = config_game::TokenGroupID_Currency) {
    // The reference points into a vector, so finish with it before adding another token, whether
    // directly or through AddRecipe, which may add the dish. Ids are not checked for duplicates.
    config_game::TokenType& token = tokens.emplace_back();
    token.set_tokentypeid(id);
    token.set_groupid(group);
    return token;
  }
  config_game::SimpleTokenType& AddSimpleToken(const std::string& name, uint32_t index) {
    // The index is the bit position that SetSimpleTokens uses for this token in a document, so
    // give each token its own.
    config_game::SimpleTokenType& token = simpleTokens.emplace_back();
    token.set_simpletokenname(name);
    token.set_inttokentypeid(index);
    return token;
  }
  // The entries reach the config in key order.
  config_game::TaskSystem_Group& AddTaskGroup(const std::string& id,
                                              std::vector<std::string> entries = {"Regular"}) {
    // emplace_back returns the new pair, and .second is the group stored in it. The reference
    // holds until the next group is added.
    config_game::TaskSystem_Group& group =
        taskGroups.emplace_back(id, config_game::TaskSystem_Group()).second;
    // Indexing a protobuf map creates the missing entry with default values, which is all that is
    // needed here; a repeated name adds nothing. Callers fill in an entry through the returned
    // group.
    for (const std::string& entry : entries)
      (*group.mutable_entries())[entry];
    return group;
  }
  config_game::LotType& AddLot(const std::string& id) {
    // The lot starts with a price of one gem, so a caller that needs another price edits token 0
    // rather than adding a second one. A repeated protobuf message field keeps its elements in
    // place, so this reference, unlike those into the vectors, survives later AddLot calls.
    config_game::LotType* lot = shop.add_internallottypes();
    lot->set_lottypeid(id);
    lot->mutable_price()->add_tokens()->set_tokentypeid("gems");
    lot->mutable_price()->mutable_tokens(0)->set_count(1);
    return *lot;
  }
  config_game::EventType& AddEvent(const std::string& id) {
    // Adds an empty look under the same id, so the event exists on both the game and the client
    // side. Calling this twice with one id adds two entries to each list.
    eventsView.emplace_back(id, client_view_data::ViewData_Event());
    return events.emplace_back(id, config_game::EventType()).second;
  }
  config_game::EnvObjType& AddEnvObject(const std::string& id) {
    // As with events, the look and the type are added together. The returned type refers into a
    // vector and must be filled before the next object is added.
    envObjectsView.emplace_back(id, client_view_data::ViewData_EnvObject());
    config_game::EnvObjType& type = envObjects.emplace_back();
    type.set_envobjtypeid(id);
    return type;
  }
  // A recipe needs its dish as a token with view data; both are added once.
  config_game::RecipeType& AddRecipe(uint32_t id,
                                     const std::string& result,
                                     const std::vector<std::string>& ingredients = {}) {
    // An existing token is kept as it is, group included; only a missing one is added, as a
    // product. So two recipes may share a dish, and a test may add the dish first with a group of
    // its own.
    if (std::none_of(tokens.begin(), tokens.end(),
                     [&](const auto& t) { return t.tokentypeid() == result; }))
      AddToken(result, config_game::TokenGroupID_Product);
    // Checked apart from the token, because AddToken adds no view data: a dish added earlier by
    // hand can have its type but still lack its look.
    if (std::none_of(tokensView.begin(), tokensView.end(),
                     [&](const auto& v) { return v.first == result; }))
      tokensView.emplace_back(result, client_view_data::ViewData_Token());
    config_game::RecipeType& recipe = recipes.emplace_back();
    recipe.set_recipetypeid(id);
    recipe.set_resulttokentypeid(result);
    // Ingredients are stored by id only. Unlike the dish they are not added as tokens, so the
    // caller adds them, as the large configuration does with dough.
    for (const std::string& ingredient : ingredients)
      recipe.add_tokentypeids(ingredient);
    return recipe;
  }
  // A narrative stage needs its view data as well as its config.
  config_game::NarrativeStageType& AddNarrativeStage(const std::string& id) {
    (*narrativeView.mutable_narrativestages())[id];
    // The line above creates the stage's view data merely by indexing the map, so a stage added
    // here has both halves under the same id.
    return narrativeStages.emplace_back(id, config_game::NarrativeStageType()).second;
  }
  void AddAccountGrade(uint32_t level, uint32_t xp) {
    config_game::LevelGradeEntry grade;
    // With xp 0 the condition stays unset rather than asking for zero xp. Minimal() uses this for
    // level 0, while its level 1 asks for 100 xp and level 2 for 250.
    if (xp != 0) {
      auto* token = grade.mutable_requiredcondition()->add_tokens();
      token->set_tokentypeid("xp");
      token->set_count(xp);
    }
    accountGrades.emplace_back(level, grade);
  }
  void AddBeautyGrade(uint32_t level, uint32_t requiredBeauty, uint32_t maxEnergy) {
    // Grades stay in the order they are added, as nothing here sorts them; Minimal() adds them by
    // rising level and required beauty.
    config_game::BeautyLevelGradeEntry& grade = beautyGrades.emplace_back();
    grade.set_beautylevelgradeid(level);
    grade.set_requiredbeauty(requiredBeauty);
    grade.set_maxenergy(maxEnergy);
  }
  void AddStyle(const std::string& id,
                const std::string& floorToken,
                const std::string& wallToken) {
    client_view_data::ViewData_Style style;
    style.set_floordecortokentypeid(floorToken);
    style.set_walldecortokentypeid(wallToken);
    // The style names its lots by ids built from its own id: "it" gives lot_floor_it and
    // lot_wall_it. The same two strings are passed to AddLot below, so both must change together
    // or the style points at lots the shop lacks.
    style.set_floordecorlottypeid("lot_floor_" + id);
    style.set_walldecorlottypeid("lot_wall_" + id);
    styles.emplace_back(id, style);
    // Adds the lots to the shop with AddLot's price of one gem each.
    AddLot("lot_floor_" + id);
    AddLot("lot_wall_" + id);
  }

  // A configuration every model Part can be built from.
  static ModelConfigs Minimal() {
    ModelConfigs c;
    // Groups as the shipped content has them: analytics tell currencies apart.
    for (const char* id : {"gems", "gold"})
      c.AddToken(id);
    // These two differ from gems and gold only in their group. AddAccountGrade refers to xp by
    // name, so the token has to stay.
    for (const char* id : {"energy", "xp"})
      c.AddToken(id, config_game::TokenGroupID_Sys);
    // Each of the four restore prices gets exactly one token. The amounts differ (2 gems, 150
    // gold, 30 gems, 40 gems), so a test can tell from the charge which price was applied.
    auto* energy = c.global.mutable_energysettings();
    energy->set_energyrestoretime(60);
    auto* restore = energy->mutable_defaultrestoreprice()->add_tokens();
    restore->set_tokentypeid("gems");
    restore->set_count(2);
    auto* special = energy->mutable_specialrestoreprice()->add_tokens();
    special->set_tokentypeid("gold");
    special->set_count(150);
    auto* full = energy->mutable_defaultfullrestoreprice()->add_tokens();
    full->set_tokentypeid("gems");
    full->set_count(30);
    auto* fullSpecial = energy->mutable_specialfullrestoreprice()->add_tokens();
    fullSpecial->set_tokentypeid("gems");
    fullSpecial->set_count(40);
    c.global.mutable_gamesettings()->set_maxobjectsinhand(3);
    // Three grades allow two level steps, with thresholds of 100 and 250 xp. Tests that need
    // higher levels add their own grades after this call.
    c.AddAccountGrade(0, 0);
    c.AddAccountGrade(1, 100);
    c.AddAccountGrade(2, 250);
    // Level, required beauty and maximum energy: 0 beauty gives level 0 with 20 energy, 50 gives
    // level 1 with 25, and 120 gives level 2 with 30.
    c.AddBeautyGrade(0, 0, 20);
    c.AddBeautyGrade(1, 50, 25);
    c.AddBeautyGrade(2, 120, 30);
    config_game::FlowGradeEntry& flow = c.flowGrades.emplace_back();
    flow.set_flowgradetypeid(0);
    // Each group gets the single entry Regular, AddTaskGroup's default. Documents that use AddTask
    // with Visitors and Regular depend on these names.
    for (const char* group : {"Idlers", "Visitors", "SpecialVisitors", "Narrative", "Table"})
      c.AddTaskGroup(group);
    c.boxes.mutable_boxessettings()->set_maxspicesboxescount(3);
    // Also adds two lots to the shop, so a minimal configuration already has lot_floor_it and
    // lot_wall_it in it.
    c.AddStyle("it", "", "");
    return c;
  }
};

namespace detail {

// Writes a map in the order of the list instead of the map's own. Each pair is put alone into a
// fresh Container and serialised, and the bytes are joined; protobuf merges concatenated messages
// on parsing, so the result reads as one Container with all entries. Container is named by the
// caller, the other types are deduced, and put says which map field receives the pair.
template <class Container, class K, class V, class Put>
std::string MapPayload(const Ordered<K, V>& entries, Put put) {
  std::string payload;
  for (const auto& [key, value] : entries) {
    Container one;
    put(one, key, value);
    // Maps inside a value (a task group's entries ...) go out in key order:
    // the map's own order differs from run to run.
    google::protobuf::io::StringOutputStream stream(&payload);
    // The stream appends to payload, and both objects live for one pass of the loop only. Their
    // destructors hand back the unused buffer, which cuts payload to its true length before the
    // next entry is appended or the string is returned.
    google::protobuf::io::CodedOutputStream coded(&stream);
    coded.SetSerializationDeterministic(true);
    one.SerializeToCodedStream(&coded);
  }
  // An empty list gives an empty string, which parses as a message with no entries.
  return payload;
}

// The builder's orderedPayloads are keyed by the plain integer, so the section type is cast here
// once for all of them.
inline int32_t Id(config_common::ConfigDataType type) {
  return static_cast<int32_t>(type);
}

}  // namespace detail

// What the model's tests install, in this order.
inline const ShellTest::Sections kModelSections{config_common::Global,
                                                config_common::TokenTypes,
                                                config_common::SimpleTokenTypes,
                                                config_common::LevelGradeTypes,
                                                config_common::BeautyLevelGradeTypes,
                                                config_common::FlowGradeTypes,
                                                config_common::TasksSystemTypes,
                                                config_common::EventTypes,
                                                config_common::ChestTypes,
                                                config_common::ExchangeTypes,
                                                config_common::RecipeTypes,
                                                config_common::EnvObjTypes,
                                                config_common::EnvAreaTypes,
                                                config_common::Shop,
                                                config_common::Boxes,
                                                config_common::NarrativeStageTypes,
                                                config_common::TaskTemplateTypes,
                                                config_common::OrderTypes};

// Fills both accessors from `c` (new instances) and joins them.
inline void LoadConfigs(const ModelConfigs& c) {
  using namespace config_game;
  using detail::Id;
  using detail::MapPayload;
  // The lists go in as messages, the ordered maps as payloads written
  // entry by entry.
  ShellTest::GameConfigBuilder game;
  // Everything is copied out of c, so the caller can go on changing it and load it again.
  game.global = c.global;
  for (const auto& t : c.tokens)
    *game.tokens.add_tokentypes() = t;
  for (const auto& t : c.simpleTokens)
    *game.simpleTokens.add_simpletokentypes() = t;
  // The lambda names the map field that takes the pair; MapPayload calls it once per entry with an
  // empty message. The sections below follow the same pattern.
  game.orderedPayloads[Id(config_common::LevelGradeTypes)] = MapPayload<ConfigLevelGradeTypes>(
      c.accountGrades,
      [](auto& m, uint32_t k, const auto& v) { (*m.mutable_levelgrades())[k] = v; });
  for (const auto& g : c.beautyGrades)
    *game.beautyGrades.add_beautylevelgrades() = g;
  for (const auto& g : c.flowGrades)
    *game.flowGrades.add_flowgrades() = g;
  game.orderedPayloads[Id(config_common::TasksSystemTypes)] = MapPayload<ConfigTaskSystemTypes>(
      c.taskGroups,
      [](auto& m, const std::string& k, const auto& v) { (*m.mutable_groups())[k] = v; });
  game.orderedPayloads[Id(config_common::EventTypes)] = MapPayload<ConfigEventTypes>(
      c.events,
      [](auto& m, const std::string& k, const auto& v) { (*m.mutable_eventtypes())[k] = v; });
  // Two maps of one message share this section. Joining their payloads works for the same reason
  // that joining entries does: chest types and reward groups are different fields of
  // ConfigChestTypes and merge into one message.
  game.orderedPayloads[Id(config_common::ChestTypes)] =
      MapPayload<ConfigChestTypes>(
          c.chests, [](auto& m, uint32_t k, const auto& v) { (*m.mutable_chesttypes())[k] = v; }) +
      MapPayload<ConfigChestTypes>(c.chestRewardGroups, [](auto& m, uint32_t k, const auto& v) {
        (*m.mutable_rewardgrouptypes())[k] = v;
      });
  for (const auto& e : c.exchanges)
    *game.exchanges.add_exchangetypes() = e;
  for (const auto& r : c.recipes)
    *game.recipes.add_recipetypes() = r;
  for (const auto& o : c.envObjects)
    *game.envObjects.add_envobjecttypes() = o;
  // Structures come first and grids second, joined into one ConfigEnvAreaTypes in the same way as
  // the chest section.
  game.orderedPayloads[Id(config_common::EnvAreaTypes)] =
      MapPayload<ConfigEnvAreaTypes>(c.structures,
                                     [](auto& m, const std::string& k, const auto& v) {
                                       (*m.mutable_envstructuretypes())[k] = v;
                                     }) +
      MapPayload<ConfigEnvAreaTypes>(c.grids, [](auto& m, const std::string& k, const auto& v) {
        (*m.mutable_envgridtypes())[k] = v;
      });
  game.shop = c.shop;
  game.boxes = c.boxes;
  game.orderedPayloads[Id(config_common::NarrativeStageTypes)] =
      MapPayload<ConfigNarrativeStageTypes>(c.narrativeStages,
                                            [](auto& m, const std::string& k, const auto& v) {
                                              (*m.mutable_narrativestagetypes())[k] = v;
                                            });
  for (const auto& t : c.templates)
    *game.templates.add_tasktemplatetypes() = t;
  for (const auto& o : c.orders)
    *game.orders.add_ordertypes() = o;
  // The builder has to be complete by now, and this has to come before the client part, whose last
  // step derives data from the installed game configuration.
  game.Install(kModelSections);

  namespace cv = client_view_data;
  // Collects the client records as pairs of id and wrapped payload; the accessor sees them only
  // once the list is complete.
  ShellTest::CacheList client;
  // Takes the payload by value and moves it on, so the temporaries passed below are not copied.
  auto addClient = [&client](int32_t id, std::string payload) {
    client.emplace_back(id, ShellTest::Record(std::move(payload)));
  };
  addClient(3, MapPayload<cv::ViewDataTokensCollection>(
                   c.tokensView, [](auto& m, const std::string& k, const auto& v) {
                     (*m.mutable_tokensdata())[k] = v;
                   }));
  // A view kept as a whole message is serialised directly and sent even when empty, so its record
  // is present in each load.
  addClient(23, c.simpleTokensView.SerializeAsString());
  addClient(6, MapPayload<cv::ViewDataEnvObjectsCollection>(
                   c.envObjectsView, [](auto& m, const std::string& k, const auto& v) {
                     (*m.mutable_envobjectsdata())[k] = v;
                   }));
  addClient(11, MapPayload<cv::ViewDataEventsCollection>(
                    c.eventsView, [](auto& m, const std::string& k, const auto& v) {
                      (*m.mutable_eventsdata())[k] = v;
                    }));
  addClient(14, c.shopScreen.SerializeAsString());
  // Without styles the record is left out entirely, rather than sent empty.
  if (c.withStyles) {
    addClient(20, MapPayload<cv::ViewDataStylesCollection>(
                      c.styles, [](auto& m, const std::string& k, const auto& v) {
                        (*m.mutable_stylesdata())[k] = v;
                      }));
  }
  addClient(21, c.flowGradesView.SerializeAsString());
  addClient(24, MapPayload<cv::ViewDataChestsCollection>(
                    c.chestsView, [](auto& m, const std::string& k, const auto& v) {
                      (*m.mutable_chestsdata())[k] = v;
                    }));
  {
    // Works on a copy, because c is const and the filled-in looks must not show up in the caller's
    // configuration.
    cv::ViewDataTasksCollection tasks = c.tasksView;
    for (const auto& [group, config] : c.taskGroups) {
      // Indexing adds the group if the test gave it no look. Groups that appear only in tasksView
      // are left in place.
      auto& look = (*tasks.mutable_groupstaskdetails())[group];
      // The mutable call marks the default details as present although they hold nothing. A look
      // that already has default details is kept untouched.
      if (!look.has_defaulttaskdetails())
        look.mutable_defaulttaskdetails()->mutable_taskdetailsdata();
    }
    addClient(17, tasks.SerializeAsString());
  }
  addClient(10, c.narrativeView.SerializeAsString());
  addClient(15, c.recipesScreen.SerializeAsString());
  addClient(4, MapPayload<cv::ViewDataTradeLotsCollection>(
                   c.tradeLotsView, [](auto& m, const std::string& k, const auto& v) {
                     (*m.mutable_tradelotsdata())[k] = v;
                   }));
  addClient(19, c.bankScreen.SerializeAsString());
  addClient(9, MapPayload<cv::ViewDataTableMissionsCollection>(
                   c.tablePoints, [](auto& m, const std::string& k, const auto& v) {
                     (*m.mutable_tablepoints())[k] = v;
                   }));
  addClient(30, c.chaptersView.SerializeAsString());
  // The records from here on are conditional: an unset view leaves its id out of the list, so
  // tests can cover both a missing record and one that is present but empty. Only the
  // notifications below are sent in each load.
  if (c.dataGlobal)
    addClient(2, c.dataGlobal->SerializeAsString());
  if (c.prefabs)
    addClient(1, c.prefabs->SerializeAsString());
  if (c.visualEffects)
    addClient(12, c.visualEffects->SerializeAsString());
  if (c.levelGradesView)
    addClient(26, c.levelGradesView->SerializeAsString());
  if (c.beautyGradesView)
    addClient(28, c.beautyGradesView->SerializeAsString());
  if (c.abilitiesView)
    addClient(27, c.abilitiesView->SerializeAsString());
  // The grid descriptions have no optional around them, so an empty list is what counts as not
  // set.
  if (!c.gridsView.empty())
    addClient(5, MapPayload<cv::ViewDataEnvironmentCollection>(
                     c.gridsView, [](auto& m, const std::string& k, const auto& v) {
                       (*m.mutable_envgridsdescr())[k] = v;
                     }));
  addClient(31, c.notificationsView.SerializeAsString());
  if (c.subtitlesView)
    addClient(22, c.subtitlesView->SerializeAsString());
  if (c.conversationView)
    addClient(16, c.conversationView->SerializeAsString());
  if (c.charactersView)
    addClient(8, c.charactersView->SerializeAsString());
  // A new instance is created for each load, so records from an earlier test do not carry over.
  // References to the previous accessor should not be kept across this call.
  auto& clientAccessor = CoreGameImpl::ClientConfigsAccessor::CreateInstance();
  clientAccessor.Init(client);
  // Runs last, since it needs both the records passed to Init and the game configuration installed
  // above. It is skipped together with the styles record.
  if (c.withStyles)
    clientAccessor.CreateGameConfigsDependentData();
}

// Simple-token words of the document for the given set bits.
inline std::vector<uint32_t> SimpleTokenWords(const std::vector<int32_t>& setBits) {
  // Starts from an empty array, so the result depends on setBits alone; order and repeated indexes
  // make no difference. The words returned are the compressed form, not plain 32-bit masks, so a
  // test should not read or edit single bits in them.
  CoreGameImpl::Requests::Handlers::WAHBitArray bits;
  for (int32_t index : setBits)
    bits.Set(index, true);
  return CoreGameImpl::Requests::Handlers::WAHBitArray::Compress(bits.GetBitArray());
}

inline void SetSimpleTokens(pdata::PDataGameBase& doc, const std::vector<int32_t>& setBits) {
  auto* words = doc.mutable_simpletokens()->mutable_bitarraysimpletokens();
  // Clearing first makes the call replace the stored set instead of merging with it: setting {0,
  // 2} and then {4} leaves only bit 4.
  words->Clear();
  for (uint32_t word : SimpleTokenWords(setBits))
    words->Add(word);
}

inline void SetToken(pdata::PDataGameBase& doc, const std::string& id, uint32_t count) {
  // Updates the entry if the token is already there, so repeated calls leave one entry per id with
  // the last count. The search is linear, which makes filling a document with many tokens
  // quadratic.
  for (auto& entry : *doc.mutable_tokens()->mutable_actualtokens()) {
    if (entry.tokentypeid() == id) {
      entry.set_count(count);
      return;
    }
  }
  // Reached only when no entry matched. A count of 0 is stored like any other, so a token can be
  // present with nothing in it.
  auto* entry = doc.mutable_tokens()->add_actualtokens();
  entry->set_tokentypeid(id);
  entry->set_count(count);
}

// A task in `progress` (the visitors container by default) of group/entry.
inline pdata::TaskProgressEntry& AddTask(pdata::TaskSystemProgress& progress,
                                         const std::string& group,
                                         const std::string& entry,
                                         uint32_t taskInvId) {
  // Finds or creates the group, then the entry inside it, and appends the task there. Adding tasks
  // 1 and 2 to Visitors/Regular gives one group with one entry and two running tasks.
  pdata::TaskSystemGroupData* groupData = nullptr;
  for (auto& g : *progress.mutable_groupsdata())
    if (g.grouptypeid() == group)
      groupData = &g;
  // The name is set at once, so the next call for this group finds it instead of adding a second
  // one.
  if (groupData == nullptr) {
    groupData = progress.add_groupsdata();
    groupData->set_grouptypeid(group);
  }
  pdata::TaskSystemEntryData* entryData = nullptr;
  for (auto& e : *groupData->mutable_groupentries())
    if (e.entrytypeid() == entry)
      entryData = &e;
  // Entries are looked up within the chosen group only, so Regular in one group is separate from
  // Regular in another.
  if (entryData == nullptr) {
    entryData = groupData->add_groupentries();
    entryData->set_entrytypeid(entry);
  }
  // A task is appended on each call, with no check that taskInvId is new, so callers number their
  // tasks themselves. The returned reference belongs to progress and lets the caller add start
  // time and subtasks; it must not outlive the document.
  pdata::TaskProgressEntry* task = entryData->mutable_tasksprogress()->add_runningtasks();
  task->set_taskinvid(taskInvId);
  return *task;
}

}  // namespace ModelTest
