#pragma once
// IV_AudioManager: the sound service as the screens and widgets of the UI
// layer call it. The scene's audio manager sits in this slot (held weakly)
// from the moment it is added to the scene; once it is gone Instance() is
// null and nothing plays. The Empty type plays nothing. Main thread only.
#include <cstddef>

#include "core/events/SeamSlot.h"
#include "view/world/services/V_AudioEventStorage.h"

namespace Engine {
class SceneObject;
}

class IV_AudioManager {
 public:
  virtual ~IV_AudioManager() = default;

  // target null: the manager's own object.
  virtual void PlayEvent(eAudioEventType type, Engine::SceneObject* target) = 0;
  // The music and sound switches; setting one stores it for later runs.
  virtual bool IsMusicOn() const = 0;
  virtual void SetIsMusicOn(bool value) = 0;
  virtual bool IsSoundOn() const = 0;
  virtual void SetIsSoundOn(bool value) = 0;

  static IV_AudioManager* Instance() { return Slot().Get(); }
  // A component is held weakly (gone once destroyed); nullptr uninstalls.
  template <class U>
  static void SetInstance(U* implementer) {
    Slot().Set(implementer);
  }
  static void SetInstance(std::nullptr_t) { Slot().Reset(); }

 private:
  static CoreGame::SeamSlot<IV_AudioManager>& Slot() {
    static CoreGame::SeamSlot<IV_AudioManager> slot;
    return slot;
  }
};
