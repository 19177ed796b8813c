#pragma once
// The documents a loading asks the loopback back end for, as the online end-
// to-end tests serve them: the device signed in, the shared profile (none
// when `shared` is null), the game document, an empty group list, and the
// privacy agreements counted. The documents are read at each ask, so a test
// may change them after serving.
#include <atomic>
#include <cstdint>

#include "groups/groups.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "profiles/profiles.pb.h"
#include "tavrel/tavrel.pb.h"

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

}  // namespace ClientTest
