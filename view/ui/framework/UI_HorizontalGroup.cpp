/*
 * Computes the gaps in a row of equally wide children. The fitter measures the children of a
 * layout group and writes the group's spacing, leaving the placement to the group. The other
 * component keeps its own weak list of children and positions them itself, but only when
 * UpdateView is called, directly or through AppendData and RemoveData.
 */
#include "view/ui/framework/UI_HorizontalGroup.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace CoreGame {

void UI_HorizantalGroupSpaceFitter::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("group", group);
  visitor.Field("offsetCorners", offsetCorners);
  visitor.Field("prefferedSpacing", prefferedSpacing);
  visitor.Field("usePrefferedSpacing", usePrefferedSpacing);
}

void UI_HorizantalGroupSpaceFitter::OnConstructed() {
  UI_Behaviour::OnConstructed();
  if (Engine::HorizontalLayoutGroup* g = group.Get()) {
    // UpdateSpacing takes the child widths as given, so the group must not stretch them; the
    // height settings are passed back unchanged.
    g->SetChildControl(false, g->ChildControlHeight());
    g->SetChildForceExpand(false, g->ChildForceExpandHeight());
  }
}

void UI_HorizantalGroupSpaceFitter::OnUpdate() {
  UI_Behaviour::OnUpdate();
  UpdateSpacing();
}

void UI_HorizantalGroupSpaceFitter::UpdateSpacing() {
  Engine::HorizontalLayoutGroup* g = group.Get();
  if (g == nullptr)
    return;
  Engine::SceneObject& object = g->GetSceneObject();
  Engine::RectTransform* rect = object.GetRectTransform();
  if (rect == nullptr)
    return;
  size_t n = 0;
  float w = 0.0f;
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    Engine::SceneObject& child = object.Child(i);
    if (!child.ActiveInHierarchy())
      continue;
    ++n;
    if (Engine::RectTransform* r = child.GetRectTransform())
      w = r->GetRect().width;
  }
  // A single child has no gap, and count - 1 below would be zero.
  if (n < 2)
    return;
  Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  const float total = rect->GetRect().width;
  const float count = static_cast<float>(n);
  // With total 500, four children 100 wide and offsetCorners 0.1, the gap is (500 - 20 - 400) / 3,
  // about 26.7; a prefferedSpacing of 0.1 caps it at 10. Children too wide for the row give a
  // negative gap and overlap.
  float spacing = (total - 2.0f * offsetCorners * w - count * w) / (count - 1.0f);
  if (usePrefferedSpacing)
    spacing = std::min(spacing, prefferedSpacing * w);
  g->SetSpacing(spacing);
  Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void UI_HorizontalGroup::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("prefferedSpacing", prefferedSpacing);
  visitor.Field("childSize", childSize);
  visitor.Field("useHeightAsChildSize", useHeightAsChildSize);
}

void UI_HorizontalGroup::InitialPrepare() {
  UI_Behaviour::InitialPrepare();
  // Replaces the childSize set in the editor with the height measured at this moment; later height
  // changes are not followed.
  if (useHeightAsChildSize)
    if (Engine::RectTransform* own = RectTransform())
      childSize = own->GetRect().height;
}

namespace {

void DropGone(std::vector<WeakRef<Engine::RectTransform>>& children) {
  std::erase_if(children, [](const auto& c) { return c.Target() == nullptr; });
}

auto FindChild(std::vector<WeakRef<Engine::RectTransform>>& children,
               const Engine::RectTransform& child) {
  return std::find_if(children.begin(), children.end(),
                      [&](const auto& c) { return c.Target() == &child; });
}

}  // namespace

// A child already in the row is ignored, and then updateView has no effect either.
void UI_HorizontalGroup::AppendData(Engine::RectTransform& child, bool updateView) {
  DropGone(children);
  if (FindChild(children, child) != children.end())
    return;
  child.GetSceneObject().SetParent(&GetSceneObject(), true);
  children.emplace_back(&child);
  if (updateView)
    UpdateView();
}

// Only the list entry goes: the child stays parented to this object and keeps its position.
void UI_HorizontalGroup::RemoveData(Engine::RectTransform& child, bool updateView) {
  DropGone(children);
  const auto it = FindChild(children, child);
  if (it == children.end())
    return;
  children.erase(it);
  if (updateView)
    UpdateView();
}

void UI_HorizontalGroup::UpdateView() {
  // Destroyed children must go first, as the Target() results below are used without a null check.
  DropGone(children);
  const size_t n = children.size();
  if (n == 0)
    return;
  if (n == 1) {
    children[0].Target()->SetAnchoredPosition({0.0f, 0.0f});
    return;
  }
  Engine::RectTransform* own = RectTransform();
  if (own == nullptr)
    return;
  const float total = own->GetRect().width;
  const float count = static_cast<float>(n);
  // With total 500 and three children of 200, the gap is min(20, (500 - 600) / 2) = -50. The row
  // is then 500 wide, half is 250, and the children land at -150, 0 and 150.
  const float spacing = std::min(prefferedSpacing, (total - childSize * count) / (count - 1.0f));
  const float half = std::min(total * 0.5f, (childSize * count + spacing * (count - 1.0f)) * 0.5f);
  for (size_t i = 0; i < n; ++i) {
    const float index = static_cast<float>(i);
    children[i].Target()->SetAnchoredPosition(
        {spacing * index + childSize * 0.5f + childSize * index - half, 0.0f});
  }
}

}  // namespace CoreGame
