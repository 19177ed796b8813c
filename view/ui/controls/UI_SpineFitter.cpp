/*
 * Rescales its object every tick so that a skeleton follows the size of its parent rectangle. The
 * tick reads the scale factor of the UI root's canvas, or 1 without one, and Fit turns it into a
 * local scale.
 */
#include "view/ui/controls/UI_SpineFitter.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

void UI_SpineFitter::Describe(Engine::FieldVisitor& visitor) {
  GameBehaviour::Describe(visitor);
  visitor.Field("aspectMode", aspectMode);
}

void UI_SpineFitter::OnConstructed() {
  GameBehaviour::OnConstructed();
  // Taken once, before any fit: Fit multiplies this value and not the current scale, so repeated
  // ticks do not compound.
  referenceScale = GetTransform().LocalScale();
}

void UI_SpineFitter::OnUpdate() {
  GameBehaviour::OnUpdate();
  float scale = 1.0f;
  if (IUI_Manager* manager = IUI_Manager::Instance())
    if (Engine::RectTransform* root = manager->RootRect())
      if (const auto* canvas = root->GetSceneObject().GetComponent<Engine::Canvas>())
        scale = canvas->ScaleFactor();
  Fit(scale);
}

void UI_SpineFitter::Fit(float canvasScale) {
  const Engine::SceneObject* parent = GetSceneObject().Parent();
  const Engine::RectTransform* rect = parent != nullptr ? parent->GetRectTransform() : nullptr;
  if (rect == nullptr || spineGraphics == nullptr)
    return;
  const Engine::Rect r = rect->GetRect();
  const glm::vec2 skeleton = spineGraphics->SkeletonSize();
  // An empty skeleton has nothing to fit.
  const float byWidth = skeleton.x > 0.0f ? r.width * canvasScale / skeleton.x : 1.0f;
  const float byHeight = skeleton.y > 0.0f ? r.height * canvasScale / skeleton.y : 1.0f;
  float s = 1.0f;
  switch (aspectMode) {
    case eAspectMode::WidthControlsHeight:
      s = byWidth;
      break;
    case eAspectMode::HeightControlsWidth:
      s = byHeight;
      break;
    case eAspectMode::FitInParent:
      s = std::min(byWidth, byHeight);
      break;
    case eAspectMode::None:
    case eAspectMode::EnvelopeParent:
      break;
  }
  GetTransform().SetLocalScale({s * referenceScale.x, s * referenceScale.y, referenceScale.z});
}

}  // namespace CoreGame
