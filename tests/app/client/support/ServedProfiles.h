#pragma once
// The documents a loading asks the loopback back end for, as the online end-
// to-end tests serve them: the device signed in, the shared profile (none
// when `shared` is null), the game document, an empty group list, and the
// privacy agreements counted. The documents are read at each ask, so a test
// may change them after serving. MakeProfileOffline makes the documents as
// a new player's first offline run does.
#include <atomic>
#include <cstdint>

#include "groups/groups.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "profiles/profiles.pb.h"
#include "tavrel/tavrel.pb.h"

#include "app/client/ClientApp.h"
#include "app/states/AppState_Lobby.h"
#include "engine/platform/Clock.h"
#include "requests/transports/INetTransport.h"
#include "tests/net/support/LoopbackBackEnd.h"

namespace ClientTest {

struct ServedProfiles {
  const pdata::PDataShared* shared = nullptr;
  uint64_t sharedVersion = 1;
  const pdata::PDataGameBase* base = nullptr;
  std::atomic<int>* agreements = nullptr;
};

inline void ServeProfiles(NetTest::LoopbackBackEnd& backEnd, const ServedProfiles& served) {
  using NetTest::RpcAnswer;
  using NetTest::RpcFault;
  backEnd.EnableAuth();
  backEnd.OnRpc("profiles/GetProfile", [served](const events::Event&) {
    profiles::GetProfileResponse answer;
    if (served.shared != nullptr) {
      auto& entry = (*answer.mutable_profiles())[1];
      entry.set_version(served.sharedVersion);
      entry.set_payload(served.shared->SerializeAsString());
    }
    return RpcAnswer{200, answer.SerializeAsString(), {}, RpcFault::None};
  });
  backEnd.OnRpc("tavrel/GetProfile", [served](const events::Event&) {
    tavrel::GetProfileResponse answer;
    auto& entry = (*answer.mutable_profiles())[2];
    entry.set_version(41);
    entry.set_payload(served.base->SerializeAsString());
    return RpcAnswer{200, answer.SerializeAsString(), {}, RpcFault::None};
  });
  backEnd.OnRpc("groups/GroupsSelfList", [](const events::Event&) {
    return RpcAnswer{200, groups::GroupsSelfListResponse().SerializeAsString(), {}, RpcFault::None};
  });
  backEnd.OnRpc("profiles/AgreeWithGDPR", [served](const events::Event&) {
    if (served.agreements != nullptr)
      ++*served.agreements;
    return RpcAnswer{
        200, profiles::AgreeWithGDPRResponse().SerializeAsString(), {}, RpcFault::None};
  });
}

// The documents a first offline run with `options` leaves (its transport
// and real-time clock are the run's own); `shared` may be null.
inline void MakeProfileOffline(CoreGame::App::ClientOptions options,
                               pdata::PDataGameBase& base,
                               pdata::PDataShared* shared = nullptr) {
  Engine::ManualRealtimeClock realtime;
  Engine::Time::RealtimeScoped scope(realtime);
  options.realtime = &realtime;
  options.transportType = 0;
  CoreGame::App::ClientApp offline(options);
  ASSERT_TRUE(offline.StepUntilLoaded(60));
  ASSERT_TRUE(offline.StepUntilIdle(120));
  base = *offline.Lobby().NetTransport()->PdataGameBase();
  if (shared != nullptr)
    *shared = *offline.Lobby().NetTransport()->PdataShared();
}

}  // namespace ClientTest
