#pragma once
// IAppState_Lobby: what the world view reads of the app's lobby state: the
// shared player-data document the lobby holds (null while none is loaded);
// and what the developer panel asks of it: a desync (a full reload, no
// alert) with a reason, and a reset of the offline transport's local
// player data.
// The lobby installs itself (SetInstance, non-owning) and clears it when it
// goes; without one the world view reads no document.
#include "core/app/AppState.h"

namespace pdata {
class PDataShared;
}

namespace CoreGame {

class IAppState_Lobby {
 public:
  virtual ~IAppState_Lobby() = default;
  virtual const pdata::PDataShared* ProfileData() const = 0;
  virtual void EnableDesyncState(eDesyncStateReason reason) = 0;
  virtual void ResetOfflineLocalData() = 0;

  static void SetInstance(IAppState_Lobby* lobby) { Slot() = lobby; }
  static IAppState_Lobby* Instance() { return Slot(); }

 private:
  static IAppState_Lobby*& Slot() {
    static IAppState_Lobby* instance = nullptr;
    return instance;
  }
};

}  // namespace CoreGame
