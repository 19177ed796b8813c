/*
 * Keeps a list of children and, with controlChildSize on, computes their offsets from the group's
 * current rectangle. Adding or removing a child can skip the layout, so that several changes need
 * just one UpdateView at the end.
 */
#include "view/ui/controls/UI_HorizontalGroupWidget.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"

namespace CoreGame {

void UI_HorizontalGroupWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("controlChildSize", controlChildSize);
  visitor.Field("childAspectRatio", childAspectRatio);
  visitor.Field("prefferedSpacing", prefferedSpacing);
  visitor.Field("usePrefferedSpacing", usePrefferedSpacing);
  visitor.Field("children", children);
}

// Replaces the list but leaves the former children parented to this object.
void UI_HorizontalGroupWidget::MountData(const std::vector<Engine::RectTransform*>& newChildren) {
  children.items.clear();
  for (Engine::RectTransform* child : newChildren)
    if (child != nullptr)
      AppendData(*child, false);
  UpdateView();
}

void UI_HorizontalGroupWidget::AppendData(Engine::RectTransform& child, bool updateView) {
  child.GetSceneObject().SetParent(&GetSceneObject(), true);
  // UpdateView writes offsets measured from the group's centre, which holds only with both anchors
  // there.
  if (controlChildSize) {
    child.SetAnchorMin(cHalfSize);
    child.SetAnchorMax(cHalfSize);
  }
  // A child already listed is still reparented and anchored above, but gets no second slot and
  // triggers no layout.
  for (const auto& item : children.items)
    if (item.Get() == &child)
      return;
  children.items.emplace_back().Set(&child);
  if (updateView)
    UpdateView();
}

void UI_HorizontalGroupWidget::RemoveData(Engine::RectTransform& child, bool updateView) {
  const auto before = children.items.size();
  std::erase_if(children.items, [&](const auto& item) { return item.Get() == &child; });
  if (children.items.size() != before && updateView)
    UpdateView();
}

void UI_HorizontalGroupWidget::UpdateView() {
  if (!controlChildSize)
    return;
  Engine::RectTransform* own = RectTransform();
  if (own == nullptr)
    return;
  const glm::vec2 size = own->GetRect().Size();
  const float n = static_cast<float>(children.items.size());
  if (n < 1.0f)
    return;
  const glm::vec2 childSize{size.y * childAspectRatio, size.y};
  // One child: no gap to share, it sits in the middle.
  float gap = n > 1.0f ? (size.x - childSize.x * n) / (n - 1.0f) : 0.0f;
  if (usePrefferedSpacing)
    gap = std::min(gap, prefferedSpacing * size.x);
  // Half the row's width, to centre it on 0. A 400 by 100 group with three square children has a
  // gap of 50, capped to 40 at spacing 0.1; half is 190 and the centres are -140, 0 and 140. Five
  // children give a gap of -25, so they overlap and still end at the edges.
  const float half = std::min(size.x * 0.5f, (childSize.x * n + gap * (n - 1.0f)) * 0.5f);
  size_t index = 0;
  for (const auto& item : children.items) {
    Engine::RectTransform* child = item.Get();
    const float i = static_cast<float>(index++);
    // An empty reference keeps its slot: it was counted in n and the index has already advanced.
    if (child == nullptr)
      continue;
    const glm::vec2 point{gap * i + childSize.x * 0.5f + childSize.x * i - half, 0.0f};
    const glm::vec2 pivot = child->Pivot();
    child->SetOffsetMin(point - pivot * childSize);
    child->SetOffsetMax(point + (glm::vec2(1.0f) - pivot) * childSize);
  }
}

}  // namespace CoreGame
