#pragma once
// IV_AudioManager: the sound service as the UI framework calls it. The audio
// manager installs itself (SetInstance, non-owning); with none installed the
// UI plays nothing. Empty (0) plays nothing either. Main thread only.
#include <cstdint>

namespace Engine {
class SceneObject;
}

namespace CoreGame {

enum class eAudioEventType : int32_t {
  Empty = 0,
  ButtonClick = 1,
  ButtonGo = 2,
  ScreenOpen = 3,
  ScreenClose = 4,
};

class IV_AudioManager {
 public:
  virtual ~IV_AudioManager() = default;

  static IV_AudioManager* Instance() { return instance_; }
  static void SetInstance(IV_AudioManager* manager) { instance_ = manager; }

  // target null: the manager's own object.
  virtual void PlayEvent(eAudioEventType type, Engine::SceneObject* target) = 0;

 private:
  static inline IV_AudioManager* instance_ = nullptr;
};

}  // namespace CoreGame
