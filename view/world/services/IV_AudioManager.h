#pragma once
// IV_AudioManager: the sound service as the screens and widgets of the UI
// layer call it. The scene's audio manager installs itself weakly when it
// is constructed; once it is gone Current() is null and nothing plays. The
// Empty type plays nothing. Main thread only.
#include "core/events/WeakRef.h"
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

  // `manager` has a life token; null forgets the current one.
  template <class T>
  static void SetCurrent(T* manager) {
    Current_() = CoreGame::WeakRef<IV_AudioManager>(manager);
  }
  static void ClearCurrent() { Current_().Reset(); }
  static IV_AudioManager* Current() { return Current_().Target(); }

 private:
  static CoreGame::WeakRef<IV_AudioManager>& Current_() {
    static CoreGame::WeakRef<IV_AudioManager> current;
    return current;
  }
};
