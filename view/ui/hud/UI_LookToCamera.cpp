/*
 * Copies the main camera's rotation onto the object, from Awake and again on each frame update.
 */
#include "view/ui/hud/UI_LookToCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "view/ui/hud/HudCamera.h"

namespace CoreGame {

void UI_LookToCamera::Awake() {
  LookNow();
}

void UI_LookToCamera::OnFrameUpdate() {
  LookNow();
}

void UI_LookToCamera::LookNow() {
  const Engine::Camera* camera = HudMainCamera();
  if (camera == nullptr)
    return;
  // Taking the rotation, not aiming at the camera's position, keeps elements parallel wherever
  // they stand.
  GetSceneObject().GetTransform().SetRotation(camera->GetSceneObject().GetTransform().Rotation());
}

}  // namespace CoreGame
