#pragma once
// V_EnvGridModifier: rectangles that a grid imposes on other grids while it
// is mounted. A section covers x in [From.x, To.x) and y in [From.y, To.y);
// a section whose To is not beyond its From changes nothing. Apply and
// Remove skip targets that are despawned or have no model. Sections are
// matched by identity when removed, so a modifier must outlive its
// application (the scene keeps both). Main thread only.
#include <vector>

#include <glm/vec2.hpp>

#include "core/events/WeakRef.h"
#include "engine/scene/Component.h"
#include "view/world/environment/eTileState.h"

class V_EnvGrid;

struct ModifySection {
  glm::ivec2 From{0};
  glm::ivec2 To{0};
  eTileState TileState = eTileState::Nothing;
};

struct ModifyData {
  CoreGame::WeakRef<V_EnvGrid> Target;
  std::vector<ModifySection> ModifySections;
};

class V_EnvGridModifier : public Engine::Component {
 public:
  void Apply();
  void Remove();

  std::vector<ModifyData> modifyDatas;
};
