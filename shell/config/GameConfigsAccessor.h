#pragma once
// GameConfigsAccessor: the one object through which rules, models and views
// read the game configuration. A custom-created singleton: Instance() is
// null until CreateInstance(); each config load creates a new one, fills it
// once (ConfigUtils::InitAllConfigs) and only reads it afterwards. Whoever
// still holds an old instance keeps a complete old configuration.
//
// Tables are ConfigTable (Find throws "Element with <key> not found.",
// TryFind gives null) and walk in payload order: list-fed tables in the
// list's order, map-fed tables in the order in which the keys first stand in
// the payload. The single values are null until their config is parsed.
//
// Beyond the config tables, for the rules that walk maps nested in records
// in payload order: NarrativeStageTypes (the stages of "narrative_stages"),
// ChestRewardGroups(chest type id) (a chest's reward groups) and
// TaskSystemGroupEntries(group type id) (a task group's entries).
//
// Derived in OnInit: TokenRecipesByResult (every recipe by its result token;
// two recipes of one result are a DuplicateKeyException out of Init) and
// EnvStructsOrderedLikeOnServer (every structure, by key in ordinal order).
// Main thread only.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "shell/config/ConfigsAccessor.h"

namespace config_game {
class BeautyLevelGradeEntry;
class BoxesSettings;
class ChestType;
class CompetitionDivisionEntry;
class CompetitionEntry;
class ConfigGlobal;
class ConfigGraphicTiers;
class ConfigNarrativeStageTypes;
class EnvGridType;
class EnvObjType;
class EnvStructureType;
class EventType;
class ExchangeType;
class FlowGradeEntry;
class GameProgressState;
class LevelGradeEntry;
class LotType;
class NarrativeStageType;
class OrderType;
class PresetType;
class RecipeType;
class RewardGroup;
class RewardGroupType;
class SimpleTokenType;
class TaskSystem_Entry;
class TaskSystem_Group;
class TaskTemplateType;
class TokenType;
}  // namespace config_game

namespace CoreGameImpl {

class GameConfigsAccessor final : public ConfigsAccessor<GameConfigsAccessor> {
 public:
  template <class K, class V>
  using Table = ConfigTable<K, V>;
  using EnvStructsList = std::vector<std::pair<std::string, const config_game::EnvStructureType*>>;

  GameConfigsAccessor();
  ~GameConfigsAccessor() override;

  const config_game::ConfigGlobal* GlobalSettings() const { return globalSettings; }
  const config_game::ConfigGraphicTiers* GraphicsTier() const { return graphicsTier; }
  const Table<uint32_t, config_game::LevelGradeEntry>& AccountLevelingGrades() const {
    return accountLevelingGrades;
  }
  const Table<uint32_t, config_game::FlowGradeEntry>& FlowLevelingGrades() const {
    return flowLevelingGrades;
  }
  const Table<uint32_t, config_game::BeautyLevelGradeEntry>& BeautyLevelingGrades() const {
    return beautyLevelingGrades;
  }
  const Table<std::string, config_game::TokenType>& Tokens() const { return tokens; }
  const Table<std::string, config_game::SimpleTokenType>& SimpleTokens() const {
    return simpleTokens;
  }
  const Table<uint32_t, config_game::RecipeType>& TokenRecipes() const { return tokenRecipes; }
  const Table<std::string, config_game::TaskTemplateType>& TasksGeneratingTemplates() const {
    return tasksGeneratingTemplates;
  }
  const Table<std::string, config_game::TaskSystem_Group>& TaskSystemGroups() const {
    return taskSystemGroups;
  }
  const Table<std::string, config_game::OrderType>& Orders() const { return orders; }
  const Table<std::string, config_game::LotType>& TradeLots() const { return tradeLots; }
  const Table<std::string, config_game::EnvGridType>& EnvGrids() const { return envGrids; }
  const Table<std::string, config_game::EnvStructureType>& EnvStructures() const {
    return envStructures;
  }
  const Table<std::string, config_game::EnvObjType>& EnvObjects() const { return envObjects; }
  const Table<std::string, config_game::PresetType>& EnvAreaPresest() const {
    return envAreaPresest;
  }
  const config_game::BoxesSettings* BoxesSettings() const { return boxesSettings; }
  const Table<std::string, config_game::EventType>& Events() const { return events; }
  const Table<uint32_t, config_game::CompetitionEntry>& Competitions() const {
    return competitions;
  }
  const Table<uint32_t, config_game::CompetitionDivisionEntry>& CompetitionDivisions() const {
    return competitionDivisions;
  }
  const config_game::ConfigNarrativeStageTypes* NarrativeStagesData() const {
    return narrativeStagesData;
  }
  const Table<uint32_t, config_game::ChestType>& ChestTypes() const { return chestTypes; }
  const Table<uint32_t, config_game::RewardGroupType>& ChestRewardGroupTypes() const {
    return chestRewardGroupTypes;
  }
  const Table<uint32_t, config_game::ExchangeType>& TokensExchangeTypes() const {
    return tokensExchangeTypes;
  }
  const Table<uint32_t, config_game::GameProgressState>& LinearGameProgress() const {
    return linearGameProgress;
  }
  const Table<std::string, config_game::GameProgressState>& SpecificGameProgress() const {
    return specificGameProgress;
  }
  const Table<std::string, uint32_t>& GameProgressByNarrativeStages() const {
    return gameProgressByNarrativeStages;
  }

