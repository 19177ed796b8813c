#pragma once
// UI_SpicesBoxSpritesStorage: the named sprites of the spice boxes, a plain
// sprite storage (settings asset "App/SingletonsData/UI_SpicesBoxSpritesStorage").
// Main thread only.
#include "view/world/toolkit/V_SpriteStorage.h"

namespace CoreGame {

class UI_SpicesBoxSpritesStorage final : public V_SpriteStorage<UI_SpicesBoxSpritesStorage> {
 public:
  ~UI_SpicesBoxSpritesStorage() override { KillLifeToken(); }
};

}  // namespace CoreGame
