/*
 * Moves UI rectangles between parents by way of a screen point, and measures a world box on the
 * screen. Re-parenting goes through the UI camera and the box through the main camera, both looked
 * up on the CameraManager instance at each call.
 */
#include "core/view/UiUtils.h"

#include <array>
#include <limits>

#include "core/Exceptions.h"
#include "core/helpers/TransformExtension.h"
#include "core/view/CameraManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"

namespace CoreGame {

glm::vec2 UiUtils::ChangeParentWithSavePosition(Engine::RectTransform& target,
                                                Engine::RectTransform& parent) {
  // Read before the move, because SetParent without keeping the world placement changes
  // Position().
  const glm::vec2 prevScreenPos = Engine::RectTransformUtility::WorldToScreenPoint(
      CameraManager::Instance().UiCamera(), target.Position());
  ChangeParentWithSavePosition(target, parent, prevScreenPos);
  return prevScreenPos;
}

void UiUtils::ChangeParentWithSavePosition(Engine::RectTransform& target,
                                           Engine::RectTransform& parent,
                                           glm::vec2 specificScreenPos) {
  const Engine::Camera* uiCamera = CameraManager::Instance().UiCamera();
  target.GetSceneObject().SetParent(&parent.GetSceneObject(), false);
  glm::vec2 local(0.0f);
  if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, specificScreenPos,
                                                                        uiCamera, local)) {
    throw NotImplementedException("The screen point does not meet the new parent's rectangle.");
  }
  // The converted point is in the new parent's space, so it can be set as a local position only
  // after SetParent.
  target.SetLocalPosition(glm::vec3(local, 0.0f));
  if (auto* group =
          TransformExtension::GetComponentInParentWithMeRecursive<Engine::CanvasGroup>(target)) {
    group->SetEnabled(false);
    group->SetEnabled(true);
  }
}

void UiUtils::CalcScreenBoundsFrom3d(const glm::vec3& boundsMin,
                                     const glm::vec3& boundsMax,
                                     glm::vec2& min,
                                     glm::vec2& max) {
  // Raises when there is no main camera, before min and max are written.
  const Engine::Camera& camera = CameraManager::Instance().MainCamera();
  // Inverted start values let the first corner replace both. Corners landing at (10, 40) and (30,
  // 20) give min (10, 20) and max (30, 40).
  min = glm::vec2(std::numeric_limits<float>::max());
  max = glm::vec2(-std::numeric_limits<float>::max());
  const glm::vec3& a = boundsMin;
  const glm::vec3& b = boundsMax;
  // Each axis takes both of its values, so the result is the same if boundsMin and boundsMax are
  // swapped.
  const std::array<glm::vec3, 8> corners = {
      glm::vec3(a.x, a.y, a.z), glm::vec3(b.x, b.y, b.z), glm::vec3(a.x, b.y, a.z),
      glm::vec3(b.x, a.y, a.z), glm::vec3(a.x, b.y, b.z), glm::vec3(b.x, a.y, b.z),
      glm::vec3(a.x, a.y, b.z), glm::vec3(b.x, b.y, a.z),
  };
  for (const glm::vec3& corner : corners) {
    const glm::vec2 screen(camera.WorldToScreenPoint(corner));
    min = glm::min(min, screen);
    max = glm::max(max, screen);
  }
}

}  // namespace CoreGame
