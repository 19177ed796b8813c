/*
 * Finds a canvas's place among its ancestors and fits a root's rectangle to the screen or camera
 * view. Sort order, scale and event camera are resolved through ParentCanvas, whose result is
 * cached against the layout input count. Enabling and disabling keep the canvas listed with the
 * current registry, if there is one.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/LayoutInputs.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

// Unregisters here as well as in OnDisable, so removal does not rest on the canvas having been
// disabled first.
Canvas::~Canvas() {
  KillLifeToken();
  if (CanvasUpdateRegistry* registry = CanvasUpdateRegistry::Current())
    registry->UnregisterCanvas(*this);
}

void Canvas::Describe(FieldVisitor& visitor) {
  visitor.Field("renderMode", renderMode_);
  visitor.Field("sortingOrder", sortingOrder_);
  visitor.Field("overrideSorting", overrideSorting_);
  visitor.Field("scaleFactor", scaleFactor_);
  visitor.Field("planeDistance", planeDistance_);
  visitor.Field("worldCamera", worldCamera_);
}

void Canvas::OnEnable() {
  if (CanvasUpdateRegistry* registry = CanvasUpdateRegistry::Current())
    registry->RegisterCanvas(*this);
}

void Canvas::OnDisable() {
  if (CanvasUpdateRegistry* registry = CanvasUpdateRegistry::Current())
    registry->UnregisterCanvas(*this);
}

namespace {

// GetComponentInParent<Canvas>, by the exact type (ExactComponent.h).
Canvas* CanvasInParent(const SceneObject* o) {
  for (; o != nullptr; o = o->Parent()) {
    // An inactive or dead object is passed over, but the climb goes on above it.
    if (!o->IsAlive() || !o->ActiveInHierarchy())
      continue;
    if (Canvas* canvas = ExactComponent<Canvas>(*o))
      return canvas;
  }
  return nullptr;
}

}  // namespace

Canvas* Canvas::ParentCanvas() const {
  // A null result is cached as well, so a root canvas does not climb again until the count moves.
  const std::uint64_t key = LayoutInputs::Changes();
  if (parentCanvasKey_ != key) {
    parentCanvas_ = CanvasInParent(GetSceneObject().Parent());
    parentCanvasKey_ = key;
  }
  return parentCanvas_;
}

Canvas& Canvas::RootCanvas() {
  Canvas* c = this;
  while (Canvas* up = c->ParentCanvas())
    c = up;
  return *c;
}

int Canvas::SortingOrder() const {
  if (overrideSorting_)
    return sortingOrder_;
  const Canvas* parent = ParentCanvas();
  return parent != nullptr ? parent->SortingOrder() : sortingOrder_;
}

float Canvas::ScaleFactor() const {
  const Canvas* parent = ParentCanvas();
  return parent != nullptr ? parent->ScaleFactor() : scaleFactor_;
}

Camera* Canvas::EventCamera() {
  Canvas& root = RootCanvas();
  // Only the root's mode and camera count here; a nested canvas's own settings are not consulted.
  if (root.renderMode_ == RenderMode::ScreenSpaceOverlay)
    return nullptr;
  return root.worldCamera_.Get();
}

void Canvas::UpdateRootRect() {
  if (!IsRootCanvas() || renderMode_ == RenderMode::WorldSpace)
    return;
  RectTransform* rect = GetSceneObject().GetRectTransform();
  if (rect == nullptr)
    return;
  const float w = static_cast<float>(Screen::Width());
  const float h = static_cast<float>(Screen::Height());
  const float s = scaleFactor_;
  rect->SetAnchorMin(glm::vec2(0.0f));
  rect->SetAnchorMax(glm::vec2(0.0f));
  rect->SetPivot(glm::vec2(0.5f));
  // On a 1080 by 1920 screen at scale 2 the size is 540 by 960, and the local scale of 2 brings it
  // back to cover the screen.
  rect->SetSizeDelta({w / s, h / s});
  Camera* camera = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.Get() : nullptr;
  if (camera == nullptr) {
    rect->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    rect->SetLocalScale(glm::vec3(s, s, 1.0f));
    rect->SetAnchoredPosition3D({w * 0.5f, h * 0.5f, 0.0f});
    return;
  }
  // The canvas fills the camera's view at the plane distance.
  const Transform& eye = camera->GetTransform();
  const float viewHeight =
      camera->Orthographic()
          ? 2.0f * camera->OrthographicSize()
          : 2.0f * planeDistance_ * std::tan(glm::radians(camera->FieldOfView()) * 0.5f);
  const float unit = viewHeight / h;  // world units per screen pixel
  rect->SetRotation(eye.Rotation());
  // The size was divided by s, so s cancels: with a view 10 units high and 1000 pixels, unit is
  // 0.01 and the height comes to 10 units whatever s is.
  rect->SetLocalScale(glm::vec3(unit * s));
  rect->SetPosition(eye.Position() + eye.Forward() * planeDistance_);
}

}  // namespace Engine
