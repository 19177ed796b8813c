#pragma once
// CameraManager: the camera rig of a scene (a SceneComponentSingleton),
// reached through CameraManager::Instance().
//
// MainCamera renders the world; the scene helpers project world points to
// the screen through it. It is set up with the scene and is never absent
// while the rig lives: asking for it when it is not set (or destroyed) is a
// configuration error and raises NullReferenceException.
// UiCamera renders the UI; null means the overlay UI (screen space without a
// camera), which is how the engine's rectangle conversions read a null
// camera. Both are held weakly: the cameras are components of their own
// objects. Main thread only.
#include "core/Exceptions.h"
#include "core/components/SceneComponentSingleton.h"
#include "core/events/WeakRef.h"
#include "engine/render/Camera.h"

namespace CoreGame {

class CameraManager : public SceneComponentSingleton<CameraManager> {
 public:
  Engine::Camera& MainCamera() const {
    Engine::Camera* camera = mainCamera.Target();
    if (camera == nullptr)
      throw NullReferenceException("CameraManager has no main camera.");
    return *camera;
  }
  Engine::Camera* UiCamera() const { return uiCamera.Target(); }

  // The scene's (or a test's) set-up.
  void SetMainCamera(Engine::Camera* camera) { mainCamera = WeakRef<Engine::Camera>(camera); }
  void SetUiCamera(Engine::Camera* camera) { uiCamera = WeakRef<Engine::Camera>(camera); }

 private:
  WeakRef<Engine::Camera> mainCamera;
  WeakRef<Engine::Camera> uiCamera;
};

}  // namespace CoreGame
