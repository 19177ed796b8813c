#pragma once
// RouterScene: the camera rig's scene with the lobby's gesture router and
// its six gestures, and targets stood along the ray through the middle of
// the screen, for the input tests and the tap benchmark.
//
// Targets are components on a root object whose collider sits on a child
// (so the router finds them from the hit object's parent). The screen is
// 1000 x 2000 pixels; Tap() presses and lifts a finger at its middle.
// FakeGlobalGameState answers the edit locks and pushes its three control
// states to the router when asked. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/events/WeakEvent.h"
#include "engine/input/EventSystem.h"
#include "engine/input/GestureManager.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneManager.h"
#include "tests/view/world/support/CameraRigScene.h"
#include "view/world/environment/IV_EnvObject.h"
#include "view/world/input/ICS_GlobalGameState.h"
#include "view/world/input/V_LobbyGameControl.h"
#include "view/world/ui/IUI_TapHandler.h"
#include "view/world/ui/UI_TapHandlerBase.h"

namespace WorldViewTest {

class FakeTapTarget : public Engine::Component, public UI_TapHandlerBase {
 public:
  bool IsReadyToTap() override {
    ++readinessAsked;
    return ready;
  }
  void OnTap() override { Note("tap"); }
  void PlayTapEffects() override { Note("effects"); }
  void Note(const char* what) {
    if (journal != nullptr)
      journal->push_back(label + ":" + what);
  }

  std::string label;
  std::vector<std::string>* journal = nullptr;
  bool ready = true;
  int readinessAsked = 0;
  CoreGame::WeakEventArgs1<IUI_TapHandler*>& externClick = externSubscribeOnClickEvent;
};

class FakeEnvTarget : public FakeTapTarget, public IV_EnvObject {
 public:
  bool CanMove() const override { return canMove; }
  eImportanceLevel ImportanceLevel() const override { return level; }
  int32_t GetTapPriority() const override { return priority; }
  bool IsAppliance() const override { return appliance; }
  IUI_TapHandler* TapHandler() override { return tapTarget ? this : nullptr; }

  bool canMove = true;
  bool appliance = false;
  bool tapTarget = true;  // names itself as its tap handler
  eImportanceLevel level = eImportanceLevel::Last;
  int32_t priority = 0;
};

class FakeGlobalGameState final : public CoreGame::ICS_GlobalGameState {
 public:
  FakeGlobalGameState() { SetInstance(this); }
  ~FakeGlobalGameState() override { SetInstance(nullptr); }
  bool IsEditEnvObjectsDisabled() const override { return editDisabled; }
  bool IsEditEnvObjectsMovementDisabled() const override { return movementDisabled; }
  void RefreshControlState() override {
    ++refreshes;
    V_LobbyGameControl& router = V_LobbyGameControl::Instance();
    camera ? router.EnableCameraControl() : router.DisableCameraControl();
    scene ? router.EnableSceneOverlayControl() : router.DisableSceneOverlayControl();
    ui ? router.EnableUiControl() : router.DisableUiControl();
  }

  bool editDisabled = false, movementDisabled = false;
  bool camera = true, scene = true, ui = true;
  int refreshes = 0;
};

class RouterScene : public CameraRigScene {
 public:
  // A run of its own, or the caller's (a model fixture's).
  explicit RouterScene(CoreGameTest::CoreTestRuntime* runtime = nullptr) : CameraRigScene(runtime) {
    Engine::Screen::SetSize(1000, 2000);
    Construct();
    Engine::SceneObject& host = scene.CreateObject("LobbyGameControl");
    transform = &host.AddComponent<Engine::TransformGesture>();
    press = &host.AddComponent<Engine::PressGesture>();
    longPress = &host.AddComponent<Engine::LongPressGesture>();
    tap = &host.AddComponent<Engine::TapGesture>();
    release = &host.AddComponent<Engine::ReleaseGesture>();
    flick = &host.AddComponent<Engine::FlickGesture>();
    router = &host.AddComponent<V_LobbyGameControl>();
    router->transformGesture = transform;
    router->pressGesture = press;
    router->longPressGesture = longPress;
    router->tapGesture = tap;
    router->releaseGesture = release;
    router->flickGesture = flick;
    CoreGame::BaseUtils::TryInitialize(*router);
    ray = camera->ViewportPointToRay(glm::vec2(0.5f));
  }
  ~RouterScene() { Engine::Screen::SetSize(oldWidth, oldHeight); }

  // A target `distance` along the middle ray, its collider (a unit box) on
  // `layer`.
  template <class T>
  T& Target(const std::string& label, float distance, int layer) {
    Engine::SceneObject& root = scene.CreateObject(label);
    root.GetTransform().SetPosition(ray.GetPoint(distance));
    Engine::SceneObject& box = root.CreateChild(label + "_collider");
    box.SetLayer(layer);
    box.AddComponent<Engine::BoxCollider>().SetSize(glm::vec3(1.0f));
    T& target = root.AddComponent<T>();
    target.label = label;
    target.journal = &journal;
    return target;
  }
  // A collider with no target.
  Engine::SceneObject& Blocker(const std::string& label, float distance, int layer) {
    Engine::SceneObject& box = scene.CreateObject(label);
    box.GetTransform().SetPosition(ray.GetPoint(distance));
    box.SetLayer(layer);
    box.AddComponent<Engine::BoxCollider>().SetSize(glm::vec3(1.0f));
    return box;
  }

  static void StartLoading() { CoreGame::AppState::StateStartLoadingEvent().Invoke(nullptr); }
  static void Desync() {
    CoreGame::AppState::StateEnterToDesyncEvent().Invoke(nullptr,
                                                         CoreGame::eDesyncStateReason::Testing);
  }
  void Pointer(Engine::PointerEvent::Kind kind, glm::vec2 at, int id = 0) {
    rt.Runtime().Events().GetInput().PushPointer({kind, id, at, {}, 0});
  }
  void Tap(glm::vec2 at = {500.0f, 1000.0f}) {
    Pointer(Engine::PointerEvent::Kind::Down, at);
    Frame();
    Pointer(Engine::PointerEvent::Kind::Up, at);
    Frame();
  }

  const int oldWidth = Engine::Screen::Width(), oldHeight = Engine::Screen::Height();
  std::vector<std::string> journal;
  Engine::TransformGesture* transform = nullptr;
  Engine::PressGesture* press = nullptr;
  Engine::LongPressGesture* longPress = nullptr;
  Engine::TapGesture* tap = nullptr;
  Engine::ReleaseGesture* release = nullptr;
  Engine::FlickGesture* flick = nullptr;
  V_LobbyGameControl* router = nullptr;
  Engine::Ray ray;
};

}  // namespace WorldViewTest
