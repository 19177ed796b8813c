#pragma once
// ClientLobbySeam: the lobby app state as the world view reads it
// (CoreGame::IAppState_Lobby): the documents, the back end's processed
// requests, the transport, the desync and the offline reset, each forwarded to the running
// lobby state (nothing while none runs). The client installs it for its
// life. Main thread only.
#include "app/states/AppState_Lobby.h"
#include "requests/transports/offline/OfflineNetTransport.h"
#include "view/world/services/IAppState_Lobby.h"

namespace CoreGame::App {

class ClientLobbySeam final : public CoreGame::IAppState_Lobby {
 public:
  ClientLobbySeam() { SetInstance(this); }
  ~ClientLobbySeam() override {
    if (Instance() == this)
      SetInstance(nullptr);
  }
  ClientLobbySeam(const ClientLobbySeam&) = delete;
  ClientLobbySeam& operator=(const ClientLobbySeam&) = delete;

  const pdata::PDataShared* ProfileData() const override {
    const AppState_Lobby* lobby = AppState_Lobby::Instance();
    return lobby != nullptr ? lobby->ProfileData() : nullptr;
  }
  const pdata::PDataGameBase* LastValidPDataBase() const override {
    const AppState_Lobby* lobby = AppState_Lobby::Instance();
    return lobby != nullptr ? lobby->LastValidPDataBase() : nullptr;
  }
  ServerProcessedEvent* ServerProcessedRequestEvent() override {
    AppState_Lobby* lobby = AppState_Lobby::Instance();
    return lobby != nullptr ? &lobby->ServerProcessedRequestEvent() : nullptr;
  }
  NetTransports::INetTransport* CurrentTransport() override {
    AppState_Lobby* lobby = AppState_Lobby::Instance();
    return lobby != nullptr ? lobby->NetTransport() : nullptr;
  }
  void EnableDesyncState(eDesyncStateReason reason) override {
    if (AppState_Lobby* lobby = AppState_Lobby::Instance())
      lobby->EnableDesyncState(reason);
  }
  // Only the offline transport keeps local player data.
  void ResetOfflineLocalData() override {
    if (auto* offline = dynamic_cast<CoreGame::NetTransports::Impl::Offline::OfflineNetTransport*>(
            CurrentTransport()))
      offline->ResetLocalData();
  }
};

}  // namespace CoreGame::App
