/*
 * Works out which masks apply to an object, as a screen-space clip or as an answer for one screen
 * point. Both ClipAbove forms climb the ancestors and intersect mask bounds, while the point test
 * looks among one parent's direct children. Nothing is cached, so a call reads the components as
 * they stand.
 */
#include "engine/ui/Mask.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

bool ClipsChildren(const SceneObject& object) {
  // ClipAbove dereferences the rectangle of an object that passes here, so one without a rectangle
  // has to fail first.
  if (object.GetRectTransform() == nullptr)
    return false;
  const Mask* m = object.GetComponent<Mask>();
  const RectMask2D* m2 = object.GetComponent<RectMask2D>();
  return (m != nullptr && m->IsActiveAndEnabled()) || (m2 != nullptr && m2->IsActiveAndEnabled());
}

const SpriteMask* SpriteMaskFor(const SceneObject& object, int sortingOrder) {
  if (object.GetRectTransform() == nullptr || !object.ActiveInHierarchy())
    return nullptr;
  const SpriteMask* m = object.GetComponent<SpriteMask>();
  return m != nullptr && m->IsActiveAndEnabled() && m->Masks(sortingOrder) ? m : nullptr;
}

bool SpriteMasksExclude(const SceneObject& parent,
                        int sortingOrder,
                        glm::vec2 screen,
                        const Camera* camera) {
  // One mask that misses the point is enough to exclude it, so with several masks the point must
  // lie inside all of them.
  for (size_t i = 0; i < parent.ChildCount(); ++i) {
    const SceneObject& child = parent.Child(i);
    if (SpriteMaskFor(child, sortingOrder) != nullptr &&
        !RectTransformUtility::RectangleContainsScreenPoint(*child.GetRectTransform(), screen,
                                                            camera))
      return true;
  }
  return false;
}

ClipRect ClipAbove(const SceneObject& object, const Camera* camera, int sortingOrder) {
  ClipRect clip;
  // Starting at the parent leaves out the object's own Mask, but its own SpriteMask still counts,
  // since it is found among the parent's children.
  for (const SceneObject* p = object.Parent(); p != nullptr; p = p->Parent()) {
    if (ClipsChildren(*p))
      clip = clip.Intersect(RectTransformUtility::ScreenBounds(*p->GetRectTransform(), camera));
    for (size_t i = 0; i < p->ChildCount(); ++i)
      if (SpriteMaskFor(p->Child(i), sortingOrder) != nullptr)
        clip = clip.Intersect(
            RectTransformUtility::ScreenBounds(*p->Child(i).GetRectTransform(), camera));
  }
  return clip;
}

ClipRect ClipAbove(const SceneObject& object, const Camera* camera) {
  ClipRect clip;
  for (const SceneObject* p = object.Parent(); p != nullptr; p = p->Parent())
    if (ClipsChildren(*p))
      clip = clip.Intersect(RectTransformUtility::ScreenBounds(*p->GetRectTransform(), camera));
  return clip;
}

}  // namespace Engine
