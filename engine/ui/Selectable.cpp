/*
 * Keeps three flags, pointer inside, pointer down and selected, that the event handlers set, and
 * derives one visible state from them plus interactability. Each handler and setter here ends in
 * RefreshTransition, which pushes that state to the target graphic as a tint or a sprite. Colors()
 * and Sprites() hand out references without a refresh, so RefreshTransition has to be called after
 * editing through them. FindSelectable is separate from this: it ranks other controls by position
 * and changes nothing.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

namespace {

// Where a ray from the rectangle's centre in `dir` leaves the rectangle.
glm::vec2 PointOnRectEdge(const Rect& rect, glm::vec2 dir) {
  // Scaling the larger component to 1 puts the point on the border. The direction is stretched
  // with the rectangle: in one of 200 x 100 around the origin, a diagonal gives the corner (100,
  // 50). A zero direction gives the centre.
  const float longest = std::max(std::abs(dir.x), std::abs(dir.y));
  if (longest > 0.0f)
    dir /= longest;
  return rect.Center() + rect.Size() * dir * 0.5f;
}

// The transform's origin is the pivot, which need not be the middle, so the rectangle's centre is
// converted instead. A plain transform uses its origin.
glm::vec3 WorldCentre(const Transform& t) {
  const RectTransform* rect = t.AsRect();
  const glm::vec2 centre = rect != nullptr ? rect->GetRect().Center() : glm::vec2(0.0f);
  return t.TransformPoint(glm::vec3(centre, 0.0f));
}

}  // namespace

void Selectable::Describe(FieldVisitor& visitor) {
  visitor.Field("interactable", interactable_);
  visitor.Field("transition", transition_);
  visitor.Field("targetGraphic", targetGraphic_);
  visitor.Field("normalColor", colors_.normalColor);
  visitor.Field("highlightedColor", colors_.highlightedColor);
  visitor.Field("pressedColor", colors_.pressedColor);
  visitor.Field("selectedColor", colors_.selectedColor);
  visitor.Field("disabledColor", colors_.disabledColor);
  visitor.Field("colorMultiplier", colors_.colorMultiplier);
}

void Selectable::Awake() {
  if (!targetGraphic_)
    targetGraphic_.Set(GetComponent<Graphic>());
  // The sprite has to be remembered before the first refresh, since SpriteSwap overwrites it on
  // the image and later falls back to this copy.
  if (auto* image = dynamic_cast<Image*>(targetGraphic_.Get()))
    normalSprite_ = image->GetSprite();
}

void Selectable::OnEnable() {
  RefreshTransition();
}

void Selectable::OnDisable() {
  // Clears the flags without waiting for exit, up or deselect events, so the control does not come
  // back looking hovered or pressed.
  pointerInside_ = pointerDown_ = hasSelection_ = false;
  RefreshTransition();
}

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  RefreshTransition();
}

void Selectable::SetTransition(Transition t) {
  transition_ = t;
  RefreshTransition();
}

void Selectable::SetTargetGraphic(Graphic* g) {
  targetGraphic_.Set(g);
  if (auto* image = dynamic_cast<Image*>(g))
    normalSprite_ = image->GetSprite();
  RefreshTransition();
}

bool Selectable::IsInteractable() const {
  // A detached control counts as not interactable; that test comes before GetSceneObject is used.
  return interactable_ && IsAttached() && CanvasGroup::EffectiveInteractable(GetSceneObject());
}

Selectable::SelectionState Selectable::CurrentSelectionState() const {
  if (!IsInteractable())
    return SelectionState::Disabled;
  // A pointer dragged off while held drops the Pressed look, but pointerDown_ stays set until the
  // release, so moving back over the control shows Pressed again.
  if (pointerDown_ && pointerInside_)
    return SelectionState::Pressed;
  if (pointerInside_)
    return SelectionState::Highlighted;
  if (hasSelection_)
    return SelectionState::Selected;
  return SelectionState::Normal;
}

void Selectable::RefreshTransition() {
  Graphic* g = targetGraphic_.Get();
  if (g == nullptr)
    return;
  if (transition_ != Transition::ColorTint && transition_ != Transition::SpriteSwap) {
    // White is the neutral tint, so switching from ColorTint to None removes the last state's
    // colour.
    g->SetTransitionTint(glm::vec4(1.0f));
    return;
  }
  // Only a transition reads the state: its canvas-group walk goes up to the root.
  const SelectionState state = CurrentSelectionState();
  if (transition_ == Transition::ColorTint) {
    glm::vec4 c = colors_.normalColor;
    switch (state) {
      case SelectionState::Highlighted:
        c = colors_.highlightedColor;
        break;
      case SelectionState::Pressed:
        c = colors_.pressedColor;
        break;
      case SelectionState::Selected:
        c = colors_.selectedColor;
        break;
      case SelectionState::Disabled:
        c = colors_.disabledColor;
        break;
      case SelectionState::Normal:
        break;
    }
    // The multiplier scales alpha as well: the default disabled alpha of 0.5 with a multiplier of
    // 2 becomes 1.
    g->SetTransitionTint(c * colors_.colorMultiplier);
  } else {
    auto* image = dynamic_cast<Image*>(g);
    if (image == nullptr)
      return;
    std::shared_ptr<const Sprite> s = normalSprite_;
    switch (state) {
      case SelectionState::Highlighted:
        s = sprites_.highlightedSprite;
        break;
      case SelectionState::Pressed:
        s = sprites_.pressedSprite;
        break;
      case SelectionState::Selected:
        s = sprites_.selectedSprite;
        break;
      case SelectionState::Disabled:
        s = sprites_.disabledSprite;
        break;
      case SelectionState::Normal:
        break;
    }
    // A state without its own sprite shows the normal one.
    image->SetSprite(s ? s : normalSprite_);
  }
}

Selectable* Selectable::FindSelectable(glm::vec2 direction) const {
  CanvasUpdateRegistry* registry = CanvasUpdateRegistry::Current();
  if (!IsAttached() || registry == nullptr || direction == glm::vec2(0.0f))
    return nullptr;
  const Transform& t = GetTransform();
  const glm::vec2 local = glm::normalize(direction);
  const RectTransform* rect = t.AsRect();
  const glm::vec2 edge = rect != nullptr ? PointOnRectEdge(rect->GetRect(), local) : glm::vec2(0);
  const glm::vec3 from = t.TransformPoint(glm::vec3(edge, 0.0f));
  const glm::vec3 ahead = glm::normalize(t.TransformDirection(glm::vec3(local, 0.0f)));
  // A key press asks this, not a frame: the walk may allocate.
  std::vector<Selectable*> candidates;
  // Root canvases suffice as starting points, because the walk through their children also reaches
  // controls under nested canvases.
  for (Canvas* canvas : registry->Canvases())
    if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas())
      canvas->GetSceneObject().GetComponentsInChildren(candidates);
  Selectable* best = nullptr;
  float bestScore = -std::numeric_limits<float>::infinity();
  for (Selectable* s : candidates) {
    if (s == this || !s->IsActiveAndEnabled() || !s->IsInteractable())
      continue;
    const glm::vec3 toCentre = WorldCentre(s->GetTransform()) - from;
    const float dot = glm::dot(ahead, toCentre);
    // Drops what lies beside or behind the edge point. It also drops a centre exactly on that
    // point, which would make the division below 0 / 0.
    if (dot <= 0.0f)
      continue;
    // Straight ahead at distance 10 scores 10 / 100 = 0.1. At 20 ahead it is 20 / 400 = 0.05, the
    // same as 10 ahead and 10 to the side (10 / 200).
    const float score = dot / glm::dot(toCentre, toCentre);
    if (score > bestScore) {
      bestScore = score;
      best = s;
    }
  }
  return best;
}

// Button 0 alone counts as a press; the same test in OnPointerUp keeps another button's release
// from ending it.
void Selectable::OnPointerDown(PointerEventData& data) {
  if (data.button != 0)
    return;
  pointerDown_ = true;
  RefreshTransition();
}

void Selectable::OnPointerUp(PointerEventData& data) {
  if (data.button != 0)
    return;
  pointerDown_ = false;
  RefreshTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  RefreshTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  RefreshTransition();
}

void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  RefreshTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  RefreshTransition();
}

}  // namespace Engine
