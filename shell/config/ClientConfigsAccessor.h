#pragma once
// ClientConfigsAccessor: the one object through which views and models read
// the client view data. Works like GameConfigsAccessor (a custom-created
// singleton, filled once per config load, then read-only; tables in payload
// order, singles null until parsed).
//
// After both accessors are filled, CreateGameConfigsDependentData joins the
// styles and the game's object types: StylesData (SD_StylesDataContainer)
// and EnvObjects (one SD_EnvObject per object type of the game accessor, in
// its order; an object type without view data, or naming an unknown style,
// is "Element with <id> not found." and stops the join). ClearTempData drops
// the parsed styles message (TmpStyleData) afterwards.
//
// OnInit makes the static data singletons of the simulation and the view
// (SD_ActionTreesData, SD_ProxyData, SD_VisualEffectsData, in that order):
// those layers register their maker with SetStaticDataCreator; a slot left
// empty makes nothing.
//
// PayloadOf(id): the bytes a config was parsed from, for readers that need
// the order of maps nested deeper than the tables keep.
//
// The grid rules read the cell sizes of the current instance's
// Settings_Grid at each call; a grid group above 7 is NotImplementedException.
// Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "shell/config/ConfigsAccessor.h"

namespace client_ai_data {
class AIData_CharacterMessage;
class AIData_Item;
}  // namespace client_ai_data
namespace client_view_data {
class RateRequestSettings;
class ViewDataBankScreenCollection;
class ViewDataFlowGradesCollection;
class ViewDataGlobal;
class ViewDataGlobal_Grid;
class ViewDataRecipesScreenCollection;
class ViewDataShopScreenCollection;
class ViewDataSimpleTokensCollection;
class ViewDataStylesCollection;
class ViewDataTasksCollection;
class ViewData_Abilities;
class ViewData_BeautyGrade;
class ViewData_ChaptersData;
class ViewData_CharacterPersonalized;
class ViewData_Chest;
class ViewData_ConversationScene;
class ViewData_EnvGridDescr;
class ViewData_EnvObject;
class ViewData_Event;
class ViewData_GeneratedCharacters;
class ViewData_GlobalIcons;
class ViewData_GlobalPrefabs;
class ViewData_Languages;
class ViewData_LevelGrade;
class ViewData_Narrative;
class ViewData_SpecificCharactersData;
class ViewData_Style;
class ViewData_TablePoint;
class ViewData_Tips;
class ViewData_Token;
class ViewData_TradeLot;
class ViewData_UISettings;
}  // namespace client_view_data
namespace client_visualEffect_data {
class ViewDataVisualEffectsCollection;
class ViewData_VideoSubtitlesTrack;
}  // namespace client_visualEffect_data
namespace config_game {
enum EnvGridGroupType : int;
}  // namespace config_game

namespace Client::View::Storages {
class V_NotificationsStorage;
}  // namespace Client::View::Storages

namespace CoreGameImpl {

class SD_EnvObject;
class SD_StylesDataContainer;

class ClientConfigsAccessor final : public ConfigsAccessor<ClientConfigsAccessor> {
 public:
  template <class K, class V>
  using Table = ConfigTable<K, V>;

  // The static data singletons OnInit makes, in this order.
  enum class eStaticData { ActionTreesData = 0, ProxyData = 1, VisualEffectsData = 2 };
  static void SetStaticDataCreator(eStaticData data, std::function<void()> create);

  ClientConfigsAccessor();
  ~ClientConfigsAccessor() override;

