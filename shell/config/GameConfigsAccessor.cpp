/*
 * Binds the game's config payloads to the accessor's tables and single members, then derives two
 * lookups from the filled tables. The constructor only registers sources and targets, so the
 * tables stay empty and the single pointers null until payloads are parsed. Several ids are
 * registered more than once, under the same name and container, to fill several targets from one
 * payload. OnInit reads the recipe and structure tables once, so it has to run after they are
 * filled.
 */
#include "shell/config/GameConfigsAccessor.h"

#include <algorithm>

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

#include "shell/config/ConfigsAccessorRegistration.h"

namespace CoreGameImpl {

namespace cg = config_game;

namespace {

// The registration calls take a plain int32_t id; going through this helper keeps values of other
// enum classes from being passed by mistake.
constexpr int32_t Id(config_common::ConfigDataType type) {
  return static_cast<int32_t>(type);
}

}  // namespace

// Registration belongs in the body: by then the base's arena and the member tables are
// constructed, and the descriptors take references to those tables. The third argument picks the
// overload: a MapField for protobuf maps, a getter followed by a key getter for repeated fields.
GameConfigsAccessor::GameConfigsAccessor() {
  using config_common::ConfigDataType;
  // Without a selector the container message itself is the value, so the member points to a whole
  // ConfigGlobal.
  RegisterSingleConfig(Id(config_common::Global), "global", &GameConfigsAccessor::globalSettings);
  RegisterSingleConfig(Id(config_common::GraphicTiers), "graphic_tiers",
                       &GameConfigsAccessor::graphicsTier);
  // A map needs its field number beside its getter, because the order of its keys is read from the
  // payload bytes. Both must name the same field.
  RegisterConfig(Id(config_common::LevelGradeTypes), "level_grades",
                 MapField(&cg::ConfigLevelGradeTypes::levelgrades,
                          cg::ConfigLevelGradeTypes::kLevelGradesFieldNumber),
                 accountLevelingGrades);
  RegisterConfig(Id(config_common::FlowGradeTypes), "flow_grades",
                 &cg::ConfigFlowGradeTypes::flowgrades, &cg::FlowGradeEntry::flowgradetypeid,
                 flowLevelingGrades);
  RegisterConfig(Id(config_common::BeautyLevelGradeTypes), "beauty_level_grades",
                 &cg::ConfigBeautyLevelGradeTypes::beautylevelgrades,
                 &cg::BeautyLevelGradeEntry::beautylevelgradeid, beautyLevelingGrades);
  RegisterConfig(Id(config_common::TokenTypes), "tokens", &cg::ConfigTokenTypes::tokentypes,
                 &cg::TokenType::tokentypeid, tokens);
  // Keyed by the token's name field, unlike the neighbouring lists, which use a type id.
  RegisterConfig(Id(config_common::SimpleTokenTypes), "simple_tokens",
                 &cg::ConfigSimpleTokenTypes::simpletokentypes,
                 &cg::SimpleTokenType::simpletokenname, simpleTokens);
  RegisterConfig(Id(config_common::RecipeTypes), "recipes", &cg::ConfigRecipeTypes::recipetypes,
                 &cg::RecipeType::recipetypeid, tokenRecipes);
  RegisterConfig(Id(config_common::TaskTemplateTypes), "task_templates",
                 &cg::ConfigTaskTemplateTypes::tasktemplatetypes,
                 &cg::TaskTemplateType::tasktemplateid, tasksGeneratingTemplates);
  RegisterConfig(
      Id(config_common::TasksSystemTypes), "task_system",
      MapField(&cg::ConfigTaskSystemTypes::groups, cg::ConfigTaskSystemTypes::kGroupsFieldNumber),
      taskSystemGroups);
  RegisterConfig(Id(config_common::OrderTypes), "orders", &cg::ConfigOrderTypes::ordertypes,
                 &cg::OrderType::ordertypeid, orders);
  // The internal and external lots go into one table through two descriptors on one entry.
  // Descriptors only add, so a lot id must be unique across both lists, not just within one.
  RegisterConfig(Id(config_common::Shop), "shop", &cg::ConfigShop::internallottypes,
                 &cg::LotType::lottypeid, tradeLots);
  RegisterConfig(Id(config_common::Shop), "shop", &cg::ConfigShop::externallottypes,
                 &cg::LotType::lottypeid, tradeLots);
  // Two maps of one container fill two tables. The second, envStructures, is also the source of
  // the sorted list built in OnInit.
  RegisterConfig(Id(config_common::EnvAreaTypes), "env_areas",
                 MapField(&cg::ConfigEnvAreaTypes::envgridtypes,
                          cg::ConfigEnvAreaTypes::kEnvGridTypesFieldNumber),
                 envGrids);
  RegisterConfig(Id(config_common::EnvAreaTypes), "env_areas",
                 MapField(&cg::ConfigEnvAreaTypes::envstructuretypes,
                          cg::ConfigEnvAreaTypes::kEnvStructureTypesFieldNumber),
                 envStructures);
  RegisterConfig(Id(config_common::EnvObjTypes), "env_objects",
                 &cg::ConfigEnvObjectTypes::envobjecttypes, &cg::EnvObjType::envobjtypeid,
                 envObjects);
  RegisterConfig(Id(config_common::PresetTypes), "presets", &cg::ConfigPresetTypes::presettypes,
                 &cg::PresetType::presettypeid, envAreaPresest);
  // The holder is spelled out because it can't be deduced from a selector; here the selector picks
  // one submessage of ConfigBoxes.
  RegisterSingleConfig<cg::ConfigBoxes>(Id(config_common::Boxes), "boxes",
                                        &cg::ConfigBoxes::boxessettings,
                                        &GameConfigsAccessor::boxesSettings);
  RegisterConfig(
      Id(config_common::EventTypes), "events",
      MapField(&cg::ConfigEventTypes::eventtypes, cg::ConfigEventTypes::kEventTypesFieldNumber),
      events);
  // Competitions and divisions share a payload but not a table, so competition 1 and division 1
  // don't collide.
  RegisterConfig(Id(config_common::CompetitionTypes), "competitions",
                 &cg::ConfigCompetitionTypes::competitions,
                 &cg::CompetitionEntry::competitiontypeid, competitions);
  RegisterConfig(Id(config_common::CompetitionTypes), "competitions",
                 &cg::ConfigCompetitionTypes::divisions, &cg::CompetitionDivisionEntry::division,
                 competitionDivisions);
  // Uses the selector form although the whole message is wanted: this gives the id an entry that
  // collects descriptors, and the next call adds the stage map to it.
  RegisterSingleConfig<cg::ConfigNarrativeStageTypes>(Id(config_common::NarrativeStageTypes),
                                                      "narrative_stages", WholeMessage{},
                                                      &GameConfigsAccessor::narrativeStagesData);
  RegisterConfig(Id(config_common::NarrativeStageTypes), "narrative_stages",
                 MapField(&cg::ConfigNarrativeStageTypes::narrativestagetypes,
                          cg::ConfigNarrativeStageTypes::kNarrativeStageTypesFieldNumber),
                 narrativeStageTypes);
  RegisterConfig(
      Id(config_common::ChestTypes), "chests",
      MapField(&cg::ConfigChestTypes::chesttypes, cg::ConfigChestTypes::kChestTypesFieldNumber),
      chestTypes);
  RegisterConfig(Id(config_common::ChestTypes), "chests",
                 MapField(&cg::ConfigChestTypes::rewardgrouptypes,
                          cg::ConfigChestTypes::kRewardGroupTypesFieldNumber),
                 chestRewardGroupTypes);
  // Reads the chesttypes map a second time, now for the reward groups inside each chest: the outer
  // key is the chest type id, the inner one the key of the group map.
  RegisterNestedConfig(
      Id(config_common::ChestTypes), "chests",
      MapField(&cg::ConfigChestTypes::chesttypes, cg::ConfigChestTypes::kChestTypesFieldNumber),
      MapField(&cg::ChestType::rewardgroups, cg::ChestType::kRewardGroupsFieldNumber),
      chestRewardGroups);
  // Joins the "task_system" entry made further up, so the groups table and this table of their
  // entries come from the same payload.
  RegisterNestedConfig(
      Id(config_common::TasksSystemTypes), "task_system",
      MapField(&cg::ConfigTaskSystemTypes::groups, cg::ConfigTaskSystemTypes::kGroupsFieldNumber),
      MapField(&cg::TaskSystem_Group::entries, cg::TaskSystem_Group::kEntriesFieldNumber),
      taskSystemGroupEntries);
  RegisterConfig(Id(config_common::ExchangeTypes), "exchanges",
                 &cg::ConfigExchangeTypes::exchangetypes, &cg::ExchangeType::exchangetypeid,
                 tokensExchangeTypes);
  // Both maps hold the same record type but differ in key: the linear states by number, the
  // specific ones by string.
  RegisterConfig(Id(config_common::GameProgressTypes), "game_progress",
                 MapField(&cg::ConfigGameProgressTypes::lineargameprogressstates,
                          cg::ConfigGameProgressTypes::kLinearGameProgressStatesFieldNumber),
                 linearGameProgress);
  RegisterConfig(Id(config_common::GameProgressTypes), "game_progress",
                 MapField(&cg::ConfigGameProgressTypes::specificgameprogressstates,
                          cg::ConfigGameProgressTypes::kSpecificGameProgressStatesFieldNumber),
                 specificGameProgress);
  // The values of this map are plain uint32_t numbers, not messages, so the table holds the
  // numbers themselves.
  RegisterConfig(
      Id(config_common::GameProgressByNarrativeStagesTypes), "game_progress_by_narrative_stages",
      MapField(
          &cg::ConfigGameProgressByNarrativeStageTypes::gameprogressbynarrativestages,
          cg::ConfigGameProgressByNarrativeStageTypes::kGameProgressByNarrativeStagesFieldNumber),
      gameProgressByNarrativeStages);
}

// Meant to run once per instance: a second run would add the same result tokens again and append
// the structures twice.
void GameConfigsAccessor::OnInit() {
  tokenRecipesByResult.Reserve(tokenRecipes.size());
  // Built first, so when two recipes share a result the exception leaves the structure list still
  // empty.
  for (const auto& [id, recipe] : tokenRecipes)
    tokenRecipesByResult.Add(recipe.resulttokentypeid(), recipe);

  envStructsOrderedLikeOnServer.reserve(envStructures.size());
  // The list copies the keys but points at the records inside envStructures, so that table must
  // not change while the list is in use.
  for (const auto& [key, structure] : envStructures)
    envStructsOrderedLikeOnServer.emplace_back(key, &structure);
  // std::string compares byte by byte, without locale or number sense: "Z" sorts before "a", and
  // "area10" before "area2". Table keys are unique, so it doesn't matter that std::sort is not
  // stable.
  std::sort(envStructsOrderedLikeOnServer.begin(), envStructsOrderedLikeOnServer.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
}

// Defined here because the config messages are complete types in this source, while the header
// only forward-declares them.
GameConfigsAccessor::~GameConfigsAccessor() = default;

}  // namespace CoreGameImpl
