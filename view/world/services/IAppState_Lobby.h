#pragma once
// IAppState_Lobby: what the world view reads of the app's lobby state: the
// shared player-data document the lobby holds (null while none is loaded),
// the last game-base document the back end confirmed (null while none), and
// the event raised for every request the back end has processed, with its
// document after that request (null while the lobby has no request road),
// the transport in use (null while none), the way into a desync (the
// developer console's resync, the developer panel: a full reload, no alert)
// and a reset of the offline transport's local player data.
// The lobby installs itself (SetInstance, non-owning) and clears it when it
// goes; without one the world view reads no document.
#include "core/app/AppState.h"
#include "core/events/IWeakEvent.h"

namespace pdata {
class PDataGameBase;
class PDataShared;
}  // namespace pdata

namespace CoreGame {

namespace Requests {
class IRequest;
}
namespace NetTransports {
class INetTransport;
}

class IAppState_Lobby {
 public:
  virtual ~IAppState_Lobby() = default;
  using ServerProcessedEvent = IWeakEventArgs2<Requests::IRequest&, const pdata::PDataGameBase&>;

  virtual const pdata::PDataShared* ProfileData() const = 0;
  virtual const pdata::PDataGameBase* LastValidPDataBase() const { return nullptr; }
  virtual ServerProcessedEvent* ServerProcessedRequestEvent() { return nullptr; }
  virtual NetTransports::INetTransport* CurrentTransport() { return nullptr; }
  // Both do nothing without a lobby behind the seam.
  virtual void EnableDesyncState(eDesyncStateReason reason) { (void)reason; }
  virtual void ResetOfflineLocalData() {}

  static void SetInstance(IAppState_Lobby* lobby) { Slot() = lobby; }
  static IAppState_Lobby* Instance() { return Slot(); }

 private:
  static IAppState_Lobby*& Slot() {
    static IAppState_Lobby* instance = nullptr;
    return instance;
  }
};

}  // namespace CoreGame
