#pragma once
// V_LevelManager: the level view's scene singleton, beside the simulation's
// level manager in the level scene. It has no behaviour of its own; it marks
// the scene as a level that views can find (Instance()). Main thread only.
#include "core/components/SceneComponentSingleton.h"

class V_LevelManager : public CoreGame::SceneComponentSingleton<V_LevelManager> {
 public:
  ~V_LevelManager() override { KillLifeToken(); }
};
