#pragma once
// IV_LobbyGameControl: what the level's objects ask of the lobby's game
// control: whether taps on the scene's overlays (the bubbles over objects)
// are taken now. The control's slot is its singleton record (it is held
// weakly, from its creation until it goes); without one they are not.
// Main thread only.
#include <cstddef>

#include "core/events/SeamSlot.h"

class IV_LobbyGameControl {
 public:
  virtual ~IV_LobbyGameControl() = default;
  virtual bool IsSceneOverlayControlEnabled() const = 0;

  static IV_LobbyGameControl* Instance() { return Slot().Get(); }
  // A component is held weakly (gone once destroyed); nullptr uninstalls.
  template <class U>
  static void SetInstance(U* implementer) {
    Slot().Set(implementer);
  }
  static void SetInstance(std::nullptr_t) { Slot().Reset(); }

 private:
  static CoreGame::SeamSlot<IV_LobbyGameControl>& Slot() {
    static CoreGame::SeamSlot<IV_LobbyGameControl> slot;
    return slot;
  }
};
