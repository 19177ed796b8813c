// The world view's client services inside the client, offline on the
// bundled content: the task auto-refresh's request goes through the offline
// transport and comes back confirmed; the transport's quality tier reaches
// the scene's presets.
#include <sstream>

#include <gtest/gtest.h>

#include "app/client/ClientTransportHost.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/timing/TimeData.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/SceneManager.h"
#include "shell/storages/AppStorage.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "view/world/input/V_AutoQualitySettingsManager.h"
#include "view/world/input/V_GameStateAutoRefreshRequester.h"
#include "view/world/services/IAppState_Lobby.h"

namespace {

class ClientServices : public ClientTest::ClientTestBed {
 protected:
  ClientServices() : ClientTestBed("services") {}
};

TEST_F(ClientServices, TheAutoRefreshRunsAgainstTheOfflineTransport) {
  auto client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  ASSERT_NE(CoreGame::IAppState_Lobby::Instance(), nullptr);
  ASSERT_NE(CoreGame::IAppState_Lobby::Instance()->LastValidPDataBase(), nullptr);
  auto& refresher = Engine::SceneManager::Current()
                        ->ActiveScene()
                        .CreateObject("AutoRefresh")
                        .AddComponent<V_GameStateAutoRefreshRequester>();
  CoreGame::BaseUtils::TryInitialize(refresher);
  int refreshed = 0;
  refresher.TaskRefreshedEvent().AddListener(listeners, [&] { ++refreshed; });
  // The late listener of this loading's completion set the timer at once.
  const uint32_t due = refresher.NextRefreshTime();
  ASSERT_NE(due, 0u);
  for (int i = 0; i < 2000 && refreshed < 2; ++i) {
    clock.SetUtcNowMs(clock.UtcNowMs() + 10'000);
    client->Step();
  }
  EXPECT_EQ(refreshed, 2) << "the prediction, then the fake server's confirmation";
  EXPECT_FALSE(refresher.IsRequestActive());
  EXPECT_GE(CoreGame::TimeData::ServerUnixTimeNow(), due);
}

TEST_F(ClientServices, TheTransportsTierGoesThroughTheScenesPresets) {
  auto client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  Engine::SceneObject& object =
      Engine::SceneManager::Current()->ActiveScene().CreateObject("Quality");
  auto& presets = static_cast<V_AutoQualitySettingsManager&>(
      object.AttachComponentDeferred(std::make_unique<V_AutoQualitySettingsManager>()));
  presets.settingsPresets.resize(3);
  presets.settingsPresets[2].TargetFPS = 30;
  object.AwakeDeferred();
  CoreGame::BaseUtils::TryInitialize(presets);
  std::ostringstream told;
  CoreGame::App::ClientTransportHost host(client->Model(), told);
  host.SetupQualityTier(2);
  EXPECT_EQ(Engine::QualitySettings::TargetFrameRate(), 30);
  EXPECT_EQ(CoreGame::AppStorage::Get("quality_settings", int32_t{-1}), 2);
  host.SetupQualityTier(7);  // no such preset: nothing changes
  EXPECT_EQ(CoreGame::AppStorage::Get("quality_settings", int32_t{-1}), 2);
  Engine::QualitySettings::Reset();
}

// What the transport finds wrong with the saves reaches the player: each
// unusable file and where it went, and a failed save once a run.
TEST_F(ClientServices, TheTransportHostTellsThePlayerOfUnusableSavesAndOfAGameThatCannotBeSaved) {
  auto client = Make();
  std::ostringstream told;
  CoreGame::App::ClientTransportHost host(client->Model(), told);
  host.SavedGameUnusable({{"d/pdata.json", "corrupt: Unexpected token.\ngarbage\n^", "d/kept"},
                          {"d/pdataShared.json", "not readable", ""}});
  host.SaveFailed("d/pdata.json", "open: Permission denied");
  host.SaveFailed("d/pdataShared.json", "open: Permission denied");
  EXPECT_EQ(told.str(),
            "client: the saved game d/pdata.json is unreadable (corrupt: Unexpected token.); it "
            "is kept as d/kept\n"
            "client: the saved game d/pdataShared.json is unreadable (not readable); it could not "
            "be moved aside and is left as it is\n"
            "client: a new game starts\n"
            "client: the game cannot be saved: d/pdata.json could not be written (open: "
            "Permission denied); the game goes on, but what is played now will be lost\n");
}

}  // namespace
