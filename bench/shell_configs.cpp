// Loading a realistic configuration through the config accessor tables: the
// game and client payloads of a mid-sized restaurant (a few hundred tokens,
// recipes, object types, lots and view records), parsed as the loading step
// does, beside protobuf's bare parse of the same payloads; the cost of the
// cache's payload check; and a table lookup as the rules make it.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <google/protobuf/arena.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/reflection.h>

#include "client_ai_data/ai_data.pb.h"
#include "client_configs_crc/configs_crc.pb.h"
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
#include "client_view_data/view_data_icons.pb.h"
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
#include "client_view_data/view_data_ui_settings.pb.h"
#include "client_visualEffect_data/view_data_subtitles.pb.h"
#include "client_visualEffect_data/view_data_visual_effects.pb.h"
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
#include "config_game/config_task_system.pb.h"
#include "config_game/config_task_template_types.pb.h"
#include "config_game/config_token_types.pb.h"

#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/styles/SD_EnvObject.h"

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using CacheList = std::vector<std::pair<int, client_configs_crc::ConfigCrcEntry>>;

// Fills every field of a message with plausible values: scalars from the
// seed, texts of 8-16 characters, two elements per repeated field, nested
// messages two levels deep.
void Fill(Message& message, int depth, uint32_t seed) {
  // Works through the descriptor and reflection, so one routine serves all the generated message
  // types used here. Nothing is cleared first: a field already set is overwritten and a repeated
  // one grows. The same seed and depth give the same content from run to run, which keeps results
  // comparable.
  const auto* descriptor = message.GetDescriptor();
  const auto* reflection = message.GetReflection();
  for (int i = 0; i < descriptor->field_count(); ++i) {
    const FieldDescriptor* f = descriptor->field(i);
    // Members of a real oneof share one slot: setting a second would clear the first, so only the
    // member at index 0 is filled. Fields marked optional in proto3 sit in synthetic oneofs, for
    // which real_containing_oneof() returns null, and are filled like plain ones.
    if (f->real_containing_oneof() && f->index_in_oneof() != 0)
      continue;
    // The value depends on the seed and the field's position. With seed 7, field 0 gets 217 + 0 +
    // 1 = 218 and field 2 gets 217 + 14 + 1 = 232, with the text value_232. The arithmetic is
    // unsigned, so a large nested seed may wrap without undefined behaviour.
    const uint32_t v = seed * 31 + static_cast<uint32_t>(i) * 7 + 1;
    const std::string text = "value_" + std::to_string(v % 100000);
    const int count = f->is_repeated() ? 2 : 1;
    // Reflection also reports a map as repeated, so without this test it would reach the message
    // case below and gain two raw entries. Maps nested inside filled records stay empty until a
    // caller adds entries, as MakeSet does for task groups and chests.
    if (f->is_map())
      continue;  // maps are filled where their keys must be unique
    for (int n = 0; n < count; ++n) {
      switch (f->cpp_type()) {
        case FieldDescriptor::CPPTYPE_MESSAGE:
          // Ends the recursion, which matters for message types that contain themselves. The
          // nested field is then left unset. A record filled at depth 2 has children at depth 1
          // and grandchildren at depth 0, whose own message fields stay unset.
          if (depth <= 0)
            break;
          // Both calls return a message that the parent owns. Adding n to the seed makes the two
          // elements of a repeated field differ: with v = 218 they are filled from seeds 218 and
          // 219.
          Fill(f->is_repeated() ? *reflection->AddMessage(&message, f)
                                : *reflection->MutableMessage(&message, f),
               depth - 1, v + static_cast<uint32_t>(n));
          break;
        case FieldDescriptor::CPPTYPE_STRING:
          // Strings and scalars do not use n, so the two elements of a repeated field are equal
          // here, unlike repeated messages. The choice of Add or Set must match the field's label,
          // as reflection treats a mismatch as a fatal usage error.
          f->is_repeated() ? reflection->AddString(&message, f, text)
                           : reflection->SetString(&message, f, text);
          break;
        case FieldDescriptor::CPPTYPE_UINT32:
          // The 32-bit integers stay below 1000 and so take at most two bytes as plain varints,
          // while the 64-bit ones further down carry v in full.
          f->is_repeated() ? reflection->AddUInt32(&message, f, v % 1000)
                           : reflection->SetUInt32(&message, f, v % 1000);
          break;
        case FieldDescriptor::CPPTYPE_INT32:
          f->is_repeated() ? reflection->AddInt32(&message, f, static_cast<int32_t>(v % 1000))
                           : reflection->SetInt32(&message, f, static_cast<int32_t>(v % 1000));
          break;
        case FieldDescriptor::CPPTYPE_UINT64:
          f->is_repeated() ? reflection->AddUInt64(&message, f, v)
                           : reflection->SetUInt64(&message, f, v);
          break;
        case FieldDescriptor::CPPTYPE_INT64:
          f->is_repeated() ? reflection->AddInt64(&message, f, v)
                           : reflection->SetInt64(&message, f, v);
          break;
        case FieldDescriptor::CPPTYPE_BOOL:
          f->is_repeated() ? reflection->AddBool(&message, f, v % 2 == 0)
                           : reflection->SetBool(&message, f, v % 2 == 0);
          break;
        case FieldDescriptor::CPPTYPE_FLOAT:
          // Quarters from 0 to 24.75, which a float holds exactly: v = 232 gives 32 / 4 = 8.
          f->is_repeated() ? reflection->AddFloat(&message, f, static_cast<float>(v % 100) / 4.0f)
                           : reflection->SetFloat(&message, f, static_cast<float>(v % 100) / 4.0f);
          break;
        case FieldDescriptor::CPPTYPE_DOUBLE:
          f->is_repeated() ? reflection->AddDouble(&message, f, v / 8.0)
                           : reflection->SetDouble(&message, f, v / 8.0);
          break;
        case FieldDescriptor::CPPTYPE_ENUM: {
          // Picks by position in the enum and not by number, so the result is a declared value
          // even where the numbers have gaps. With v = 232 and five values, 232 % 5 = 2 takes the
          // third. A protobuf enum has at least one value, so the divisor is not zero.
          const auto* value = f->enum_type()->value(
              static_cast<int>(v % static_cast<unsigned>(f->enum_type()->value_count())));
          f->is_repeated() ? reflection->AddEnum(&message, f, value)
                           : reflection->SetEnum(&message, f, value);
          break;
        }
      }
    }
  }
}

