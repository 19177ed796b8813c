/*
 * Checks how client configs are parsed from cached records, and how they are joined with the game
 * configs. The first tests use the accessor alone with small hand-made caches. The later ones
 * write resource copies for all client ids, supply fresh payloads for the game side and run
 * ConfigUtils::InitAllConfigs over both. That step fills both accessors, links environment objects
 * to their views and styles, and frees the temporary styles message. Both accessors have to be
 * created before their caches are opened, because the caches take their ids from them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_ai_data/ai_data.pb.h"
#include "client_view_data/rate_request_settings.pb.h"
#include "client_view_data/view_data_abilitiesproto.pb.h"
#include "client_view_data/view_data_bank_screen.pb.h"
#include "client_view_data/view_data_beaty_grades.pb.h"
#include "client_view_data/view_data_chapters.pb.h"
#include "client_view_data/view_data_characters.pb.h"
#include "client_view_data/view_data_chests.pb.h"
#include "client_view_data/view_data_conversation_screen.pb.h"
#include "client_view_data/view_data_environment.pb.h"
#include "client_view_data/view_data_events.pb.h"
#include "client_view_data/view_data_flow_grades.pb.h"
#include "client_view_data/view_data_global.pb.h"
#include "client_view_data/view_data_languages.pb.h"
#include "client_view_data/view_data_level_grades.pb.h"
#include "client_view_data/view_data_narrative.pb.h"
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

#include "core/Exceptions.h"
#include "shell/config/AppClientConfigs.h"
#include "shell/config/AppGameConfigs.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/ConfigUtils.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/storages/AppStorage.h"
#include "shell/storages/V_NotificationsStorage.h"
#include "shell/styles/SD_EnvObject.h"
#include "shell/styles/SD_StylesDataContainer.h"
#include "tests/shell/support/ConfigPayloads.h"
#include "tests/shell/support/ShellTestRuntime.h"

namespace {

using CoreGameImpl::ClientConfigsAccessor;
using CoreGameImpl::GameConfigsAccessor;
namespace cv = client_view_data;
namespace cg = config_game;

// Gives a styles payload whose entries come in the order of the keys. A single message with
// several map entries wouldn't do, because protobuf doesn't promise the order in which a map is
// written.
std::string Styles(std::vector<std::string> keys) {
  std::string payload;
  for (const auto& key : keys) {
    // Each message holds one entry, and serialised protobuf messages put end to end parse as one
    // merged message. So {"loft", "it"} yields a collection with both styles, "loft" written
    // first. The "it" style gets an empty floor token, the others their key with "_floor" added.
    cv::ViewDataStylesCollection one;
    (*one.mutable_stylesdata())[key].set_floordecortokentypeid(key == "it" ? "" : key + "_floor");
    payload += one.SerializeAsString();
  }
  return payload;
}

TEST(ClientConfigsAccessor, RegistersTheClientConfigIdsInOrder) {
  ClientConfigsAccessor& accessor = ClientConfigsAccessor::CreateInstance();
  std::vector<int> ids;
  for (const auto& [id, entry] : accessor.ConfigDescriptions())
    ids.push_back(id);
  // The order is the order of registration and not of the numbers, so moving a registration breaks
  // this test even if the set of ids stays the same.
  EXPECT_EQ(ids,
            (std::vector<int>{3,  23, 6,  0,  1,  4,  5,  7,  2,  8,  9,  11, 13, 14, 15, 19,
                              17, 18, 10, 16, 20, 12, 21, 26, 27, 28, 29, 22, 24, 30, 31, 32}));
  EXPECT_EQ(accessor.GetConfigDescriptor(8)->ConfigName(), "view_data_characters");
  // 25 isn't among the registered ids, and asking for its descriptor gives null instead of an
  // exception.
  EXPECT_EQ(accessor.GetConfigDescriptor(25), nullptr);
}

TEST(ClientConfigsAccessor, OneCharactersPayloadFillsThreeTargets) {
  ClientConfigsAccessor& accessor = ClientConfigsAccessor::CreateInstance();
  cv::ViewDataCharactersCollection characters;
  (*characters.mutable_personalizedcharactersdata())["chef"].set_name("Chef");
  characters.mutable_generatedcharactersdata()->add_groups();
  characters.mutable_specificcharactersdata()->set_charactercooktypeid("chef");
  // Only id 8 is in the cache. One record is enough to fill the personalised, generated and
  // specific data, as all three are parts of the same message.
  accessor.Init(ShellTest::CacheList{{8, ShellTest::Record(characters.SerializeAsString())}});
  EXPECT_EQ(accessor.PersonalizedCharactersData().Find("chef").name(), "Chef");
  ASSERT_NE(accessor.GeneratedCharactersData(), nullptr);
  EXPECT_EQ(accessor.GeneratedCharactersData()->groups_size(), 1);
  ASSERT_NE(accessor.SpecificCharactersData(), nullptr);
  EXPECT_EQ(accessor.SpecificCharactersData()->charactercooktypeid(), "chef");
  // The accessor also hands out the raw payload by id. For id 3, which had no record, it is empty
  // and not an error.
  EXPECT_EQ(accessor.PayloadOf(8), characters.SerializeAsString());
  EXPECT_TRUE(accessor.PayloadOf(3).empty());
}

TEST(ClientConfigsAccessor, GridRulesByGroup) {
  ClientConfigsAccessor& accessor = ClientConfigsAccessor::CreateInstance();
  cv::ViewDataGlobal global;
  // Three different sizes, so that each comparison below can match only the field it is meant for.
  global.mutable_griddata()->set_gridcellsize_floors(1.5f);
  global.mutable_griddata()->set_gridcellsize_walls(0.25f);
  global.mutable_griddata()->set_gridcellsize_slots(0.5f);
  accessor.Init(ShellTest::CacheList{{2, ShellTest::Record(global.SerializeAsString())}});
  std::string slots, rotatable;
  // Builds one digit per group, so the position in the string is the group's number. "00110111"
  // means that groups 2, 3, 5, 6 and 7 are slot grids, and "10001000" that 0 and 4 can be rotated.
  // Group 1 is neither, and no group is both.
  for (int g = 0; g <= 7; ++g) {
    const auto group = static_cast<cg::EnvGridGroupType>(g);
    slots += ClientConfigsAccessor::IsSlotGrid(group) ? '1' : '0';
    rotatable += ClientConfigsAccessor::IsRotatableGridType(group) ? '1' : '0';
  }
  EXPECT_EQ(slots, "00110111");
  EXPECT_EQ(rotatable, "10001000");
  EXPECT_EQ(ClientConfigsAccessor::GetGridCellSize(cg::EnvGridGroupType_Wall), 0.25f);
  EXPECT_EQ(ClientConfigsAccessor::GetGridCellSize(cg::EnvGridGroupType_GastroFloor), 1.5f);
  EXPECT_EQ(ClientConfigsAccessor::GetGridCellSize(cg::EnvGridGroupType_BarTables), 0.5f);
  // 8 is just past the last group. Both calls throw on it instead of falling back on some default,
  // so a new group has to be given its rules first.
  const auto eight = static_cast<cg::EnvGridGroupType>(8);
  EXPECT_THROW(ClientConfigsAccessor::GetGridCellSize(eight), CoreGame::NotImplementedException);
  EXPECT_THROW(ClientConfigsAccessor::IsSlotGrid(eight), CoreGame::NotImplementedException);
}

TEST(ClientConfigsAccessor, OnInitMakesTheStaticDataInOrder) {
  using eStaticData = ClientConfigsAccessor::eStaticData;
  std::vector<std::string> made;
  // The creators are registered in the opposite order to the one expected, so the result shows
  // that the order of registration doesn't matter.
  ClientConfigsAccessor::SetStaticDataCreator(eStaticData::VisualEffectsData,
                                              [&] { made.push_back("effects"); });
  ClientConfigsAccessor::SetStaticDataCreator(eStaticData::ActionTreesData,
                                              [&] { made.push_back("trees"); });
  // An empty cache is enough here: the creators run as part of Init even if no config was loaded.
  ClientConfigsAccessor::CreateInstance().Init(ShellTest::CacheList{});
  EXPECT_EQ(made, (std::vector<std::string>{"trees", "effects"}));
  // The creators are kept outside the instance, as they were set before it was created. They hold
  // a reference to the local list, so they have to be removed before it goes out of scope, or a
  // later Init would write into a dead object.
  ClientConfigsAccessor::SetStaticDataCreator(eStaticData::VisualEffectsData, nullptr);
  ClientConfigsAccessor::SetStaticDataCreator(eStaticData::ActionTreesData, nullptr);
}

// The whole config step over both caches, as the loading chain runs it.
class ConfigUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.WriteResource("App/SingletonsData/AppSettings.json", R"({"transportType": 1})");
    rt.WriteResource("App/SingletonsData/AppGameConfigs.json", R"({"subPath": "Configs/Game"})");
    rt.WriteResource("App/SingletonsData/AppClientConfigs.json",
                     R"({"subPath": "Configs/Client"})");
    // The accessors are made here, before a test opens either cache, since the helpers below read
    // their registered ids.
    GameConfigsAccessor::CreateInstance();
    ClientConfigsAccessor::CreateInstance();
  }
  // A resource copy for every client id (empty containers), with overrides.
  void ClientCopies(const std::vector<std::pair<int, std::string>>& payloads) {
    // Each registered id gets a file, because a client id left without data makes the whole step
    // fail. An id without an override gets an empty payload, and CRC 1 marks it as a real record.
    for (const auto& [id, entry] : ClientConfigsAccessor::Instance()->ConfigDescriptions()) {
      std::string payload;
      for (const auto& [pid, p] : payloads)
        if (pid == id)
          payload = p;
      rt.WriteResource("Configs/Client/" + std::to_string(id) + ".bytes",
                       ShellTest::Record(payload, 1).SerializeAsString());
    }
  }
  std::vector<CoreGame::FreshConfigData> AllGameConfigs(const std::string& envObjects) {
    std::vector<CoreGame::FreshConfigData> fresh;
    // Calling this opens the game cache, so the accessor from SetUp has to exist by then. Id 18
    // carries the environment objects, and all other ids get an empty payload with CRC 1, which is
    // enough to replace their placeholders.
    for (const auto& [id, entry] : CoreGame::AppGameConfigs::Instance().ConfigsCache())
      fresh.push_back({static_cast<uint32_t>(id), 1, id == 18 ? envObjects : ""});
    return fresh;
  }

  ShellTest::ShellTestRuntime rt;
};

TEST_F(ConfigUtilsTest, FillsBothAccessorsJoinsObjectsAndDropsTheStylesMessage) {
  cg::ConfigEnvObjectTypes objects;
  auto* chair = objects.add_envobjecttypes();
  chair->set_envobjtypeid("chair_loft");
  // The Tables group is one of the slot grids, which is what the check of IsPlacedInSlotableGrid()
  // relies on later.
  chair->set_grouptype(cg::EnvGridGroupType_Tables);
  chair->mutable_styledata()->set_styletypeid("loft");
  chair->mutable_styledata()->set_envobjentitytypeid("chair");
  // The stove has no style data, so the test covers both an object that belongs to a style and one
  // that doesn't.
  objects.add_envobjecttypes()->set_envobjtypeid("stove");
  // The views only have to match by id. The joined list follows the order of the game objects,
  // with the chair first and the stove second.
  cv::ViewDataEnvObjectsCollection views;
  (*views.mutable_envobjectsdata())["stove"].set_levelprefabname("Objects/Stove");
  (*views.mutable_envobjectsdata())["chair_loft"].set_levelprefabname("Objects/Chair");
  cv::ViewDataNotificationsCollection notifications;
  (*(*notifications.mutable_notificationscollection())["notifications_shop"]
        .mutable_notificationentries())["lot_1"]
      .set_maskindex(3);
  // The stored text "8" is the mask with bit 3 set, matching mask index 3 of "lot_1" above. It has
  // to be in the storage before the configs are loaded, because the badge storage picks it up
  // while it is made.
  CoreGame::AppStorage::Add("notifications_shop", "8");
  ClientCopies({{6, views.SerializeAsString()},
                {20, Styles({"loft", "it"})},
                {31, notifications.SerializeAsString()}});
  const auto fresh = AllGameConfigs(objects.SerializeAsString());
  // Only the game side is given fresh payloads; the client side takes its data from the resource
  // copies written above.
  CoreGameImpl::ConfigUtils::InitAllConfigs(&fresh);

  const ClientConfigsAccessor& client = *ClientConfigsAccessor::Instance();
  // The parsed styles message is needed only until the style container is built from it, so it
  // must be gone once the step has finished.
  EXPECT_EQ(client.TmpStyleData(), nullptr);
  ASSERT_NE(client.StylesData(), nullptr);
  EXPECT_EQ(client.StylesData()->Styles().KeyAt(0), "loft");
  ASSERT_EQ(client.EnvObjects().size(), 2u);
  const auto& joined = client.EnvObjects().Find("chair_loft");
  EXPECT_EQ(joined.StyledTypeId(), "chair");
  EXPECT_TRUE(joined.IsPlacedInSlotableGrid());
  EXPECT_EQ(joined.ViewData().levelprefabname(), "Objects/Chair");
  // The addresses are compared and not the values: the style refers to the very object in the
  // accessor's list, so a change to one is seen through the other and there is no second copy to
  // keep in step.
  EXPECT_EQ(&client.StylesData()->Styles().Find("loft").EnvObjects().Find("chair_loft"), &joined);
  EXPECT_EQ(client.EnvObjects().KeyAt(1), "stove");
  // The badge storage was made from the view data and read its stored mask.
  const auto& shop = client.Notifications().Find("notifications_shop");
  EXPECT_EQ(shop.CurrentMaskValue(), 8u);
  // Bit 3 is set in the stored mask, so "lot_1" counts as already used and is no longer available
  // for a notification.
  EXPECT_FALSE(shop.IsAvailableForNotification("lot_1"));
  // The game side was filled too.
  EXPECT_EQ(GameConfigsAccessor::Instance()->EnvObjects().size(), 2u);
}

TEST_F(ConfigUtilsTest, AnObjectTypeWithoutViewDataStopsTheJoin) {
  cg::ConfigEnvObjectTypes objects;
  objects.add_envobjecttypes()->set_envobjtypeid("stove");
  // Id 6, which holds the object views, gets an empty payload. The file itself is valid, so
  // loading succeeds and the failure comes only from the join.
  ClientCopies({{20, Styles({"it"})}});
  const auto fresh = AllGameConfigs(objects.SerializeAsString());
  try {
    CoreGameImpl::ConfigUtils::InitAllConfigs(&fresh);
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    // The text names the object type whose view is absent, which tells a maintainer which id to
    // add to the client config.
    EXPECT_STREQ(e.what(), "Element with stove not found.");
  }
}

TEST_F(ConfigUtilsTest, AMissingClientCopyFailsBeforeAnythingIsParsed) {
  ClientCopies({{20, Styles({"it"})}});
  // All other copies stay in place, so the one removed file must be the cause. 32 is also the last
  // registered id, so the check has to go through the whole list to find it.
  std::filesystem::remove(rt.Content() / "Configs/Client/32.bytes");
  const auto fresh = AllGameConfigs("");
  try {
    CoreGameImpl::ConfigUtils::InitAllConfigs(&fresh);
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(),
                 "configsCache '32' after update from server still has null data! In system "
                 "'ClientConfigsAccessor'.");
  }
  // The game payloads were complete, yet nothing was parsed from them. Both caches are checked
  // before either accessor is filled, so a failure doesn't leave one side loaded without the
  // other.
  EXPECT_EQ(GameConfigsAccessor::Instance()->GlobalSettings(), nullptr);
}

}  // namespace
