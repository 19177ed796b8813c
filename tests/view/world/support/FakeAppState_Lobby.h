#pragma once
// FakeAppState_Lobby: the lobby as the world view reads it, holding a
// shared player-data document the test edits; desyncs and offline resets
// asked of it are recorded. Installs itself for its life.
#include <vector>

#include "pdata/pdata_shared.pb.h"
#include "pdata/settings.pb.h"

#include "view/world/services/IAppState_Lobby.h"

namespace WorldViewTest {

class FakeAppState_Lobby final : public CoreGame::IAppState_Lobby {
 public:
  FakeAppState_Lobby() { SetInstance(this); }
  ~FakeAppState_Lobby() override { SetInstance(nullptr); }
  FakeAppState_Lobby(const FakeAppState_Lobby&) = delete;
  FakeAppState_Lobby& operator=(const FakeAppState_Lobby&) = delete;

  const pdata::PDataShared* ProfileData() const override {
    return hasDocument ? &document : nullptr;
  }

  void EnableDesyncState(CoreGame::eDesyncStateReason reason) override {
    desyncs.push_back(reason);
  }
  void ResetOfflineLocalData() override { ++offlineResets; }

  void SetSentRating(uint32_t rating) {
    document.mutable_settings()->mutable_sentratingtostore()->set_sentratingtogoogle(rating);
  }

  pdata::PDataShared document;
  bool hasDocument = true;
  std::vector<CoreGame::eDesyncStateReason> desyncs;
  int offlineResets = 0;
};

}  // namespace WorldViewTest