// `count` records in the repeated field `field` (keyed by `keyField`, made
// unique) or the map field `field` (keys "key_<i>" or i + 1).
void AddRecords(Message& holder,
                const std::string& field,
                int count,
                const std::string& keyField = {}) {
  // The name must be spelled as in the .proto file and belong to a repeated message field or a
  // map. FindFieldByName returns null for an unknown name, and the loop below dereferences the
  // result.
  const auto* f = holder.GetDescriptor()->FindFieldByName(field);
  const auto* reflection = holder.GetReflection();
  for (int i = 0; i < count; ++i) {
    // Reflection presents a map as a repeated field of entry messages, each with a key and a
    // value, so AddMessage serves both kinds of field. Elements already in the holder are kept.
    Message* item = reflection->AddMessage(&holder, f);
    if (f->is_map()) {
      const auto* key = item->GetDescriptor()->map_key();
      const auto* value = item->GetDescriptor()->map_value();
      // SetUInt32 is fatal on a field of another type, so a map keyed by, say, int64 would need a
      // branch of its own. Keys must differ because a map keeps one value per key.
      if (key->cpp_type() == FieldDescriptor::CPPTYPE_STRING)
        item->GetReflection()->SetString(item, key, "key_" + std::to_string(i));
      else
        item->GetReflection()->SetUInt32(item, key, static_cast<uint32_t>(i + 1));
      // A message value is filled with the record's index as its seed. A value of another kind
      // must be uint32 and gets the same number a numeric key would: i = 4 gives 5.
      if (value->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE)
        Fill(*item->GetReflection()->MutableMessage(item, value), 2, static_cast<uint32_t>(i));
      else
        item->GetReflection()->SetUInt32(item, value, static_cast<uint32_t>(i + 1));
      // keyField plays no part for maps, whose entries are complete at this point.
      continue;
    }
    // Filling comes first because it writes the key field too; in the other order the unique key
    // set below would be replaced by a value derived from the seed.
    Fill(*item, 2, static_cast<uint32_t>(i));
    if (!keyField.empty()) {
      // Of 400 records the first gets key_0 or 1 and the last key_399 or 400, by the key's type.
      // Numbering starts afresh with each call, so two lists in one holder can end up with the
      // same ids unless the caller renames one.
      const auto* k = item->GetDescriptor()->FindFieldByName(keyField);
      if (k->cpp_type() == FieldDescriptor::CPPTYPE_STRING)
        item->GetReflection()->SetString(item, k, "key_" + std::to_string(i));
      else
        item->GetReflection()->SetUInt32(item, k, static_cast<uint32_t>(i + 1));
    }
  }
}

