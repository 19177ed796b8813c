#pragma once
// CameraManager: the camera rig of a scene (a SceneComponentSingleton),
// reached through CameraManager::Instance().
//
// The four cameras of the rig:
// - MainCamera renders the world; the scene helpers project world points to
//   the screen through it. It is set up with the scene and is never absent
//   while the rig lives: asking for it when it is not set (or destroyed) is
//   a configuration error and raises NullReferenceException. The manager
//   hands it to the current runtime's world drawer (Runtime::World) when it
//   is constructed and whenever it is set, so the world is drawn through it
//   by whoever draws (the window, the watch command); when the manager goes
//   it takes back the camera it gave.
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
#include "engine/scene/Ref.h"

namespace CoreGame {

class CameraManager : public SceneComponentSingleton<CameraManager> {
 public:
  Engine::Camera& MainCamera() const {
    Engine::Camera* camera = mainCamera.Get();
    if (camera == nullptr)
      throw NullReferenceException("CameraManager has no main camera.");
    return *camera;
  }
  bool HasMainCamera() const { return mainCamera.Get() != nullptr; }
  Engine::Camera* UiCamera() const { return uiCamera.Get(); }
  Engine::Camera* UiOverlayCamera() const { return uiOverlayCamera.Get(); }
  Engine::Camera* ScreenshotsCamera() const { return screenshotsCamera.Get(); }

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
  void SetMainCamera(Engine::Camera* camera);
  void SetUiCamera(Engine::Camera* camera) { uiCamera.Set(camera); }
  void SetUiOverlayCamera(Engine::Camera* camera) { uiOverlayCamera.Set(camera); }
  void SetScreenshotsCamera(Engine::Camera* camera) { screenshotsCamera.Set(camera); }

  // Scene fields: "mainCamera", "uiCamera", "uiOverlayCamera",
  // "screenshotsCamera".
  void Describe(Engine::FieldVisitor& visitor) override;

 protected:
  void OnConstructed() override;
  void ClearBeforeDestroy() override;

 private:
  void DrawThroughMainCamera();

  Engine::Ref<Engine::Camera> mainCamera;
  Engine::Ref<Engine::Camera> uiCamera;
  Engine::Ref<Engine::Camera> uiOverlayCamera;
  Engine::Ref<Engine::Camera> screenshotsCamera;
  WeakRef<IGetMovableSteering> movableSteering;
};

}  // namespace CoreGame
