/*
 * Keeps the current runtime's world drawer on the rig's main camera: construction and each later
 * set hand it over, and teardown takes it back.
 */
#include "core/view/CameraManager.h"

#include "engine/render/WorldDrawer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/FieldVisitor.h"

namespace CoreGame {

void CameraManager::Describe(Engine::FieldVisitor& visitor) {
  SceneComponentSingleton<CameraManager>::Describe(visitor);
  visitor.Field("mainCamera", mainCamera);
  visitor.Field("uiCamera", uiCamera);
  visitor.Field("uiOverlayCamera", uiOverlayCamera);
  visitor.Field("screenshotsCamera", screenshotsCamera);
}

void CameraManager::SetMainCamera(Engine::Camera* camera) {
  mainCamera.Set(camera);
  DrawThroughMainCamera();
}

void CameraManager::OnConstructed() {
  SceneComponentSingleton<CameraManager>::OnConstructed();
  DrawThroughMainCamera();
}

void CameraManager::ClearBeforeDestroy() {
  // A camera that outlives its rig is no longer the world's.
  Engine::Runtime* runtime = Engine::Runtime::Current();
  Engine::Camera* camera = mainCamera.Get();
  // The pointers are compared so that a camera given to the drawer by someone else in the meantime
  // stays in place.
  if (runtime != nullptr && camera != nullptr && runtime->World().GetCamera() == camera)
    runtime->World().SetCamera(nullptr);
  SceneComponentSingleton<CameraManager>::ClearBeforeDestroy();
}

// A main camera that is unset is passed on as null, so SetMainCamera(nullptr) also clears the
// drawer's camera.
void CameraManager::DrawThroughMainCamera() {
  if (Engine::Runtime* runtime = Engine::Runtime::Current())
    runtime->World().SetCamera(mainCamera.Get());
}

}  // namespace CoreGame