  const Table<std::string, client_view_data::ViewData_Token>& TokensData() const {
    return tokensData;
  }
  const client_view_data::ViewDataSimpleTokensCollection* SimpleTokensData() const {
    return simpleTokensData;
  }
  const Table<std::string, client_view_data::ViewData_EnvObject>& EnvObjectsData() const {
    return envObjectsData;
  }
  const client_view_data::ViewData_GlobalIcons* GlobalIcons() const { return globalIcons; }
  const client_view_data::ViewData_GlobalPrefabs* PrefabsGlobal() const { return prefabsGlobal; }
  const Table<std::string, client_view_data::ViewData_TradeLot>& TradeLotsData() const {
    return tradeLotsData;
  }
  const Table<std::string, client_view_data::ViewData_EnvGridDescr>& EnvGridsDescr() const {
    return envGridsDescr;
  }
  const Table<std::string, client_ai_data::AIData_CharacterMessage>& AiCharacterMessageData()
      const {
    return aiCharacterMessageData;
  }
  const Table<std::string, client_ai_data::AIData_Item>& AIItemsData() const { return aIItemsData; }
  const client_view_data::ViewDataGlobal* DataGlobal() const { return dataGlobal; }
  const Table<std::string, client_view_data::ViewData_CharacterPersonalized>&
  PersonalizedCharactersData() const {
    return personalizedCharactersData;
  }
  const client_view_data::ViewData_GeneratedCharacters* GeneratedCharactersData() const {
    return generatedCharactersData;
  }
  const client_view_data::ViewData_SpecificCharactersData* SpecificCharactersData() const {
    return specificCharactersData;
  }
  const Table<std::string, client_view_data::ViewData_TablePoint>& TableMissionsPoints() const {
    return tableMissionsPoints;
  }
  const Table<std::string, client_view_data::ViewData_Event>& EventsData() const {
    return eventsData;
  }
  const client_view_data::ViewData_Tips* TipsData() const { return tipsData; }
  const client_view_data::ViewDataShopScreenCollection* ShopScreenCollection() const {
    return shopScreenCollection;
  }
  const client_view_data::ViewDataRecipesScreenCollection* RecipesScreenCollection() const {
    return recipesScreenCollection;
  }
  const client_view_data::ViewDataBankScreenCollection* BankScreenCollection() const {
    return bankScreenCollection;
  }
  const client_view_data::ViewDataTasksCollection* TasksViewDataCollection() const {
    return tasksViewDataCollection;
  }
  const client_view_data::ViewData_UISettings* UISettings() const { return uISettings; }
  const client_view_data::ViewData_Narrative* Narrative() const { return narrative; }
  const Table<std::string, client_view_data::ViewData_ConversationScene>& ConversationScenes()
      const {
    return conversationScenes;
  }
  // Only while the configs are set up; null after ClearTempData.
  const client_view_data::ViewDataStylesCollection* TmpStyleData() const { return tmpStyleData; }
  const client_visualEffect_data::ViewDataVisualEffectsCollection* VisualEffectsData() const {
    return visualEffectsData;
  }
  const client_view_data::ViewDataFlowGradesCollection* FlowGradesViewData() const {
    return flowGradesViewData;
  }
  const client_view_data::ViewData_LevelGrade* LevelGradesViewData() const {
    return levelGradesViewData;
  }
  const client_view_data::ViewData_Abilities* AbilitiesViewData() const {
    return abilitiesViewData;
  }
  const client_view_data::ViewData_BeautyGrade* BeautyGradesViewData() const {
    return beautyGradesViewData;
  }
  const client_view_data::ViewData_Languages* LanguagesViewData() const {
    return languagesViewData;
  }
  const Table<std::string, client_visualEffect_data::ViewData_VideoSubtitlesTrack>&
  SubtitlesCollections() const {
    return subtitlesCollections;
  }
  const Table<std::string, client_view_data::ViewData_Chest>& ChestsData() const {
    return chestsData;
  }
  const client_view_data::ViewData_ChaptersData* ChaptersViewData() const {
    return chaptersViewData;
  }
  const Table<std::string, Client::View::Storages::V_NotificationsStorage>& Notifications() const {
    return notifications;
  }
  const client_view_data::RateRequestSettings* RateRequestSettings() const {
    return rateRequestSettings;
  }