// Fills the message itself instead of a list of records, one level deeper than AddRecords does (3
// against 2). Top-level maps stay empty and repeated fields get two elements, so a caller that
// needs more volume adds records afterwards.
template <class T>
T Whole() {
  T message;
  Fill(message, 3, 7);
  return message;
}

// The message is serialized at the moment of the call, so edits must be made before it is put; a
// later change leaves the payload as it was. The crc is 1 for all entries, whatever their bytes.
void Put(CacheList& cache, int id, const Message& message) {
  client_configs_crc::ConfigCrcEntry entry;
  entry.set_crc(1);
  entry.set_config_data(message.SerializeAsString());
  cache.emplace_back(id, std::move(entry));
}

// An id has a meaning only together with its list: 3 stands for token types in game and for token
// views in client, so the two lists cannot be merged. bytes counts the serialized payloads alone,
// without ids or crc values.
struct ConfigSet {
  CacheList game;
  CacheList client;
  std::size_t bytes = 0;
};

// Produces 23 game entries and 32 client entries. The game side comes first because the client's
// env object views take their keys from the game's env objects. Ids that must agree between
// configs are written over the filled values before Put takes the bytes.
ConfigSet MakeSet() {
  namespace cg = config_game;
  namespace cv = client_view_data;
  ConfigSet set;
  // Takes the holder by value and hands it back, so a temporary can go in and the finished config
  // can go straight to Put. A named variable is needed only where more edits follow.
  auto list = [](auto holder, const char* field, int n, const char* key) {
    AddRecords(holder, field, n, key);
    return holder;
  };
  Put(set.game, 2, Whole<cg::ConfigGlobal>());
  Put(set.game, 46, list(cg::ConfigGraphicTiers(), "GraphicTiers", 3, ""));
  Put(set.game, 25, list(cg::ConfigLevelGradeTypes(), "LevelGrades", 60, ""));
  Put(set.game, 35, list(cg::ConfigFlowGradeTypes(), "FlowGrades", 40, "FlowGradeTypeID"));
  Put(set.game, 41,
      list(cg::ConfigBeautyLevelGradeTypes(), "BeautyLevelGrades", 40, "BeautyLevelGradeID"));
  Put(set.game, 3, list(cg::ConfigTokenTypes(), "TokenTypes", 400, "TokenTypeID"));
  Put(set.game, 22, list(cg::ConfigSimpleTokenTypes(), "SimpleTokenTypes", 600, "SimpleTokenName"));
  cg::ConfigRecipeTypes recipes = list(cg::ConfigRecipeTypes(), "RecipeTypes", 250, "RecipeTypeID");
  // Result tokens run from dish_0 to dish_249, a different one for each recipe, in place of the
  // text Fill derived from the seed.
  for (int i = 0; i < recipes.recipetypes_size(); ++i)
    recipes.mutable_recipetypes(i)->set_resulttokentypeid("dish_" + std::to_string(i));
  Put(set.game, 16, recipes);
  Put(set.game, 31,
      list(cg::ConfigTaskTemplateTypes(), "TaskTemplateTypes", 150, "TaskTemplateID"));
  cg::ConfigTaskSystemTypes tasks = list(cg::ConfigTaskSystemTypes(), "Groups", 12, "");
  // Fill passes over maps, so the entries inside the 12 groups are added here, ten per group and
  // 120 in all. operator[] creates the entry that Fill then writes into. The seed is the entry's
  // number, so entry_3 has the same content in all groups.
  for (auto& [key, group] : *tasks.mutable_groups())
    for (int e = 0; e < 10; ++e)
      Fill((*group.mutable_entries())["entry_" + std::to_string(e)], 2, static_cast<uint32_t>(e));
  Put(set.game, 39, tasks);
  Put(set.game, 27, list(cg::ConfigOrderTypes(), "OrderTypes", 300, "OrderTypeID"));
  cg::ConfigShop shop = list(cg::ConfigShop(), "InternalLotTypes", 300, "LotTypeID");
  AddRecords(shop, "ExternalLotTypes", 50, "LotTypeID");
  // The second AddRecords call numbered its lots from 0 again, so they would begin at key_0. The
  // prefix gives the external lots ids of their own, iap_0 to iap_49, apart from the internal
  // ones.
  for (int i = 0; i < shop.externallottypes_size(); ++i)
    shop.mutable_externallottypes(i)->set_lottypeid("iap_" + std::to_string(i));
  Put(set.game, 5, shop);
  cg::ConfigEnvAreaTypes areas = list(cg::ConfigEnvAreaTypes(), "EnvGridTypes", 40, "");
  AddRecords(areas, "EnvStructureTypes", 120);
  Put(set.game, 17, areas);
  cg::ConfigEnvObjectTypes objects =
      list(cg::ConfigEnvObjectTypes(), "EnvObjectTypes", 400, "EnvObjTypeID");
  // Three neighbouring objects share one entity and differ in style: objects 3, 4 and 5 belong to
  // entity_1 with the styles it, key_4 and key_5. Multiples of three get it, the others use i %
  // 11, so object 13 gets key_2. The last object, 399, is alone in entity_133.
  for (int i = 0; i < objects.envobjecttypes_size(); ++i) {
    auto* style = objects.mutable_envobjecttypes(i)->mutable_styledata();
    style->set_styletypeid(i % 3 == 0 ? "it" : "key_" + std::to_string(i % 11));
    style->set_envobjentitytypeid("entity_" + std::to_string(i / 3));
  }
  Put(set.game, 18, objects);
  Put(set.game, 33, list(cg::ConfigPresetTypes(), "PresetTypes", 60, "PresetTypeID"));
  Put(set.game, 29, Whole<cg::ConfigBoxes>());
  Put(set.game, 32, list(cg::ConfigEventTypes(), "EventTypes", 8, ""));
  cg::ConfigCompetitionTypes competitions =
      list(cg::ConfigCompetitionTypes(), "Competitions", 10, "CompetitionTypeID");
  AddRecords(competitions, "Divisions", 10, "Division");
  Put(set.game, 44, competitions);
  cg::ConfigNarrativeStageTypes stages =
      list(cg::ConfigNarrativeStageTypes(), "NarrativeStageTypes", 80, "");
  Put(set.game, 30, stages);
  cg::ConfigChestTypes chests = list(cg::ConfigChestTypes(), "ChestTypes", 30, "");
  AddRecords(chests, "RewardGroupTypes", 60);
  // The 30 chest types get six reward groups each, 180 in all, under the keys 1 to 6. As with the
  // task entries, this inner map is still empty after AddRecords.
  for (auto& [key, chest] : *chests.mutable_chesttypes())
    for (uint32_t g = 1; g <= 6; ++g)
      Fill((*chest.mutable_rewardgroups())[g], 2, g);
  Put(set.game, 7, chests);
  Put(set.game, 38, list(cg::ConfigExchangeTypes(), "ExchangeTypes", 120, "ExchangeTypeID"));
  cg::ConfigGameProgressTypes progress =
      list(cg::ConfigGameProgressTypes(), "LinearGameProgressStates", 100, "");
  AddRecords(progress, "SpecificGameProgressStates", 20);
  Put(set.game, 42, progress);
  Put(set.game, 43,
      list(cg::ConfigGameProgressByNarrativeStageTypes(), "GameProgressByNarrativeStages", 80, ""));

  Put(set.client, 3, list(cv::ViewDataTokensCollection(), "TokensData", 400, ""));
  Put(set.client, 23, Whole<cv::ViewDataSimpleTokensCollection>());
  // Keys are read back from the finished game objects, so the 400 object ids and their views
  // correspond one to one. The views are all filled from seed 3 and have equal content; only the
  // key differs.
  cv::ViewDataEnvObjectsCollection views;
  for (const auto& object : objects.envobjecttypes())
    Fill((*views.mutable_envobjectsdata())[object.envobjtypeid()], 2, 3);
  Put(set.client, 6, views);
  Put(set.client, 0, Whole<cv::ViewDataIconsCollection>());
  Put(set.client, 1, Whole<cv::ViewDataPrefabsCollection>());
  Put(set.client, 4, list(cv::ViewDataTradeLotsCollection(), "TradeLotsData", 350, ""));
  Put(set.client, 5, list(cv::ViewDataEnvironmentCollection(), "EnvGridsDescr", 40, ""));
  client_ai_data::AIData ai = list(client_ai_data::AIData(), "CharacterMessagesAIData", 50, "");
  AddRecords(ai, "ItemsAIData", 50);
  Put(set.client, 7, ai);
  Put(set.client, 2, Whole<cv::ViewDataGlobal>());
  // Whole runs first and AddRecords then adds to the same message, keeping what is there. The task
  // and narrative views below are built the same way.
  cv::ViewDataCharactersCollection characters = Whole<cv::ViewDataCharactersCollection>();
  AddRecords(characters, "PersonalizedCharactersData", 30);
  Put(set.client, 8, characters);
  Put(set.client, 9, list(cv::ViewDataTableMissionsCollection(), "TablePoints", 60, ""));
  Put(set.client, 11, list(cv::ViewDataEventsCollection(), "EventsData", 8, ""));
  Put(set.client, 13, Whole<cv::ViewDataTipsCollection>());
  Put(set.client, 14, Whole<cv::ViewDataShopScreenCollection>());
  Put(set.client, 15, Whole<cv::ViewDataRecipesScreenCollection>());
  Put(set.client, 19, Whole<cv::ViewDataBankScreenCollection>());
  cv::ViewDataTasksCollection taskViews = Whole<cv::ViewDataTasksCollection>();
  AddRecords(taskViews, "GroupsTaskDetails", 12);
  AddRecords(taskViews, "CustomTaskDetails", 40);
  Put(set.client, 17, taskViews);
  Put(set.client, 18, Whole<cv::ViewData_UISettings>());
  cv::ViewData_Narrative narrative = Whole<cv::ViewData_Narrative>();
  AddRecords(narrative, "NarrativeStages", 80);
  Put(set.client, 10, narrative);
  Put(set.client, 16, list(cv::ViewDataConversationScreen(), "Scenes", 100, ""));
  // These 11 styles, key_0 to key_10, together with the one added on the next line, cover the
  // style ids given to the env objects, since i % 11 stays between 0 and 10. Change both places
  // together, or some objects will name a style that has no record.
  cv::ViewDataStylesCollection styles = list(cv::ViewDataStylesCollection(), "StylesData", 11, "");
  Fill((*styles.mutable_stylesdata())["it"], 2, 1);
  Put(set.client, 20, styles);
  Put(set.client, 12, Whole<client_visualEffect_data::ViewDataVisualEffectsCollection>());
  Put(set.client, 21, list(cv::ViewDataFlowGradesCollection(), "FlowGrades", 40, ""));
  Put(set.client, 26, list(cv::ViewData_LevelGrade(), "Levels", 60, ""));
  Put(set.client, 27, list(cv::ViewData_Abilities(), "Abilities", 30, ""));
  Put(set.client, 28, list(cv::ViewData_BeautyGrade(), "BeautyGrades", 40, ""));
  Put(set.client, 29, list(cv::ViewData_Languages(), "LanguagesData", 8, ""));
  Put(set.client, 22,
      list(client_visualEffect_data::ViewData_VideoSubtitlesCollection(), "SubtitlesCollection", 20,
           ""));
  Put(set.client, 24, list(cv::ViewDataChestsCollection(), "ChestsData", 30, ""));
  Put(set.client, 30, Whole<cv::ViewData_ChaptersData>());
  Put(set.client, 31,
      list(cv::ViewDataNotificationsCollection(), "NotificationsCollection", 4, ""));
  Put(set.client, 32, Whole<cv::RateRequestSettings>());
  // Sums the payload sizes once both lists are complete. A Put placed after this loop would be
  // missing from the reported throughput.
  for (const auto* configs : {&set.game, &set.client})
    for (const auto& [id, entry] : *configs)
      set.bytes += entry.config_data().size();
  return set;
}

