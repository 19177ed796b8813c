/*
 * Ties each client config id to the accessor members it fills, then joins the parsed view data
 * with the game's object types. The constructor registers the targets, and a config load later
 * fills the tables and single pointers through them. CreateGameConfigsDependentData needs both
 * accessors filled, since it builds the styles and the env objects from this accessor's tables and
 * the current GameConfigsAccessor. OnInit runs makers kept in a static array that is shared by
 * every accessor instance. The static grid functions check the group first; only the cell size
 * also needs a current instance with its global data.
 */
#include "shell/config/ClientConfigsAccessor.h"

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
#include "config_game/config_env_objects.pb.h"

#include "core/Exceptions.h"
#include "schemas/view_rules/GridCells.h"
#include "shell/config/ConfigsAccessorRegistration.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/storages/V_NotificationsStorage.h"
#include "shell/styles/SD_StylesDataContainer.h"

namespace CoreGameImpl {

namespace cv = client_view_data;
namespace ai = client_ai_data;
namespace ve = client_visualEffect_data;

namespace {

// One slot per eStaticData value, indexed by that value, so a new enum value needs a larger array.
// The function-local static is built on first use, which lets other translation units register
// during their own static initialization, whatever order they run in.
std::array<std::function<void()>, 3>& StaticDataCreators() {
  static std::array<std::function<void()>, 3> creators;
  return creators;
}

// Accepts groups 0 to 7 and throws otherwise: 7 passes, while 8 and -1 do not. The check works on
// the int value because the enum can carry numbers that have no named enumerator.
void RequireGridGroup(config_game::EnvGridGroupType gridGroupType) {
  if (static_cast<int>(gridGroupType) < 0 || static_cast<int>(gridGroupType) > 7)
    throw CoreGame::NotImplementedException();
}

}  // namespace

// The enum value is the slot index, so ProxyData goes to slot 1. A second call for the same value
// replaces the earlier maker, and an empty function clears the slot. The index is not
// range-checked, so pass only the named values.
void ClientConfigsAccessor::SetStaticDataCreator(eStaticData data, std::function<void()> create) {
  StaticDataCreators()[static_cast<std::size_t>(data)] = std::move(create);
}

// Each call pairs a config id and name with the member that receives the data. An id may appear
// more than once when one payload feeds several members; the ids need not be in ascending order.
ClientConfigsAccessor::ClientConfigsAccessor() {
  // MapField takes the getter and the field number of the same map field. Protobuf maps iterate in
  // no defined order, so the number is what lets the raw payload be walked to recover the key
  // order. The two must be changed together.
  RegisterConfig(3, "view_data_tokens",
                 MapField(&cv::ViewDataTokensCollection::tokensdata,
                          cv::ViewDataTokensCollection::kTokensDataFieldNumber),
                 tokensData);
  // With no template argument or getter, the message type comes from the member's own pointer
  // type, and the payload as a whole is that message.
  RegisterSingleConfig(23, "view_data_simple_tokens", &ClientConfigsAccessor::simpleTokensData);
  RegisterConfig(6, "view_data_env_objects",
                 MapField(&cv::ViewDataEnvObjectsCollection::envobjectsdata,
                          cv::ViewDataEnvObjectsCollection::kEnvObjectsDataFieldNumber),
                 envObjectsData);
  // The template argument names the payload's message, and the getter picks the one part of it
  // meant for the member.
  RegisterSingleConfig<cv::ViewDataIconsCollection>(0, "view_data_icons",
                                                    &cv::ViewDataIconsCollection::globalicons,
                                                    &ClientConfigsAccessor::globalIcons);
  RegisterSingleConfig<cv::ViewDataPrefabsCollection>(
      1, "view_data_prefabs", &cv::ViewDataPrefabsCollection::prefabs_global,
      &ClientConfigsAccessor::prefabsGlobal);
  RegisterConfig(4, "view_data_trade_lots",
                 MapField(&cv::ViewDataTradeLotsCollection::tradelotsdata,
                          cv::ViewDataTradeLotsCollection::kTradeLotsDataFieldNumber),
                 tradeLotsData);
  RegisterConfig(5, "view_data_environment",
                 MapField(&cv::ViewDataEnvironmentCollection::envgridsdescr,
                          cv::ViewDataEnvironmentCollection::kEnvGridsDescrFieldNumber),
                 envGridsDescr);
  // Id 7 is registered twice: one ai_data payload fills two tables from two different map fields.
  RegisterConfig(7, "ai_data",
                 MapField(&ai::AIData::charactermessagesaidata,
                          ai::AIData::kCharacterMessagesAIDataFieldNumber),
                 aiCharacterMessageData);
  RegisterConfig(7, "ai_data",
                 MapField(&ai::AIData::itemsaidata, ai::AIData::kItemsAIDataFieldNumber),
                 aIItemsData);
  RegisterSingleConfig(2, "view_data_global", &ClientConfigsAccessor::dataGlobal);
  // Id 8 feeds three members from one payload: this table and the two single values registered
  // next.
  RegisterConfig(8, "view_data_characters",
                 MapField(&cv::ViewDataCharactersCollection::personalizedcharactersdata,
                          cv::ViewDataCharactersCollection::kPersonalizedCharactersDataFieldNumber),
                 personalizedCharactersData);
  RegisterSingleConfig<cv::ViewDataCharactersCollection>(
      8, "view_data_characters", &cv::ViewDataCharactersCollection::generatedcharactersdata,
      &ClientConfigsAccessor::generatedCharactersData);
  RegisterSingleConfig<cv::ViewDataCharactersCollection>(
      8, "view_data_characters", &cv::ViewDataCharactersCollection::specificcharactersdata,
      &ClientConfigsAccessor::specificCharactersData);
  RegisterConfig(9, "view_data_table_missions",
                 MapField(&cv::ViewDataTableMissionsCollection::tablepoints,
                          cv::ViewDataTableMissionsCollection::kTablePointsFieldNumber),
                 tableMissionsPoints);
  RegisterConfig(11, "view_data_events",
                 MapField(&cv::ViewDataEventsCollection::eventsdata,
                          cv::ViewDataEventsCollection::kEventsDataFieldNumber),
                 eventsData);
  RegisterSingleConfig<cv::ViewDataTipsCollection>(13, "view_data_tips",
                                                   &cv::ViewDataTipsCollection::tipsdata,
                                                   &ClientConfigsAccessor::tipsData);
  // WholeMessage stands where a getter would be, so the member's type is the payload message
  // itself and not one of its fields.
  RegisterSingleConfig<cv::ViewDataShopScreenCollection>(
      14, "view_data_shop_screen", WholeMessage{}, &ClientConfigsAccessor::shopScreenCollection);
  RegisterSingleConfig<cv::ViewDataRecipesScreenCollection>(
      15, "view_data_recipes_screen", WholeMessage{},
      &ClientConfigsAccessor::recipesScreenCollection);
  RegisterSingleConfig<cv::ViewDataBankScreenCollection>(
      19, "view_data_bank_screen", WholeMessage{}, &ClientConfigsAccessor::bankScreenCollection);
  RegisterSingleConfig<cv::ViewDataTasksCollection>(
      17, "view_data_tasks", WholeMessage{}, &ClientConfigsAccessor::tasksViewDataCollection);
  RegisterSingleConfig<cv::ViewData_UISettings>(18, "view_data_ui_settings", WholeMessage{},
                                                &ClientConfigsAccessor::uISettings);
  RegisterSingleConfig<cv::ViewData_Narrative>(10, "view_data_narrative", WholeMessage{},
                                               &ClientConfigsAccessor::narrative);
  RegisterConfig(16, "view_data_conversation_screen",
                 MapField(&cv::ViewDataConversationScreen::scenes,
                          cv::ViewDataConversationScreen::kScenesFieldNumber),
                 conversationScenes);
  // Id 20 is kept in two forms: the whole message for readers during setup, and below it the style
  // map as a table in payload order, which the styles container is built from.
  RegisterSingleConfig<cv::ViewDataStylesCollection>(20, "view_data_styles", WholeMessage{},
                                                     &ClientConfigsAccessor::tmpStyleData);
  RegisterConfig(20, "view_data_styles",
                 MapField(&cv::ViewDataStylesCollection::stylesdata,
                          cv::ViewDataStylesCollection::kStylesDataFieldNumber),
                 tmpStylesInOrder);
  RegisterSingleConfig<ve::ViewDataVisualEffectsCollection>(
      12, "view_data_visual_effects", WholeMessage{}, &ClientConfigsAccessor::visualEffectsData);
  RegisterSingleConfig<cv::ViewDataFlowGradesCollection>(
      21, "view_data_flow_grades", WholeMessage{}, &ClientConfigsAccessor::flowGradesViewData);
  RegisterSingleConfig<cv::ViewData_LevelGrade>(26, "view_data_level_grades", WholeMessage{},
                                                &ClientConfigsAccessor::levelGradesViewData);
  RegisterSingleConfig<cv::ViewData_Abilities>(27, "view_data_abilities", WholeMessage{},
                                               &ClientConfigsAccessor::abilitiesViewData);
  RegisterSingleConfig<cv::ViewData_BeautyGrade>(28, "view_data_beauty_grades", WholeMessage{},
                                                 &ClientConfigsAccessor::beautyGradesViewData);
  RegisterSingleConfig<cv::ViewData_Languages>(29, "view_data_languages", WholeMessage{},
                                               &ClientConfigsAccessor::languagesViewData);
  RegisterConfig(22, "view_data_subtitles",
                 MapField(&ve::ViewData_VideoSubtitlesCollection::subtitlescollection,
                          ve::ViewData_VideoSubtitlesCollection::kSubtitlesCollectionFieldNumber),
                 subtitlesCollections);
  RegisterConfig(24, "view_data_chests",
                 MapField(&cv::ViewDataChestsCollection::chestsdata,
                          cv::ViewDataChestsCollection::kChestsDataFieldNumber),
                 chestsData);
  RegisterSingleConfig<cv::ViewData_ChaptersData>(30, "view_data_chapters", WholeMessage{},
                                                  &ClientConfigsAccessor::chaptersViewData);
  // The extra function converts each map value, so the table owns V_NotificationsStorage objects
  // instead of the protobuf messages. It also receives the map key, which becomes the storage's
  // type id.
  RegisterConfig(
      31, "view_data_notifications",
      MapField(&cv::ViewDataNotificationsCollection::notificationscollection,
               cv::ViewDataNotificationsCollection::kNotificationsCollectionFieldNumber),
      [](const std::string& storageTypeId, const cv::ViewData_NotificationsStorage& staticData) {
        return Client::View::Storages::V_NotificationsStorage(storageTypeId, staticData);
      },
      notifications);
  RegisterSingleConfig<cv::RateRequestSettings>(32, "rate_request_settings", WholeMessage{},
                                                &ClientConfigsAccessor::rateRequestSettings);
}

// Makers run in slot order, whatever order they were registered in.
void ClientConfigsAccessor::OnInit() {
  for (const auto& create : StaticDataCreators()) {
    // Calling an empty std::function throws std::bad_function_call, so unset slots are skipped.
    if (create)
      create();
  }
}

// Resets only the pointer. The table tmpStylesInOrder keeps its entries, and the join reads that
// table, not this pointer.
void ClientConfigsAccessor::ClearTempData() {
  tmpStyleData = nullptr;
}

// Run once per filled accessor: a second run would add the same type ids to envObjects again, and
// the table rejects duplicate keys.
void ClientConfigsAccessor::CreateGameConfigsDependentData() {
  const GameConfigsAccessor* game = GameConfigsAccessor::Instance();
  if (game == nullptr)
    throw CoreGame::NullReferenceException();
  // Must come before the loop, which registers every object type with this container.
  stylesData = std::make_unique<SD_StylesDataContainer>(tmpStylesInOrder);
  envObjects.Reserve(game->EnvObjects().size());
  // The game's types drive the join. With game types A and B and view data for A, B and C,
  // envObjects gets A and B, and C is left out.
  for (const auto& [typeId, objData] : game->EnvObjects()) {
    // A type without view data raises here, leaving the entries added so far in envObjects.
    const cv::ViewData_EnvObject& viewData = envObjectsData.Find(typeId);
    envObjects.Add(typeId, stylesData->RegisterEnvObject(typeId, objData, viewData));
  }
}

// The group is checked before the instance, so a bad group gives NotImplementedException even when
// no accessor exists.
float ClientConfigsAccessor::GetGridCellSize(config_game::EnvGridGroupType gridGroupType) {
  RequireGridGroup(gridGroupType);
  // Looked up on each call, so after the current instance changes, results follow the new one's
  // global data.
  const ClientConfigsAccessor* current = Instance();
  if (current == nullptr || current->dataGlobal == nullptr)
    throw CoreGame::NullReferenceException();
  return ViewRules::GetGridCellSize(*current->dataGlobal, gridGroupType);
}

// Depends on the group alone, so it works before any config is loaded.
bool ClientConfigsAccessor::IsRotatableGridType(config_game::EnvGridGroupType gridGroupType) {
  RequireGridGroup(gridGroupType);
  return ViewRules::IsRotatableGridType(gridGroupType);
}

bool ClientConfigsAccessor::IsSlotGrid(config_game::EnvGridGroupType gridGroupType) {
  RequireGridGroup(gridGroupType);
  return ViewRules::IsSlotGrid(gridGroupType);
}

// Null until view_data_global is parsed. After that the pointer leads into the dataGlobal message
// and lives no longer than it; if the payload left the grid part unset, protobuf supplies a
// default instance, not null.
const client_view_data::ViewDataGlobal_Grid* ClientConfigsAccessor::Settings_Grid() const {
  return dataGlobal ? &dataGlobal->griddata() : nullptr;
}

// Defined here because the header only forward-declares SD_StylesDataContainer, and unique_ptr
// needs the complete type to delete it.
ClientConfigsAccessor::~ClientConfigsAccessor() = default;

}  // namespace CoreGameImpl
