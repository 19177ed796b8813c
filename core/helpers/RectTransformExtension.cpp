/*
 * Snapshot calls look up the CanvasGroup on the rectangle's own object and hand it to
 * TransformExtension, which does the copying. The position conversion bypasses that path and uses
 * RectTransformUtility.
 */
#include "core/helpers/RectTransformExtension.h"

#include "core/helpers/TransformExtension.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"

namespace CoreGame {

V_GoPropertiesSnapShot RectTransformExtension::CreateSnapShot(const Engine::RectTransform& me) {
  return TransformExtension::CreateSnapShot(
      me, me.GetSceneObject().GetComponent<Engine::CanvasGroup>());
}

void RectTransformExtension::ApplySnapShot(Engine::RectTransform& me,
                                           const V_GoPropertiesSnapShot& snapShot) {
  TransformExtension::ApplySnapShot(me, snapShot,
                                    me.GetSceneObject().GetComponent<Engine::CanvasGroup>());
}

glm::vec2 RectTransformExtension::AnchoredPositionInRectTransform(const Engine::RectTransform& from,
                                                                  const Engine::RectTransform& to) {
  // Both conversion steps pass a null camera, so the point is projected and read back under the
  // same convention.
  const glm::vec2 screen =
      Engine::RectTransformUtility::WorldToScreenPoint(nullptr, from.Position());
  // Zeroed first so the result is defined even if the conversion writes nothing.
  glm::vec2 local(0.0f);
  Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(to, screen, nullptr, local);
  return local;
}

}  // namespace CoreGame
