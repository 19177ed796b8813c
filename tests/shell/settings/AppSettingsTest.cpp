/*
 * Checks how AppSettings turns its JSON asset and the stored test switches into transport, server
 * and offline values. A test puts any stored switch into AppStorage first and then calls Load(),
 * which writes the asset and asks for the singleton, so both sources are in place before the
 * settings are read. The fixture's log capture then shows which messages the reading raised. The
 * last test leaves the settings aside and looks up the game progress of a stage through an
 * installed GameConfigsAccessor.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config_game/config_events_types.pb.h"
#include "config_game/config_game_progress_by_narrative_stages.pb.h"

#include "core/logging/CapturingAppender.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/settings/AppSettings.h"
#include "shell/storages/AppStorage.h"
#include "tests/shell/support/ConfigPayloads.h"
#include "tests/shell/support/ShellTestRuntime.h"

namespace {

using CoreGame::AppSettings;
using CoreGame::eTransportTypes;

class AppSettingsTest : public ::testing::Test {
 protected:
  // The asset must be written before Instance() is called, because the values come from the JSON
  // found at that path. A stored switch has to be added before this call for the same reason.
  AppSettings& Load(const std::string& json) {
    rt.WriteResource("App/SingletonsData/AppSettings.json", json);
    return AppSettings::Instance();
  }

  // Declared before the log capture, so it is built first and destroyed last: the capture never
  // outlives the runtime.
  ShellTest::ShellTestRuntime rt;
  CoreGame::ScopedLogCapture log{"AppSettings"};
};

// No asset is written, so every value here is a built-in default. The final check pins that a
// missing asset is a normal case that logs nothing under AppSettings.
TEST_F(AppSettingsTest, DefaultsWhenTheAssetIsMissing) {
  const AppSettings& settings = AppSettings::Instance();
  EXPECT_EQ(settings.TransportType(), eTransportTypes::Kelvra);
  EXPECT_EQ(settings.ServerType(), 0);
  EXPECT_TRUE(settings.IsTechLanguageEnabled());
  EXPECT_EQ(settings.ResyncLoadingConfig().BadConnectionDuration(), 3u);
  EXPECT_EQ(settings.ResyncLoadingConfig().LostConnectionDuration(), 15u);
  EXPECT_EQ(settings.ResyncLoadingConfig().RepeatLoadingCooldown(), 6u);
  EXPECT_EQ(settings.ResyncLoadingConfig().ApplicationNotActiveResyncDuration(), 60u);
  EXPECT_TRUE(settings.OfflineConfig().IsSaveProfile());
  EXPECT_EQ(settings.OfflineConfig().ServerLagTime(), 1.0f);
  EXPECT_EQ(settings.NetConfig().localServerUrl, "http://127.0.0.1:8080");
  EXPECT_EQ(settings.ServerUrl(), settings.NetConfig().devServerUrl);
  EXPECT_EQ(AppSettings::AppStoreURL(), "market://details?id=com.kelvra.folvano");
  EXPECT_EQ(AppSettings::RateURL(), "market://details?id=com.kelvra.folvano");
  EXPECT_EQ(log.Count(), 0u);
}

// Server types 0 to 3 pick the fixed servers, and from 4 on the type minus 4 is the index into
// customServerUrls. Type 4 is therefore "Custom 0", the first URL.
TEST_F(AppSettingsTest, CustomServersAndTheirNames) {
  AppSettings& settings = Load(
      R"({"serverType": 4, "netConfig": {"customServerUrls": ["https://a.example/x", "https://b.example"]}})");
  EXPECT_EQ(settings.ServerUrl(), "https://a.example/x");
  // The three escaped bytes are UTF-8 for U+2215, a division slash that stands for each "/" of the
  // URL in a name. The literal is split after them because a hex escape takes every hex digit that
  // follows, and the "a" of "a.example" would be read as one.
  EXPECT_EQ(settings.ServerName(),
            "Custom 0: https:\xE2\x88\x95\xE2\x88\x95"
            "a.example\xE2\x88\x95x");
  // 6 - 4 = 2 lies past the two custom URLs, so the result is an empty optional plus one logged
  // error, not an exception.
  settings.SetServerType(6);
  EXPECT_EQ(settings.ServerUrl(), std::nullopt);
  EXPECT_EQ(log.Messages(),
            (std::vector<std::string>{"{msg=Error! Can not retrieve url for server type value: 6. "
                                      "Possible wrong serialization of serverType}"}));
  EXPECT_EQ(log.Events()[0].level, CoreGame::Level::ERROR);
  settings.SetServerType(3);
  EXPECT_EQ(settings.ServerUrl(), settings.NetConfig().prodServerUrl);
  // An edit through EditNetConfig() shows in the next GetServerNames() call: four fixed names and
  // one custom URL make five, with the custom one at index 4.
  settings.EditNetConfig().customServerUrls = {"http://10.0.0.2:8080/"};
  const auto names = settings.NetConfig().GetServerNames();
  ASSERT_EQ(names.size(), 5u);
  EXPECT_EQ(names[3], "Prod");
  EXPECT_EQ(names[4],
            "Custom 0: http:\xE2\x88\x95\xE2\x88\x95"
            "10.0.0.2:8080\xE2\x88\x95");
}

// A stored stage id reaches the testing config although the JSON names none, and its key is gone
// after the load, so the switch works for one start only.
TEST_F(AppSettingsTest, StoredTestSwitchesActOnceOffline) {
  CoreGame::AppStorage::Add("staget_to_test", "stage_3_intro");
  AppSettings& settings = Load(
      R"({"transportType": 0, "offlineConfig": {"isTesterAttrSet": true, "testingConfig": {"isEnabled": true}}})");
  EXPECT_EQ(settings.OfflineConfig().TestingConfig().StageToTest(), "stage_3_intro");
  EXPECT_FALSE(settings.OfflineConfig().TestingConfig().IsCompletedGameState());
  EXPECT_FALSE(CoreGame::AppStorage::HasKey("staget_to_test"));
  EXPECT_TRUE(settings.OfflineConfig().IsTesterAttrSet());
  EXPECT_EQ(settings.ServerName(), "Offline");
  EXPECT_EQ(log.Count(), 0u);
}

// The JSON leaves isCompletedGameState out, so the true seen here can come only from the stored
// switch, which is used up like the stage id.
TEST_F(AppSettingsTest, DisableCutsceneMeansTheCompletedGame) {
  CoreGame::AppStorage::Add("disable_cutscene", true);
  AppSettings& settings =
      Load(R"({"transportType": 0, "offlineConfig": {"testingConfig": {"isEnabled": true}}})");
  EXPECT_TRUE(settings.OfflineConfig().TestingConfig().IsCompletedGameState());
  EXPECT_FALSE(CoreGame::AppStorage::HasKey("disable_cutscene"));
}

// With transport type 1 all three offline values fall back to false or empty although the asset
// sets them. They share a single log message.
TEST_F(AppSettingsTest, TestingSwitchesIgnoredOnline) {
  AppSettings& settings = Load(
      R"({"transportType": 1, "offlineConfig": {"isTesterAttrSet": true, "testingConfig": {"isEnabled": true, "isCompletedGameState": true, "stageToTest": "s1"}}})");
  EXPECT_FALSE(settings.OfflineConfig().IsTesterAttrSet());
  EXPECT_FALSE(settings.OfflineConfig().TestingConfig().IsCompletedGameState());
  EXPECT_EQ(settings.OfflineConfig().TestingConfig().StageToTest(), "");
  EXPECT_EQ(log.Messages(),
            (std::vector<std::string>{"{msg=Offline settings can only works when TransportType in "
                                      "offline state and now not work.}"}));
}

// Letters, digits, "_" and "-" pass as a stage id; an empty id, a slash, a dot or a space does
// not. The bad value is replaced by an empty stage and logged.
TEST_F(AppSettingsTest, AStageIdThatIsNoPlainIdIsDropped) {
  CoreGame::AppStorage::Add("staget_to_test", "../../etc");
  AppSettings& settings =
      Load(R"({"transportType": 0, "offlineConfig": {"testingConfig": {"isEnabled": true}}})");
  EXPECT_EQ(settings.OfflineConfig().TestingConfig().StageToTest(), "");
  EXPECT_EQ(log.Messages(),
            (std::vector<std::string>{"{msg=Stage to test is not a valid stage id; ignored.}"}));
  for (const char* id : {"stage_1", "A-b_9"})
    EXPECT_TRUE(CoreGame::AppOfflineTestingConfig::IsValidStageId(id)) << id;
  for (const char* id : {"", "a/b", "..", "a b", "a.b"})
    EXPECT_FALSE(CoreGame::AppOfflineTestingConfig::IsValidStageId(id)) << id;
}

TEST_F(AppSettingsTest, GameProgressOfATestedStage) {
  config_game::ConfigGameProgressByNarrativeStageTypes byStage;
  (*byStage.mutable_gameprogressbynarrativestages())["stage_2"] = 7;
  (*byStage.mutable_gameprogressbynarrativestages())["stage_9"] = 9;
  // Indexing a protobuf map inserts a default entry, so the bare [7] below is enough to make
  // progress 7 exist. Progress 9 has no entry, although stage_9 points to it.
  config_game::ConfigGameProgressTypes progress;
  (*progress.mutable_lineargameprogressstates())[7];
  // Record 43 carries the map from stage to progress id, record 42 the progress states themselves.
  CoreGameImpl::GameConfigsAccessor::CreateInstance().Init(
      ShellTest::CacheList{{43, ShellTest::Record(byStage.SerializeAsString())},
                           {42, ShellTest::Record(progress.SerializeAsString())}});
  using Testing = CoreGame::AppOfflineTestingConfig;
  // The addresses are compared: the lookup goes stage_2, then 7, then the accessor's own entry,
  // not a copy. An empty stage, an unmapped one and one whose progress is absent each give null.
  EXPECT_EQ(Testing::TryGetSpecificGameProgressDataForTestedStage("stage_2"),
            &CoreGameImpl::GameConfigsAccessor::Instance()->LinearGameProgress().Find(7));
  EXPECT_EQ(Testing::TryGetSpecificGameProgressDataForTestedStage(""), nullptr);
  EXPECT_EQ(Testing::TryGetSpecificGameProgressDataForTestedStage("stage_5"), nullptr);
  EXPECT_EQ(Testing::TryGetSpecificGameProgressDataForTestedStage("stage_9"), nullptr);
}

}  // namespace