// Built on the first call and kept for the rest of the process. The benchmarks call it before
// their timed loop, so construction is not measured, and they all work on the same bytes.
const ConfigSet& Set() {
  static const ConfigSet set = MakeSet();
  return set;
}

// Has to run after the timed loop, because the total is the iteration count times the size of one
// pass: 100 iterations over 2 MB report 200 MB. The configs counter comes to 23 + 32 = 55.
void Counters(benchmark::State& state) {
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Set().bytes));
  state.counters["configs"] = static_cast<double>(Set().game.size() + Set().client.size());
  state.counters["payload_kB"] = static_cast<double>(Set().bytes) / 1024.0;
}

// The whole loading step's parse: both accessors made anew, filled from
// the cached payloads, joined, temporary data dropped.
void BM_LoadEveryConfigThroughTheAccessors(benchmark::State& state) {
  const ConfigSet& set = Set();
  for (auto _ : state) {
    // Creation sits inside the loop, so its cost is part of the measured time.
    auto& game = CoreGameImpl::GameConfigsAccessor::CreateInstance();
    auto& client = CoreGameImpl::ClientConfigsAccessor::CreateInstance();
    game.Init(set.game);
    client.Init(set.client);
    // The join follows both Init calls because it builds client data that depends on the game
    // configs, and the temporary data goes only after it. Keep this order when adding steps.
    client.CreateGameConfigsDependentData();
    game.ClearTempData();
    client.ClearTempData();
    benchmark::DoNotOptimize(client.EnvObjects().size());
  }
  Counters(state);
}
BENCHMARK(BM_LoadEveryConfigThroughTheAccessors)->Unit(benchmark::kMillisecond);

