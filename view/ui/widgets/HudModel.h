#pragma once
// The model the HUD widgets read, or null while none is created: a HUD
// template loaded without a game (screen tables, previews) shows nothing
// and subscribes to nothing. Main thread only.
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"

namespace CoreGame {

inline GameModels::BM_Root* HudModel() {
  GameModels::GameModelsRoot* holder = GameModels::GameModelsRoot::Instance();
  return holder != nullptr ? holder->BaseModelRoot().Value().get() : nullptr;
}

}  // namespace CoreGame
