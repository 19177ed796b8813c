#pragma once
// CameraManager: the camera rig of a scene (a SceneComponentSingleton),
// reached through CameraManager::Instance().
//
// The four cameras of the rig:
// - MainCamera renders the world; the scene helpers project world points to
//   the screen through it. It is set up with the scene and is never absent
//   while the rig lives: asking for it when it is not set (or destroyed) is
//   a configuration error and raises NullReferenceException.
// - UiCamera renders the UI; null means the overlay UI (screen space
//   without a camera), which is how the engine's rectangle conversions read
//   a null camera.
// - UiOverlayCamera draws the UI overlay; the world view's rig copies the
//   main camera's projection onto it every frame. May be null.
// - ScreenshotsCamera renders baked screen backgrounds. May be null.
// All are held weakly: the cameras are components of their own objects.
//
// MovableSteering: the scripted moves of the movable camera. The world
// view's rig installs its controller here (InstallMovableSteering, held
// weakly); before that, or once the controller is gone, asking for it
// raises NullReferenceException. Main thread only.
#include "core/Exceptions.h"
#include "core/components/SceneComponentSingleton.h"
#include "core/events/WeakRef.h"
#include "core/view/IGetMovableSteering.h"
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
  Engine::Camera* UiOverlayCamera() const { return uiOverlayCamera.Target(); }
  Engine::Camera* ScreenshotsCamera() const { return screenshotsCamera.Target(); }

  IGetMovableSteering& MovableSteering() const {
    IGetMovableSteering* steering = movableSteering.Target();
    if (steering == nullptr)
      throw NullReferenceException("CameraManager has no movable steering.");
    return *steering;
  }
  bool HasMovableSteering() const { return movableSteering.IsAlive(); }
  // `steering` must carry a life token (the world view's controller does).
  void InstallMovableSteering(WeakRef<IGetMovableSteering> steering) {
    movableSteering = std::move(steering);
  }

  // The scene's (or a test's) set-up.
  void SetMainCamera(Engine::Camera* camera) { mainCamera = WeakRef<Engine::Camera>(camera); }
  void SetUiCamera(Engine::Camera* camera) { uiCamera = WeakRef<Engine::Camera>(camera); }
  void SetUiOverlayCamera(Engine::Camera* camera) {
    uiOverlayCamera = WeakRef<Engine::Camera>(camera);
  }
  void SetScreenshotsCamera(Engine::Camera* camera) {
    screenshotsCamera = WeakRef<Engine::Camera>(camera);
  }

 private:
  WeakRef<Engine::Camera> mainCamera;
  WeakRef<Engine::Camera> uiCamera;
  WeakRef<Engine::Camera> uiOverlayCamera;
  WeakRef<Engine::Camera> screenshotsCamera;
  WeakRef<IGetMovableSteering> movableSteering;
};

}  // namespace CoreGame