// Protobuf's bare parse of the same payloads into their containers: the
// floor under the accessor's work.
void BM_ParsePayloadsOnly(benchmark::State& state) {
  const ConfigSet& set = Set();
  // These accessors get no payloads; they only turn an id into its descriptor. That lookup happens
  // inside the timed loop.
  auto& game = CoreGameImpl::GameConfigsAccessor::CreateInstance();
  auto& client = CoreGameImpl::ClientConfigsAccessor::CreateInstance();
  for (auto _ : state) {
    for (const auto* list : {&set.game, &set.client}) {
      // The list's address tells which accessor to ask. The id alone cannot, as 2, 3 and 5, among
      // others, occur in both lists.
      const bool isGame = list == &set.game;
      for (const auto& [id, entry] : *list) {
        const auto* descriptor =
            isGame ? game.GetConfigDescriptorImpl(id) : client.GetConfigDescriptorImpl(id);
        // GetPrototype returns the factory's own shared instance, and New() makes an empty message
        // from it that the caller owns, hence the unique_ptr. Each holder is destroyed before the
        // next payload is parsed, so both allocating and freeing count in the time.
        std::unique_ptr<Message> holder(google::protobuf::MessageFactory::generated_factory()
                                            ->GetPrototype(descriptor->HolderType())
                                            ->New());
        benchmark::DoNotOptimize(holder->ParseFromString(entry.config_data()));
      }
    }
  }
  Counters(state);
}
BENCHMARK(BM_ParsePayloadsOnly)->Unit(benchmark::kMillisecond);

