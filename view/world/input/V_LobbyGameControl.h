#pragma once
// V_LobbyGameControl: turns the scene's gestures into game input (a scene
// singleton of the lobby scene).
//
// Taps are searched in a fixed order: in edit mode a world overlay control,
// else the editor's single move; then an overlay UI graphic; then a
// character and an object for use, both searched (an appliance nearer than
// the character wins, any other object loses to it); then a world overlay
// control; else nothing. World searches cast one ray from the main camera,
// 1000 units long, into PhysicsUtils' shared hit buffer and pop its hits
// nearest first; the UI search walks the graphics the event system found
// under the tap's pointer at its release, in its order, and keeps "UI_Overlay" ones (it casts
// no canvas itself). The router makes the event system hand presses on
// "UI_Overlay" graphics to the gestures (EventSystem::SetGestureLayerMask)
// for its life; a press on any other UI graphic never becomes a tap
// here. A search decides a target once: its handler, its distance and its
// readiness, which the tap then uses without asking again. Placed objects rank by
// importance level first (First before Last), then by distance; the object
// for use is the first of the highest tap priority (a negative priority
// never wins). While MissclickExclusiveContainer lists exclusives, a hit
// counts only on a listed object; a tap that meets nothing counted raises
// the miss-click (a world overlay control's hit does not prevent it).
//
// Switches: camera, scene overlay (taps into the world, long press, press,
// release) and UI (the UI's canvas group). After construction only the UI
// switch is on. Each start of loading enables the gesture manager and asks
// the global game state (ICS_GlobalGameState) to push its three states; each
// desync and the despawn turn all three off and disable the gesture
// manager. The camera handlers are subscribed while the camera switch is on
// or the movable camera follows the finger.
//
// Global tap event: raised with no target at each transform step, long
// press start and empty tap, with the hit object for every tap that fires;
// a raise for the ignoring object or one of its descendants is skipped and
// keeps it, any other raise clears it first.
//
// A character's search takes the tap handler on its "UnitsInteraction"
// collider (characters carry their tap colliders on that layer); a placed
// object says itself whether it is an appliance (IV_EnvObject::IsAppliance).
// The cook's hand is asked through IUI_Manager::IsHandOpen.
// Taps allocate nothing once the buffers are warm. Main thread only.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "core/components/SceneComponentSingleton.h"
#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "engine/input/FlickGesture.h"
#include "engine/input/LongPressGesture.h"
#include "engine/input/PressGesture.h"
#include "engine/input/ReleaseGesture.h"
#include "engine/input/TapGesture.h"
#include "engine/input/TransformGesture.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "view/world/environment/IV_EnvObject.h"
#include "view/world/environment/IV_LobbyGameControl.h"
#include "view/world/ui/IUI_SelectObjProgressHUD.h"
#include "view/world/ui/IUI_TapHandler.h"

namespace Engine {
class SceneObject;
}

