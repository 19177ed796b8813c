#pragma once
// UI_RelativeGridLayoutGroup: sizes a grid's cells and gaps as fractions of
// the screen (pixels), when enabled and on ReSize. Only a fixed column count
// is supported: another constraint throws and the grid keeps its sizes. The
// column count stays as the grid has it. Main thread only.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/GridLayoutGroup.h"

namespace CoreGame {

class UI_RelativeGridLayoutGroup : public Engine::Component {
 public:
  ~UI_RelativeGridLayoutGroup() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void ReSize(float width, float height);

  Engine::Ref<Engine::GridLayoutGroup> gridLayoutGroup;
  glm::vec2 relativeCellSize{0.0f};
  glm::vec2 relativeSpacing{0.0f};

 protected:
  void OnEnable() override;
};

}  // namespace CoreGame
