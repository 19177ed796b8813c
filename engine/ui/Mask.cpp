#include "engine/ui/Mask.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

bool ClipsChildren(const SceneObject& object) {
  if (object.GetRectTransform() == nullptr)
    return false;
  const Mask* m = object.GetComponent<Mask>();
  const RectMask2D* m2 = object.GetComponent<RectMask2D>();
  return (m != nullptr && m->IsActiveAndEnabled()) || (m2 != nullptr && m2->IsActiveAndEnabled());
}

ClipRect ClipAbove(const SceneObject& object, const Camera* camera) {
  ClipRect clip;
  for (const SceneObject* p = object.Parent(); p != nullptr; p = p->Parent())
    if (ClipsChildren(*p))
      clip = clip.Intersect(RectTransformUtility::ScreenBounds(*p->GetRectTransform(), camera));
  return clip;
}

}  // namespace Engine
