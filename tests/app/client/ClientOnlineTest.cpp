// The client online, on the bundled content, against the network layer's
// loopback back end: it signs in, loads the player's profile over the
// WebSocket and completes one request the back end confirms.
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "groups/groups.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "profiles/profiles.pb.h"
#include "tavrel/tavrel.pb.h"

#include "app/client/ClientApp.h"
#include "app/states/AppState_Lobby.h"
#include "engine/platform/Clock.h"
#include "net/facade/Kelvra.h"
#include "requests/transports/INetTransport.h"
#include "tests/net/support/LoopbackFixture.h"
#include "tests/shell/support/ShellTestRuntime.h"

#ifndef GAME_CONTENT_DIR
#error "the end-to-end tests need the baked content"
#endif

namespace {

using CoreGame::App::AppState;
using CoreGame::App::ClientApp;
using CoreGame::App::ClientOptions;
using NetTest::RpcAnswer;

class ClientOnline : public NetTest::LoopbackFixture {
 protected:
  ClientOnline() : root(ShellTest::FreshTempDir("online")) {}
  ~ClientOnline() override {
    client.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  ClientOptions Options(const std::string& folder) {
    ClientOptions options;
    options.contentRoot = GAME_CONTENT_DIR;
    options.dataFolder = root / folder;
    options.out = &out;
    options.clock = &clock;
    return options;
  }

  // The player's documents, as a first offline run made them.
  void MakeProfileOffline() {
    Engine::ManualRealtimeClock realtime;
    Engine::Time::RealtimeScoped scope(realtime);
    ClientOptions options = Options("offline");
    options.realtime = &realtime;
    options.transportType = 0;
    ClientApp offline(options);
    ASSERT_TRUE(offline.StepUntilLoaded(60));
    ASSERT_TRUE(offline.StepUntilIdle(120));
    base = *offline.Lobby().NetTransport()->PdataGameBase();
    shared = *offline.Lobby().NetTransport()->PdataShared();
  }

  std::filesystem::path root;
  std::ostringstream out;
  pdata::PDataGameBase base;
  pdata::PDataShared shared;
  std::unique_ptr<ClientApp> client;
};

TEST_F(ClientOnline, SignsInLoadsTheProfileAndCompletesARequestTheBackEndConfirms) {
  MakeProfileOffline();
  ASSERT_FALSE(HasFailure());
  // This player has not agreed to the privacy policy yet: loading sends the
  // agreement, predicted here and confirmed by the back end.
  shared.mutable_settings()->mutable_gdprdata()->set_agreement(false);

  backEnd->EnableAuth();
  backEnd->OnRpc("profiles/GetProfile", [this](const events::Event&) {
    profiles::GetProfileResponse answer;
    auto& entry = (*answer.mutable_profiles())[1];
    entry.set_version(3);
    entry.set_payload(shared.SerializeAsString());
    return RpcAnswer{200, answer.SerializeAsString(), {}, NetTest::RpcFault::None};
  });
  backEnd->OnRpc("tavrel/GetProfile", [this](const events::Event&) {
    tavrel::GetProfileResponse answer;
    auto& entry = (*answer.mutable_profiles())[2];
    entry.set_version(41);
    entry.set_payload(base.SerializeAsString());
    return RpcAnswer{200, answer.SerializeAsString(), {}, NetTest::RpcFault::None};
  });
  backEnd->OnRpc("groups/GroupsSelfList", [](const events::Event&) {
    return RpcAnswer{
        200, groups::GroupsSelfListResponse().SerializeAsString(), {}, NetTest::RpcFault::None};
  });
  int agreements = 0;
  backEnd->OnRpc("profiles/AgreeWithGDPR", [&agreements](const events::Event&) {
    ++agreements;
    return RpcAnswer{
        200, profiles::AgreeWithGDPRResponse().SerializeAsString(), {}, NetTest::RpcFault::None};
  });

  std::vector<std::string> desyncs;
  CoreGame::WeakCallbacksStorage listeners;
  ClientOptions options = Options("online");
  options.transportType = 1;
  options.createKelvra = [] {
    return std::unique_ptr<KelvraLib::IKelvra>(std::make_unique<KelvraLib::Impl::Kelvra>());
  };
  client = std::make_unique<ClientApp>(options);
  AppState::StatePrepareToDesyncEvent().AddListener(
      listeners, [&](CoreGame::AppState*, CoreGame::eDesyncStateReason reason) {
        desyncs.push_back(std::string(CoreGame::ToString(reason)));
      });

  const auto step = [&] {
    client->Step();
    if (app.storeFactory.last != nullptr && app.storeFactory.last->initializeCalls > 0)
      app.storeFactory.last->Initialized(true);
  };
  ASSERT_TRUE(Pump([&] { return client->IsLoaded(); }, step)) << out.str();
  ASSERT_TRUE(Pump([&] { return agreements == 1 && client->IsIdle(); }, step)) << out.str();

  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  auto& lobby = client->Lobby();
  ASSERT_NE(lobby.LastValidPDataBase(), nullptr);
  EXPECT_EQ(lobby.LastValidPDataBase()->environments().placedobjects_size(),
            base.environments().placedobjects_size());
  EXPECT_TRUE(lobby.LastValidPDataShared()->settings().gdprdata().agreement());
  EXPECT_EQ(lobby.RequestRoad().PendingPredictionCount(), 0u);
  ASSERT_FALSE(backEnd->Handshakes().empty());
}

}  // namespace
