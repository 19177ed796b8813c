#include "core/view/CameraManager.h"

#include "engine/scene/FieldVisitor.h"

namespace CoreGame {

void CameraManager::Describe(Engine::FieldVisitor& visitor) {
  SceneComponentSingleton<CameraManager>::Describe(visitor);
  visitor.Field("mainCamera", mainCamera);
  visitor.Field("uiCamera", uiCamera);
  visitor.Field("uiOverlayCamera", uiOverlayCamera);
  visitor.Field("screenshotsCamera", screenshotsCamera);
}

}  // namespace CoreGame
