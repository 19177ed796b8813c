/*
 * Works out the colour, material, mesh and culling state of one drawn rectangle. The canvas and
 * the rectangle are looked up through the scene object on each call, not cached, so a change of
 * parent needs no notice here. BuildMesh runs the virtual PopulateMesh first, then lets the
 * object's enabled modifiers edit the same vertices in component order.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransformUtility.h"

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
  // A colour alpha of 0.8 with tint 1, renderAlpha 0.5 and group alpha 0.5 ends as 0.2.
  c.a *= renderAlpha_ * CanvasGroup::EffectiveAlpha(GetSceneObject());
  return c;
}

const Material* Graphic::GetMaterial() const {
  if (material_.empty())
    return nullptr;
  // SetMaterial only stores the name; the old object lives on until a call here finds the names
  // differ. A pointer returned earlier can dangle after that, so fetch it again instead of keeping
  // it.
  if (materialObject_ == nullptr || materialObject_->ShaderName() != material_)
    materialObject_ = std::make_shared<Engine::Material>(material_, material_);
  return materialObject_.get();
}

bool Graphic::IsCulled() const {
  const RectTransform* rect = GetRect();
  if (rect == nullptr)
    return false;
  Canvas* canvas = GetCanvas();
  const Camera* camera = canvas != nullptr ? canvas->EventCamera() : nullptr;
  const int order = canvas != nullptr ? canvas->SortingOrder() : 0;
  return IsCulledBy(RectTransformUtility::ScreenBounds(*rect, camera),
                    ClipAbove(GetSceneObject(), camera, order));
}

bool Graphic::IsRaycastLocationValid(glm::vec2, const Camera*) const {
  return true;
}

void Graphic::PopulateMesh(std::vector<UIVertex>& vertices) const {
  // Cleared before the rectangle check, so a reused buffer does not keep another graphic's
  // vertices.
  vertices.clear();
  const RectTransform* rect = GetRect();
  if (rect == nullptr)
    return;
  const Rect r = rect->GetRect();
  const glm::vec2 mn = r.Min(), mx = r.Max();
  vertices.push_back({{mn.x, mn.y}, color_, {0.0f, 0.0f}});
  vertices.push_back({{mn.x, mx.y}, color_, {0.0f, 1.0f}});
  vertices.push_back({{mx.x, mx.y}, color_, {1.0f, 1.0f}});
  vertices.push_back({{mx.x, mn.y}, color_, {1.0f, 0.0f}});
}

void Graphic::BuildMesh(std::vector<UIVertex>& vertices) const {
  PopulateMesh(vertices);
  const SceneObject& object = GetSceneObject();
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& c = object.ComponentAt(i);
    if (!c.IsAlive() || !c.IsActiveAndEnabled())
      continue;
    if (auto* modifier = dynamic_cast<IMeshModifier*>(&c))
      modifier->ModifyMesh(vertices);
  }
}

void Graphic::SetLayoutDirty() {
  // Reported even when detached; only the rebuild needs an attached object with a rectangle.
  LayoutInputs::Changed();
  if (!IsAttached())
    return;
  if (RectTransform* rect = GetRect())
    LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace Engine
