#pragma once
// FakeAppState_Lobby: the lobby as the world view reads it, holding a
// shared player-data document the test edits, the confirmed game-base
// document and the back end's processed-request event (raised by the test);
// desyncs and offline resets asked of it are recorded. With a transport set
// it answers that transport and the transport's shared document instead.
// Installs itself for its life.
#include <vector>

#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "pdata/settings.pb.h"

#include "core/events/WeakEvent.h"
#include "requests/transports/INetTransport.h"
#include "view/world/services/IAppState_Lobby.h"

namespace WorldViewTest {

class FakeAppState_Lobby final : public CoreGame::IAppState_Lobby {
 public:
  FakeAppState_Lobby() { SetInstance(this); }
  ~FakeAppState_Lobby() override { SetInstance(nullptr); }
  FakeAppState_Lobby(const FakeAppState_Lobby&) = delete;
  FakeAppState_Lobby& operator=(const FakeAppState_Lobby&) = delete;

  const pdata::PDataShared* ProfileData() const override {
    if (transport != nullptr)
      return transport->PdataShared();
    return hasDocument ? &document : nullptr;
  }

  const pdata::PDataGameBase* LastValidPDataBase() const override {
    return hasBase ? &base : nullptr;
  }
  ServerProcessedEvent* ServerProcessedRequestEvent() override { return &serverProcessed; }
  CoreGame::NetTransports::INetTransport* CurrentTransport() override { return transport; }
  void EnableDesyncState(CoreGame::eDesyncStateReason reason) override {
    desyncs.push_back(reason);
  }
  void ResetOfflineLocalData() override { ++offlineResets; }

  void SetSentRating(uint32_t rating) {
    document.mutable_settings()->mutable_sentratingtostore()->set_sentratingtogoogle(rating);
  }

  pdata::PDataShared document;
  bool hasDocument = true;
  pdata::PDataGameBase base;
  bool hasBase = true;
  CoreGame::WeakEventArgs2<CoreGame::Requests::IRequest&, const pdata::PDataGameBase&>
      serverProcessed;
  std::vector<CoreGame::eDesyncStateReason> desyncs;
  int offlineResets = 0;
  CoreGame::NetTransports::INetTransport* transport = nullptr;
};

}  // namespace WorldViewTest
