/*
 * Turns a missing camera manager, or the exception for a missing main camera, into a null pointer.
 */
#include "view/ui/hud/HudCamera.h"

#include "core/view/CameraManager.h"

namespace CoreGame {

Engine::Camera* HudMainCamera() {
  if (!CameraManager::IsAlive())
    return nullptr;
  try {
    return &CameraManager::Instance().MainCamera();
  } catch (const NullReferenceException&) {
    return nullptr;
  }
}

}  // namespace CoreGame
