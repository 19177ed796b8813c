/*
 * Sizes a rectangle from the rectangles it should wrap. One fitter sums an assigned list along a
 * single axis; the other sums its direct children along the axes switched on and publishes the
 * result in two properties. A fitter can listen to those properties of another, so a size change
 * travels outward from child to parent.
 */
#include "view/ui/framework/UI_ContentFitters.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace CoreGame {

void UI_CustomContentFitter::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("contents", contents);
  visitor.Field("fitAxis", fitAxis);
  visitor.Field("checkOnlyActive", checkOnlyActive);
  visitor.Field("autoUpdate", autoUpdate);
}

void UI_CustomContentFitter::OnUpdate() {
  UI_Behaviour::OnUpdate();
  if (autoUpdate)
    UpdateSize();
}

void UI_CustomContentFitter::UpdateSize() {
  Engine::RectTransform* own = RectTransform();
  if (own == nullptr)
    return;
  const auto axis = static_cast<glm::vec2::length_type>(fitAxis == eFitAxis::Vertical ? 1 : 0);
  glm::vec2 size = own->SizeDelta();
  // The sum restarts from zero on every call, so with no contents, or with all of them skipped,
  // the size on this axis becomes 0. Contents 100 and 50 wide give 150.
  size[axis] = 0.0f;
  for (const auto& item : contents.items) {
    Engine::RectTransform* content = item.Get();
    if (content == nullptr)
      continue;
    if (checkOnlyActive && !content->GetSceneObject().ActiveSelf())
      continue;
    size[axis] += content->GetRect().Size()[axis];
  }
  own->SetSizeDelta(size);
}

void UI_MinSizeContentFitter::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("fitXSize", fitXSize);
  visitor.Field("fitYSize", fitYSize);
  visitor.Field("minXSize", minXSize);
  visitor.Field("minYSize", minYSize);
  visitor.Field("childXSpace", childXSpace);
  visitor.Field("childYSpace", childYSpace);
  visitor.Field("offset", offset);
  visitor.Field("checkOnlyActive", checkOnlyActive);
}

// With offset 10, two children 100 wide, childXSpace 5 and minXSize 150, the width is 10 + 200 + 5
// = 215; a minXSize of 300 would win instead. Without children the offset is ignored and the
// minimum is taken as it is. An axis that is not fitted keeps its current size delta.
void UI_MinSizeContentFitter::UpdateMinSize() {
  Engine::RectTransform* own = RectTransform();
  if (own == nullptr)
    return;
  const Engine::SceneObject& object = GetSceneObject();
  const size_t n = object.ChildCount();
  const glm::vec2 current = own->SizeDelta();
  glm::vec2 size = current;
  if (n == 0) {
    size = {fitXSize ? minXSize : current.x, fitYSize ? minYSize : current.y};
  } else {
    size = {fitXSize ? offset.x : current.x, fitYSize ? offset.y : current.y};
    for (size_t i = 0; i < n; ++i) {
      Engine::SceneObject& child = object.Child(i);
      if (checkOnlyActive && !child.ActiveSelf())
        continue;
      Engine::RectTransform* rect = child.GetRectTransform();
      if (rect == nullptr)
        continue;
      if (fitXSize)
        size.x += rect->SizeDelta().x;
      if (fitYSize)
        size.y += rect->SizeDelta().y;
    }
    if (n > 1) {
      // The gaps count every child, skipped ones too.
      const float gaps = static_cast<float>(n - 1);
      if (fitXSize)
        size.x += childXSpace * gaps;
      if (fitYSize)
        size.y += childYSpace * gaps;
    }
    if (fitXSize)
      size.x = std::max(minXSize, size.x);
    if (fitYSize)
      size.y = std::max(minYSize, size.y);
  }
  // Set before width and height announce the change: a tracking parent reads this size delta
  // inside its listener and would otherwise sum the old one.
  own->SetSizeDelta(size);
  width.SetValue(size.x);
  height.SetValue(size.y);
  Engine::LayoutRebuilder::MarkLayoutForRebuild(*own);
}

// This fitter's own flags choose the axes to follow. They must be unchanged when StopTrackFitter
// runs, since it clears only the axes fitted at that moment.
void UI_MinSizeContentFitter::StartTrackFitter(UI_MinSizeContentFitter& fitter) {
  auto update = [this](SizeProperty::EventArg) { UpdateMinSize(); };
  if (fitXSize)
    fitter.Width().ChangeEvent().AddListener(trackCallbacks, {this, update});
  if (fitYSize)
    fitter.Height().ChangeEvent().AddListener(trackCallbacks, {this, update});
}

void UI_MinSizeContentFitter::StopTrackFitter(UI_MinSizeContentFitter& fitter) {
  if (fitXSize)
    trackCallbacks.ClearListeners(fitter.Width().ChangeEvent());
  if (fitYSize)
    trackCallbacks.ClearListeners(fitter.Height().ChangeEvent());
}

}  // namespace CoreGame