// The same bare parse with every message on one arena, as the accessors keep
// theirs.
void BM_ParsePayloadsOnly_Arena(benchmark::State& state) {
  const ConfigSet& set = Set();
  auto& game = CoreGameImpl::GameConfigsAccessor::CreateInstance();
  auto& client = CoreGameImpl::ClientConfigsAccessor::CreateInstance();
  for (auto _ : state) {
    // Lives for one iteration: the messages of a pass stay together until its end and are released
    // at once by the arena's destructor, within the timed part. Declared outside the loop, it
    // would grow with each iteration.
    google::protobuf::Arena arena;
    for (const auto* list : {&set.game, &set.client}) {
      const bool isGame = list == &set.game;
      for (const auto& [id, entry] : *list) {
        const auto* descriptor =
            isGame ? game.GetConfigDescriptorImpl(id) : client.GetConfigDescriptorImpl(id);
        // The arena owns this message, so a raw pointer is right here and deleting it would be an
        // error.
        Message* holder = google::protobuf::MessageFactory::generated_factory()
                              ->GetPrototype(descriptor->HolderType())
                              ->New(&arena);
        benchmark::DoNotOptimize(holder->ParseFromString(entry.config_data()));
      }
    }
  }
  Counters(state);
}
BENCHMARK(BM_ParsePayloadsOnly_Arena)->Unit(benchmark::kMillisecond);

