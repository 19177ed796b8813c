#pragma once
// BM_LevelArea: one area of the restaurant that admits characters. Only
// what the level manager and the goal builders need so far: an area is a
// scene component a character may be inside.
#include "core/components/GameBehaviour.h"

class BM_LevelArea : public CoreGame::GameBehaviour {
 public:
  ~BM_LevelArea() override { KillLifeToken(); }
};
