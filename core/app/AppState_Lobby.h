#pragma once
// AppState_Lobby: the lobby application state as the core sees it.
//
// Instance() is the lobby state of the running scene: null before one has
// registered itself and once it has been destroyed (the registration holds
// the state's life token, so a destroyed state reads as gone at once). The
// shell's lobby component derives from this class and calls
// RegisterInstance when it is created. Main thread only.
#include <memory>

#include "core/app/AppState.h"
#include "engine/scene/LifeToken.h"

namespace CoreGame {

class AppState_Lobby : public AppState {
 public:
  static AppState_Lobby* Instance() {
    return instance != nullptr && life != nullptr && life->alive ? instance : nullptr;
  }

 protected:
  // `token` is the life token of the object that `state` is part of.
  static void RegisterInstance(AppState_Lobby& state, const Engine::LifeToken& token) {
    instance = &state;
    life = token.State();
  }
  static void UnregisterInstance(const AppState_Lobby& state) {
    if (instance != &state)
      return;
    instance = nullptr;
    life.reset();
  }

 private:
  static inline AppState_Lobby* instance = nullptr;
  static inline std::shared_ptr<const Engine::LifeState> life;
};

}  // namespace CoreGame
