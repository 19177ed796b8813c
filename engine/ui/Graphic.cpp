#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

void Graphic::Describe(FieldVisitor& visitor) {
  visitor.Field("color", color_);
  visitor.Field("raycastTarget", raycastTarget_);
  visitor.Field("material", material_);
}

void Graphic::SetRenderAlpha(float a) {
  renderAlpha_ = std::clamp(a, 0.0f, 1.0f);
}

Canvas* Graphic::GetCanvas() const {
  return GetSceneObject().GetComponentInParent<Canvas>();
}

RectTransform* Graphic::GetRect() const {
  return GetSceneObject().GetRectTransform();
}

glm::vec4 Graphic::FinalColor() const {
  glm::vec4 c = color_ * tint_;
  c.a *= renderAlpha_ * CanvasGroup::EffectiveAlpha(GetSceneObject());
  return c;
}

bool Graphic::IsRaycastLocationValid(glm::vec2, const Camera*) const {
  return true;
}

void Graphic::SetLayoutDirty() {
  if (!IsAttached())
    return;
  if (RectTransform* rect = GetRect())
    LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace Engine
