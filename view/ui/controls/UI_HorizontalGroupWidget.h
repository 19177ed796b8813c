#pragma once
// UI_HorizontalGroupWidget: lays a row of same-sized children across its
// width (only with controlChildSize): each child gets the group's height and
// a width by childAspectRatio; they spread from edge to edge, the gap capped
// at prefferedSpacing x width when usePrefferedSpacing (the row then
// centred), overlapping when too wide. A single child is centred. Main
// thread only.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace CoreGame {

class UI_HorizontalGroupWidget : public UI_Behaviour {
 public:
  static constexpr glm::vec2 cHalfSize{0.5f, 0.5f};

  ~UI_HorizontalGroupWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(const std::vector<Engine::RectTransform*>& newChildren);
  void AppendData(Engine::RectTransform& child, bool updateView);
  void RemoveData(Engine::RectTransform& child, bool updateView);
  void UpdateView();

  bool controlChildSize = false;
  float childAspectRatio = 1.0f;
  float prefferedSpacing = 0.1f;
  bool usePrefferedSpacing = true;
  Engine::RefList<Engine::RectTransform> children;
};

}  // namespace CoreGame