  // Derived once both accessors are filled.
  const SD_StylesDataContainer* StylesData() const { return stylesData.get(); }
  const Table<std::string, SD_EnvObject>& EnvObjects() const { return envObjects; }
  const client_view_data::ViewDataGlobal_Grid* Settings_Grid() const;

  void CreateGameConfigsDependentData();
  void OnInit() override;
  void ClearTempData() override;

  static float GetGridCellSize(config_game::EnvGridGroupType gridGroupType);
  static bool IsRotatableGridType(config_game::EnvGridGroupType gridGroupType);
  static bool IsSlotGrid(config_game::EnvGridGroupType gridGroupType);

 private:
  Table<std::string, client_view_data::ViewData_Token> tokensData;
  const client_view_data::ViewDataSimpleTokensCollection* simpleTokensData = nullptr;
  Table<std::string, client_view_data::ViewData_EnvObject> envObjectsData;
  const client_view_data::ViewData_GlobalIcons* globalIcons = nullptr;
  const client_view_data::ViewData_GlobalPrefabs* prefabsGlobal = nullptr;
  Table<std::string, client_view_data::ViewData_TradeLot> tradeLotsData;
  Table<std::string, client_view_data::ViewData_EnvGridDescr> envGridsDescr;
  Table<std::string, client_ai_data::AIData_CharacterMessage> aiCharacterMessageData;
  Table<std::string, client_ai_data::AIData_Item> aIItemsData;
  const client_view_data::ViewDataGlobal* dataGlobal = nullptr;
  Table<std::string, client_view_data::ViewData_CharacterPersonalized> personalizedCharactersData;
  const client_view_data::ViewData_GeneratedCharacters* generatedCharactersData = nullptr;
  const client_view_data::ViewData_SpecificCharactersData* specificCharactersData = nullptr;
  Table<std::string, client_view_data::ViewData_TablePoint> tableMissionsPoints;
  Table<std::string, client_view_data::ViewData_Event> eventsData;
  const client_view_data::ViewData_Tips* tipsData = nullptr;
  const client_view_data::ViewDataShopScreenCollection* shopScreenCollection = nullptr;
  const client_view_data::ViewDataRecipesScreenCollection* recipesScreenCollection = nullptr;
  const client_view_data::ViewDataBankScreenCollection* bankScreenCollection = nullptr;
  const client_view_data::ViewDataTasksCollection* tasksViewDataCollection = nullptr;
  const client_view_data::ViewData_UISettings* uISettings = nullptr;
  const client_view_data::ViewData_Narrative* narrative = nullptr;
  Table<std::string, client_view_data::ViewData_ConversationScene> conversationScenes;
  const client_view_data::ViewDataStylesCollection* tmpStyleData = nullptr;
  Table<std::string, client_view_data::ViewData_Style> tmpStylesInOrder;
  const client_visualEffect_data::ViewDataVisualEffectsCollection* visualEffectsData = nullptr;
  const client_view_data::ViewDataFlowGradesCollection* flowGradesViewData = nullptr;
  const client_view_data::ViewData_LevelGrade* levelGradesViewData = nullptr;
  const client_view_data::ViewData_Abilities* abilitiesViewData = nullptr;
  const client_view_data::ViewData_BeautyGrade* beautyGradesViewData = nullptr;
  const client_view_data::ViewData_Languages* languagesViewData = nullptr;
  Table<std::string, client_visualEffect_data::ViewData_VideoSubtitlesTrack> subtitlesCollections;
  Table<std::string, client_view_data::ViewData_Chest> chestsData;
  const client_view_data::ViewData_ChaptersData* chaptersViewData = nullptr;
  Table<std::string, Client::View::Storages::V_NotificationsStorage> notifications;
  const client_view_data::RateRequestSettings* rateRequestSettings = nullptr;
  std::unique_ptr<SD_StylesDataContainer> stylesData;
  Table<std::string, SD_EnvObject> envObjects;
};

}  // namespace CoreGameImpl