class V_LobbyGameControl : public CoreGame::SceneComponentSingleton<V_LobbyGameControl,
                                                                    CoreGame::GameBehaviour,
                                                                    IV_LobbyGameControl>,
                           public IV_LobbyGameControl {
 public:
  using SceneComponentSingleton::Instance;
  static constexpr float cRayLength = 1000.0f;
  static inline const glm::vec2 cScaleRotateFactor{0.3668368f, 20.0f};

  class IResultEntry {
   public:
    virtual ~IResultEntry() = default;
    virtual IUI_TapHandler* TargetTapHandler() const = 0;
    virtual Engine::SceneObject* TargetObject() const = 0;
    // The handler's IsReadyToTap as the search asked it.
    virtual bool IsTargetReady() const = 0;
  };

  template <class T>
  class ResultEntry final : public IResultEntry {
   public:
    ResultEntry() = default;
    ResultEntry(T* target,
                float distance,
                Engine::SceneObject* hitObject,
                IUI_TapHandler* handler = nullptr,
                bool ready = false)
        : Target(target),
          Distance(distance),
          IsReady(ready),
          targetObject(hitObject),
          tapHandler(handler) {}
    // The tap handler the search found (null for a search that asked none).
    IUI_TapHandler* TargetTapHandler() const override { return tapHandler; }
    Engine::SceneObject* TargetObject() const override { return targetObject; }
    bool IsTargetReady() const override { return IsReady; }
    explicit operator bool() const { return Target != nullptr; }

    T* Target = nullptr;
    float Distance = 0.0f;
    bool IsReady = false;

   private:
    Engine::SceneObject* targetObject = nullptr;
    IUI_TapHandler* tapHandler = nullptr;
  };

  V_LobbyGameControl();
  ~V_LobbyGameControl() override;

  void EnableCameraControl();
  void DisableCameraControl();
  void EnableSceneOverlayControl();
  void DisableSceneOverlayControl();
  void EnableUiControl();
  void DisableUiControl();

  bool IsCameraControlEnabled() const { return isCameraControlEnabled; }
  bool IsSceneOverlayControlEnabled() const override { return isSceneOverlayControlEnabled; }
  bool IsUiControlEnabled() const { return isUiControlEnabled; }
  bool IsCameraMoveTransformActiveNow() const { return isCameraMoveTransformActiveNow; }
  // Whether the camera gesture handlers are subscribed now.
  bool IsCameraHandlersSubscribed() const { return isCameraControlEnabledSummary; }

  CoreGame::IWeakEventArgs0& GlobalTapEvent() { return globalTapEvent; }
  void SetIgnoringObjectForGlobalTapEvent(Engine::SceneObject* object);
  void OnUiGrapgicsPressed(Engine::SceneObject* object) { InvokeGlobalTapEvent(object); }

  // The loaded progress HUD: the object's IUI_SelectObjProgressHUD is kept
  // (weakly, with the object) and hidden. The router loads it itself at
  // start from the global prefabs' selection-progress path, under the
  // visual system's effects canvas (none configured: no HUD).
  void MountProgressHud(Engine::SceneObject& hud);

  // Routes one tap at a viewport position, as the tap gesture's tapped
  // event does; `uiHits` are the graphics under it, topmost first (the
  // event system's PointerRaycasts of the tap's pointer, in the frame of its
  // release).
  void RouteTap(glm::vec2 normalizedPosition, const std::vector<Engine::RaycastResult>& uiHits);

  void Describe(Engine::FieldVisitor& visitor) override;

  // Scene values.
  Engine::Ref<Engine::TransformGesture> transformGesture;
  Engine::Ref<Engine::PressGesture> pressGesture;
  Engine::Ref<Engine::LongPressGesture> longPressGesture;
  Engine::Ref<Engine::TapGesture> tapGesture;
  Engine::Ref<Engine::ReleaseGesture> releaseGesture;
  Engine::Ref<Engine::FlickGesture> flickGesture;

 protected:
  void OnConstructed() override;
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;

  // The app-state hooks.
  void Enable();
  void Disable();

  // The gesture handlers (public to the scene only through the gestures).
  void OnTapped(Engine::TapGesture& gesture);
  void OnLongPressStateChanged(Engine::Gesture& gesture);
  void OnPressed(Engine::PressGesture& gesture);
  void OnReleased(Engine::ReleaseGesture& gesture);
  void OnTransformed(Engine::TransformGesture& gesture);
  void OnTransformStateChanged(Engine::Gesture& gesture);
  void OnFlicked(Engine::FlickGesture& gesture);
  void OnPointersPressed(const std::vector<Engine::PointerState>& pointers);
  void OnPointersReleased(const std::vector<Engine::PointerState>& pointers);

 private:
  // Whether a placed object counts for a search; a tap search also gives
  // the object's handler and its readiness.
  using Predicate = bool (*)(IV_EnvObject& object, IUI_TapHandler*& handler, bool& ready);

  void InvokeGlobalTapEvent(Engine::SceneObject* target);
  // Asks the handler's readiness (once) into `ready`.
  static bool IsTappable(IUI_TapHandler& handler, bool& ready);
  static void FireTap(V_LobbyGameControl& self, const IResultEntry& entry);
  bool HasExclusives() const;
  bool CountsUnderExclusives(const Engine::SceneObject* hit, bool hasExclusives) const;

  // One ray into the shared buffer; the number of hits.
  int CastWorld(glm::vec2 position, int layerMask) const;
  ResultEntry<IUI_TapHandler> SearchUiTapHandler(const std::vector<Engine::RaycastResult>& hits,
                                                 bool& isHit);
  ResultEntry<IUI_TapHandler> SearchTapHandler(glm::vec2 position, int layerMask, bool& isHit);
  // The ranked walk of one ray's hits (importance level, then distance):
  // with `all` null it stops at the first match and returns it, otherwise
  // it appends every match to `all`.
  ResultEntry<IV_EnvObject> WalkEnvObjects(glm::vec2 position,
                                           int layerMask,
                                           Predicate predicate,
                                           std::vector<ResultEntry<IV_EnvObject>>* all,
                                           bool& isHit);
  ResultEntry<IV_EnvObject> SearchEnvObject(glm::vec2 position,
                                            int layerMask,
                                            Predicate predicate,
                                            bool& isHit);
  void SearchEnvObjects(glm::vec2 position,
                        int layerMask,
                        Predicate predicate,
                        std::vector<ResultEntry<IV_EnvObject>>& out,
                        bool& isHit);
  ResultEntry<IV_EnvObject> SearchNotEditedObject(glm::vec2 position,
                                                  Predicate predicate,
                                                  bool& isHit);
  ResultEntry<IV_EnvObject> SearchEditedObject(glm::vec2 position, bool& isHit);
  ResultEntry<IV_EnvObject> SearchObjectForUse(glm::vec2 position, bool& isHit);

  void LoadProgressHud();
  void UpdateCameraSubscription();
  void SubscribeCameraHandlers();
  void UnsubscribeCameraHandlers();
  void UpdateUiControlState();
  void ClearCurrentProgress();
  IUI_SelectObjProgressHUD* ProgressHud() const;
  bool UpdateSelectingProgress();
  static bool IsEditMode();
  static bool IsEditMovementDisabled();
  static bool IsEditDisabled();
  static bool IsFollowFinger();
  static glm::vec2 ObjectViewportPosition(const Engine::SceneObject& object);

  bool isCameraControlEnabledSummary = false;
  bool isCameraControlEnabled = false;
  bool isSceneOverlayControlEnabled = false;
  bool isUiControlEnabled = true;
  bool isCameraMoveTransformActiveNow = false;
  bool isEnabled = false;
  std::vector<ResultEntry<IV_EnvObject>> envObjectsBuffer;
  CoreGame::WeakRef<Engine::SceneObject> ignoringObjectForGlobalTapEvent;
  CoreGame::WeakRef<Engine::SceneObject> longTapSelectingProgressObject;
  IUI_SelectObjProgressHUD* longTapSelectingProgress = nullptr;
  float longTapTime = 0.0f;
  CoreGame::WeakEventArgs0 globalTapEvent;

  // Gesture subscriptions (0: none).
  int tappedHandle = 0, pointersPressedHandle = 0, pointersReleasedHandle = 0;
  int longPressHandle = 0, pressHandle = 0, releaseHandle = 0;
  int transformStateHandle = 0, transformedHandle = 0, flickedHandle = 0;
};
