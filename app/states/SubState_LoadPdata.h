#pragma once
// SubState_LoadPdata: asks for the player's game data and is loaded with the
// first game-base document (a document that arrived earlier is replayed to
// the new listener at once). The document itself is taken by the lobby.
// Main thread only.
#include "app/states/SubState.h"
#include "core/events/WeakRef.h"

namespace CoreGame::NetTransports {
class INetTransport;
}

namespace CoreGame::App {

class SubState_LoadPdata final : public SubState {
 public:
  explicit SubState_LoadPdata(NetTransports::INetTransport& transport);

  eSubStateTypeId SubStateTypeId() const override { return eSubStateTypeId::LoadPdata; }
  void OnProfileReceived();

 protected:
  void OnLoadStart() override;
  void OnUnloadStart() override { SetLoaded(false); }

 private:
  WeakRef<NetTransports::INetTransport> netTransport;
};

}  // namespace CoreGame::App
