#pragma once
// BM_LevelArea: one area of the restaurant that admits characters. Only
// what the level manager, the goal builders and the entrance action need
// so far: an area is a scene component a character may be inside; a bare
// area admits nobody, and going out always succeeds.
#include "core/components/GameBehaviour.h"

class IBM_Character;

class BM_LevelArea : public CoreGame::GameBehaviour {
 public:
  ~BM_LevelArea() override { KillLifeToken(); }

  bool TryComeIn(IBM_Character& /*character*/) { return false; }
  bool GoOut(IBM_Character& /*character*/) { return true; }
};