// What the cache's check of every record costs at start-up.
void BM_CachePayloadCheck(benchmark::State& state) {
  const ConfigSet& set = Set();
  auto& game = CoreGameImpl::GameConfigsAccessor::CreateInstance();
  auto& client = CoreGameImpl::ClientConfigsAccessor::CreateInstance();
  for (auto _ : state) {
    // Two loops, because the ids of each list must go to their own accessor. Passing the result to
    // DoNotOptimize keeps the check from being dropped as unused.
    for (const auto& [id, entry] : set.game)
      benchmark::DoNotOptimize(
          game.GetConfigDescriptor(id)->IsParsablePayload(entry.config_data()));
    for (const auto& [id, entry] : set.client)
      benchmark::DoNotOptimize(
          client.GetConfigDescriptor(id)->IsParsablePayload(entry.config_data()));
  }
  Counters(state);
}
BENCHMARK(BM_CachePayloadCheck)->Unit(benchmark::kMillisecond);

// One token lookup as the rules make it, beside a plain hash map of copies.
void BM_TokenLookup(benchmark::State& state) {
  auto& game = CoreGameImpl::GameConfigsAccessor::CreateInstance();
  game.Init(Set().game);
  std::vector<std::string> keys;
  // Every seventh index from 0 to 399 gives 58 keys, all present among the 400 token types.
  // Building them before the loop keeps string construction out of the timing.
  for (int i = 0; i < 400; i += 7)
    keys.push_back("key_" + std::to_string(i));
  std::size_t i = 0;
  for (auto _ : state) {
    // After the 58th key the modulo leads back to key_0. The string_view refers to the stored key,
    // so its text is not copied to make the argument.
    const auto& token = game.Tokens().Find(std::string_view(keys[i++ % keys.size()]));
    benchmark::DoNotOptimize(&token);
  }
}
BENCHMARK(BM_TokenLookup);

void BM_TokenLookup_StdUnorderedMap(benchmark::State& state) {
  auto& game = CoreGameImpl::GameConfigsAccessor::CreateInstance();
  game.Init(Set().game);
  // Filled from the accessor's own table before timing starts, so both lookup benchmarks search
  // the same tokens.
  std::unordered_map<std::string, config_game::TokenType> map;
  for (const auto& [key, token] : game.Tokens())
    map.emplace(key, token);
  std::vector<std::string> keys;
  // Keep this the same sequence as in BM_TokenLookup, or the two times no longer compare.
  for (int i = 0; i < 400; i += 7)
    keys.push_back("key_" + std::to_string(i));
  std::size_t i = 0;
  for (auto _ : state) {
    // The result of find is dereferenced directly, which relies on all the keys being in the map;
    // a key beyond key_399 would give end(), which must not be dereferenced.
    const auto& token = map.find(keys[i++ % keys.size()])->second;
    benchmark::DoNotOptimize(&token);
  }
}
BENCHMARK(BM_TokenLookup_StdUnorderedMap);

}  // namespace