  // Payload-ordered views of nested maps.
  const Table<std::string, config_game::NarrativeStageType>& NarrativeStageTypes() const {
    return narrativeStageTypes;
  }
  // Find semantics on the chest type id; a chest without groups has an
  // empty table.
  const Table<uint32_t, config_game::RewardGroup>& ChestRewardGroups(uint32_t chestTypeId) const {
    return chestRewardGroups.Find(chestTypeId);
  }
  const Table<std::string, config_game::TaskSystem_Entry>& TaskSystemGroupEntries(
      std::string_view groupTypeId) const {
    return taskSystemGroupEntries.Find(groupTypeId);
  }

  // Derived.
  const Table<std::string, config_game::RecipeType>& TokenRecipesByResult() const {
    return tokenRecipesByResult;
  }
  const EnvStructsList& EnvStructsOrderedLikeOnServer() const {
    return envStructsOrderedLikeOnServer;
  }

  void OnInit() override;

 private:
  const config_game::ConfigGlobal* globalSettings = nullptr;
  const config_game::ConfigGraphicTiers* graphicsTier = nullptr;
  Table<uint32_t, config_game::LevelGradeEntry> accountLevelingGrades;
  Table<uint32_t, config_game::FlowGradeEntry> flowLevelingGrades;
  Table<uint32_t, config_game::BeautyLevelGradeEntry> beautyLevelingGrades;
  Table<std::string, config_game::TokenType> tokens;
  Table<std::string, config_game::SimpleTokenType> simpleTokens;
  Table<uint32_t, config_game::RecipeType> tokenRecipes;
  Table<std::string, config_game::TaskTemplateType> tasksGeneratingTemplates;
  Table<std::string, config_game::TaskSystem_Group> taskSystemGroups;
  Table<std::string, config_game::OrderType> orders;
  Table<std::string, config_game::LotType> tradeLots;
  Table<std::string, config_game::EnvGridType> envGrids;
  Table<std::string, config_game::EnvStructureType> envStructures;
  Table<std::string, config_game::EnvObjType> envObjects;
  Table<std::string, config_game::PresetType> envAreaPresest;
  const config_game::BoxesSettings* boxesSettings = nullptr;
  Table<std::string, config_game::EventType> events;
  Table<uint32_t, config_game::CompetitionEntry> competitions;
  Table<uint32_t, config_game::CompetitionDivisionEntry> competitionDivisions;
  const config_game::ConfigNarrativeStageTypes* narrativeStagesData = nullptr;
  Table<uint32_t, config_game::ChestType> chestTypes;
  Table<uint32_t, config_game::RewardGroupType> chestRewardGroupTypes;
  Table<uint32_t, config_game::ExchangeType> tokensExchangeTypes;
  Table<uint32_t, config_game::GameProgressState> linearGameProgress;
  Table<std::string, config_game::GameProgressState> specificGameProgress;
  Table<std::string, uint32_t> gameProgressByNarrativeStages;

  Table<std::string, config_game::NarrativeStageType> narrativeStageTypes;
  Table<uint32_t, Table<uint32_t, config_game::RewardGroup>> chestRewardGroups;
  Table<std::string, Table<std::string, config_game::TaskSystem_Entry>> taskSystemGroupEntries;

  Table<std::string, config_game::RecipeType> tokenRecipesByResult;
  EnvStructsList envStructsOrderedLikeOnServer;
};

}  // namespace CoreGameImpl
