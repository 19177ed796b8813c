/*
 * Routes gesture events to the camera, the placed objects, the tap handlers and the environment
 * editor. Enable and Disable, driven by app-state events, own the tap and raw pointer
 * subscriptions, while the camera and scene overlay switches own the others and can flip
 * independently. Gesture handlers turn a viewport position into a target through ray searches that
 * share one hit buffer, so each search copies what it needs into a result entry before the next
 * cast. Alongside its target, a search reports whether it hit something that counts, which later
 * decides about the miss-click. Long press, press, release and transform meet in the editor
 * screen: the first opens it, the others move an object in it.
 */
#include "view/world/input/V_LobbyGameControl.h"

#include <cmath>
#include <exception>

#include "client_view_data/view_data_prefabs.pb.h"

#include "core/app/AppState.h"
#include "core/helpers/PhysicsUtils.h"
#include "core/logging/LogManager.h"
#include "core/view/CameraManager.h"
#include "engine/input/EventSystem.h"
#include "engine/input/GestureManager.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Clock.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/resources/ResourceManager.h"
#include "view/world/camera/CameraRig.h"
#include "view/world/environment/V_ConstantStorage.h"
// V_EnvManager.h keeps grid references, which need the grid complete.
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/input/ICS_GlobalGameState.h"
#include "view/world/input/MissclickExclusiveContainer.h"
#include "view/world/services/V_AudioEventStorage.h"
#include "view/world/services/V_AudioManager.h"
#include "view/world/ui/IUI_EnvironmentEditorScreen.h"
#include "view/world/ui/IUI_Manager.h"
#include "view/world/visual/V_VisualSystem.h"

namespace {

// Sets a switch; false when it already stood so (nothing to redo).
bool Switch(bool& flag, bool on) {
  // Callers redo their work only on a real change. Without this check a second enable would add a
  // second listener and overwrite the handle of the first, which could then no longer be removed.
  if (flag == on)
    return false;
  flag = on;
  return true;
}

// The routine is started and stopped under this one name, so both places must use the constant.
constexpr std::string_view cSelectingRoutine = "UpdateSelectingProgress";
constexpr std::string_view cLongTapStartSound = V_AudioEventStorage::cLongTapStart;
constexpr std::string_view cLongTapStopSound = V_AudioEventStorage::cLongTapStop;

bool IsEndState(Engine::GestureState state) {
  return state == Engine::GestureState::Ended || state == Engine::GestureState::Cancelled ||
         state == Engine::GestureState::Failed;
}

// Has the shape of a search predicate. It leaves handler and readiness untouched, so entries found
// through it carry a null handler and are not marked ready; they serve as objects to edit, not as
// tap targets.
bool CanMove(IV_EnvObject& object, IUI_TapHandler*& handler, bool& ready) {
  (void)handler, (void)ready;
  return object.CanMove();
}

// Silent when no audio manager is alive, so callers need no check of their own.
void PlaySound(std::string_view name) {
  if (V_AudioManager::IsAlive())
    V_AudioManager::Instance().PlayEvent(name, nullptr);
}

CoreGame::IUI_EnvironmentEditorScreen* EditorScreen() {
  CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance();
  return ui != nullptr ? ui->GetCurrentEnvironmentEditorScreen() : nullptr;
}

// Null both when no editor screen is current and when the current one is not ready yet; callers
// treat the two alike.
CoreGame::IUI_EnvironmentEditorScreen* ReadyEditorScreen() {
  CoreGame::IUI_EnvironmentEditorScreen* screen = EditorScreen();
  return screen != nullptr && screen->IsReady().Value() ? screen : nullptr;
}

// Without a UI manager the hand counts as closed.
bool IsHandOpen() {
  CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance();
  return ui != nullptr && ui->IsHandOpen();
}

// Zeroing the handle makes a second call do nothing and lets a later subscribe see the slot as
// free.
template <class T>
void Unsubscribe(Engine::GestureEvent<T>& event, int& handle) {
  if (handle != 0)
    event.RemoveListener(handle);
  handle = 0;
}

}  // namespace

V_LobbyGameControl::V_LobbyGameControl() {
  // A tap finds at most one entry per hit.
  envObjectsBuffer.reserve(CoreGame::PhysicsUtils::cRayCastBufferCapacity);
}

V_LobbyGameControl::~V_LobbyGameControl() = default;

// The scene's gesture references go to the visitor under their field names. A reference may stay
// empty: the code tests each one before use and goes without that gesture.
void V_LobbyGameControl::Describe(Engine::FieldVisitor& visitor) {
  SceneComponentSingleton::Describe(visitor);
  visitor.Field("transformGesture", transformGesture);
  visitor.Field("pressGesture", pressGesture);
  visitor.Field("longPressGesture", longPressGesture);
  visitor.Field("tapGesture", tapGesture);
  visitor.Field("releaseGesture", releaseGesture);
  visitor.Field("flickGesture", flickGesture);
}

// ---- lifetime

void V_LobbyGameControl::OnConstructed() {
  // The base class runs first, then the app-state hooks are added. From here on loading and desync
  // drive Enable and Disable, which can therefore run many times in the life of one router.
  SceneComponentSingleton::OnConstructed();
  CoreGame::AppState::StateStartLoadingEvent().AddListener(
      WeakCallbacks(), [this](CoreGame::AppState*) { Enable(); });
  CoreGame::AppState::StateEnterToDesyncEvent().AddListener(
      WeakCallbacks(), [this](CoreGame::AppState*, CoreGame::eDesyncStateReason) { Disable(); });
  // "UI_Overlay" controls are hit by the router's UI search, not by their
  // own UI handlers.
  if (Engine::EventSystem* events = Engine::EventSystem::Current())
    events->SetGestureLayerMask(events->GestureLayerMask() |
                                V_ConstantStorage::cUiOverlayLayerMask());
  // Made inside a loading (the level scene loads in one), whose start was
  // raised before the router existed.
  if (!CoreGame::AppState::IsStateLoaded())
    Enable();
}

// The movable camera's type decides, together with the camera switch, whether the camera handlers
// are subscribed. A change of type must therefore trigger the same check as a flip of the switch.
void V_LobbyGameControl::InitialPrepare() {
  SceneComponentSingleton::InitialPrepare();
  if (CameraRig::IsAlive())
    CameraRig::Instance()
        .GetMovableCameraController()
        .CameraMovableType()
        .ChangeEvent()
        .AddListener(
            WeakCallbacks(), [this](auto*) { UpdateCameraSubscription(); }, false);
  LoadProgressHud();
}

// Returns without loading when there is no accessor, no global prefabs or an empty path. The code
// that uses the HUD accepts its absence, so a long press still opens the editor.
void V_LobbyGameControl::LoadProgressHud() {
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  const auto* prefabs = accessor != nullptr ? accessor->PrefabsGlobal() : nullptr;
  if (prefabs == nullptr || prefabs->prefab_select_object_progress_hud().empty())
    return;
  // Stays null when no visual system is alive; the load is requested all the same.
  Engine::SceneObject* parent =
      V_VisualSystem::IsAlive() ? V_VisualSystem::Instance().VisualEffectsCanvas() : nullptr;
  try {
    CoreGameImpl::ResourceManager::Load<Engine::SceneObject>(
        prefabs->prefab_select_object_progress_hud(), WeakCallbacks(),
        CoreGame::Callback<Engine::SceneObject*>([this](Engine::SceneObject* hud) {
          if (hud != nullptr)
            MountProgressHud(*hud);
        }),
        parent);
  } catch (const std::exception& e) {
    // The long press works without its progress bar.
    CoreGame::LogManager::GetLogger("V_LobbyGameControl")
        ->Error("The selection progress HUD could not be loaded.", e);
  }
}

// Undoes OnConstructed in reverse: subscriptions go first, then the overlay layer leaves the
// gesture mask. With a mask of binary 0110 and an overlay bit of 0100, the result is 0010; the
// other layers keep their bits.
void V_LobbyGameControl::ClearBeforeDespawn() {
  Disable();
  if (Engine::EventSystem* events = Engine::EventSystem::Current())
    events->SetGestureLayerMask(events->GestureLayerMask() &
                                ~V_ConstantStorage::cUiOverlayLayerMask());
  SceneComponentSingleton::ClearBeforeDespawn();
}

// May be called again while already enabled, since each start of loading calls it. The tests for a
// zero handle keep a repeated call from subscribing twice, and also let it fill in a subscription
// that an earlier call could not make.
void V_LobbyGameControl::Enable() {
  if (Engine::TapGesture* tap = tapGesture.Get(); tap != nullptr && tappedHandle == 0)
    tappedHandle = tap->Tapped().AddListener([this](Engine::TapGesture& g) { OnTapped(g); });
  if (Engine::GestureManager* manager = Engine::GestureManager::Current()) {
    if (pointersPressedHandle == 0)
      pointersPressedHandle = manager->PointersPressed().AddListener(
          [this](const std::vector<Engine::PointerState>& p) { OnPointersPressed(p); });
    if (pointersReleasedHandle == 0)
      pointersReleasedHandle = manager->PointersReleased().AddListener(
          [this](const std::vector<Engine::PointerState>& p) { OnPointersReleased(p); });
    manager->SetInputEnabled(true);
  }
  isEnabled = true;
  // Comes last, after input is on and the tap and pointer listeners are in place, so that the
  // switches the global state pushes act on a router that already receives input.
  if (CoreGame::ICS_GlobalGameState* state = CoreGame::ICS_GlobalGameState::Instance())
    state->RefreshControlState();
}

// Clears the three switches before the tap and pointer subscriptions. Each part tests its own flag
// or handle, so calling it while already disabled is harmless.
void V_LobbyGameControl::Disable() {
  if (isCameraControlEnabled) {
    isCameraControlEnabled = false;
    // Clearing the camera switch does not by itself remove the handlers: they stay subscribed
    // while the movable camera follows the finger.
    UpdateCameraSubscription();
  }
  DisableSceneOverlayControl();
  if (isUiControlEnabled) {
    isUiControlEnabled = false;
    UpdateUiControlState();
  }
  if (Engine::TapGesture* tap = tapGesture.Get())
    Unsubscribe(tap->Tapped(), tappedHandle);
  // Also covers a gesture reference that is already empty, where the call above was skipped. A
  // leftover handle would make Enable believe it is still subscribed.
  tappedHandle = 0;
  if (Engine::GestureManager* manager = Engine::GestureManager::Current()) {
    Unsubscribe(manager->PointersPressed(), pointersPressedHandle);
    Unsubscribe(manager->PointersReleased(), pointersReleasedHandle);
    manager->SetInputEnabled(false);
  }
  // Same reason as for the tap handle: without a gesture manager the handles are still non-zero
  // here.
  pointersPressedHandle = pointersReleasedHandle = 0;
  isEnabled = false;
}

// ---- switches

void V_LobbyGameControl::EnableCameraControl() {
  if (Switch(isCameraControlEnabled, true))
    UpdateCameraSubscription();
}

void V_LobbyGameControl::DisableCameraControl() {
  if (Switch(isCameraControlEnabled, false))
    UpdateCameraSubscription();
}

// Subscribes the three gestures that act on the scene only. The tap listener is not among them; it
// belongs to Enable, and RouteTap tests this switch itself.
void V_LobbyGameControl::EnableSceneOverlayControl() {
  if (!Switch(isSceneOverlayControlEnabled, true))
    return;
  if (Engine::LongPressGesture* g = longPressGesture.Get())
    longPressHandle =
        g->StateChanged().AddListener([this](Engine::Gesture& x) { OnLongPressStateChanged(x); });
  if (Engine::PressGesture* g = pressGesture.Get())
    pressHandle = g->Pressed().AddListener([this](Engine::PressGesture& x) { OnPressed(x); });
  if (Engine::ReleaseGesture* g = releaseGesture.Get())
    releaseHandle = g->Released().AddListener([this](Engine::ReleaseGesture& x) { OnReleased(x); });
}

void V_LobbyGameControl::DisableSceneOverlayControl() {
  if (!Switch(isSceneOverlayControlEnabled, false))
    return;
  if (Engine::LongPressGesture* g = longPressGesture.Get()) {
    Unsubscribe(g->StateChanged(), longPressHandle);
    g->Cancel();
  }
  // The tap in progress is dropped but its listener stays. Later taps still reach RouteTap, which
  // with this switch off raises the global tap event and, under exclusives, the miss-click.
  if (Engine::TapGesture* g = tapGesture.Get())
    g->Cancel();
  if (Engine::PressGesture* g = pressGesture.Get()) {
    Unsubscribe(g->Pressed(), pressHandle);
    g->Cancel();
  }
  if (Engine::ReleaseGesture* g = releaseGesture.Get()) {
    Unsubscribe(g->Released(), releaseHandle);
    g->Cancel();
  }
  // Resets the handles of gestures that were empty above, so the next enable starts from zero.
  longPressHandle = pressHandle = releaseHandle = 0;
}

void V_LobbyGameControl::EnableUiControl() {
  if (Switch(isUiControlEnabled, true))
    UpdateUiControlState();
}

void V_LobbyGameControl::DisableUiControl() {
  if (Switch(isUiControlEnabled, false))
    UpdateUiControlState();
}

// Pushes the flag to the UI's canvas group. With no UI manager or no group, just the flag has
// changed.
void V_LobbyGameControl::UpdateUiControlState() {
  CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance();
  if (ui == nullptr)
    return;
  if (Engine::CanvasGroup* group = ui->UICanvasGroup())
    group->SetInteractable(isUiControlEnabled);
}

bool V_LobbyGameControl::IsFollowFinger() {
  return CameraRig::IsAlive() &&
         CameraRig::Instance().GetMovableCameraController().CameraMovableType().Value() ==
             CameraGoesBehaviourType::FollowFinger;
}

// Two conditions feed one subscription: the switch or a camera that follows the finger. For
// example, with the switch off and the type changed to FollowFinger the handlers are added; once
// the type changes again they are removed. Call it after either input changes.
void V_LobbyGameControl::UpdateCameraSubscription() {
  if (isCameraControlEnabled || IsFollowFinger())
    SubscribeCameraHandlers();
  else
    UnsubscribeCameraHandlers();
}

// The summary flag records the actual subscription, apart from the requested switch, so repeated
// calls from UpdateCameraSubscription add nothing.
void V_LobbyGameControl::SubscribeCameraHandlers() {
  if (!Switch(isCameraControlEnabledSummary, true))
    return;
  if (Engine::TransformGesture* g = transformGesture.Get()) {
    transformStateHandle =
        g->StateChanged().AddListener([this](Engine::Gesture& x) { OnTransformStateChanged(x); });
    transformedHandle =
        g->Transformed().AddListener([this](Engine::TransformGesture& x) { OnTransformed(x); });
  }
  if (Engine::FlickGesture* g = flickGesture.Get())
    flickedHandle = g->Flicked().AddListener([this](Engine::FlickGesture& x) { OnFlicked(x); });
}

void V_LobbyGameControl::UnsubscribeCameraHandlers() {
  if (!Switch(isCameraControlEnabledSummary, false))
    return;
  if (Engine::TransformGesture* g = transformGesture.Get()) {
    Unsubscribe(g->StateChanged(), transformStateHandle);
    Unsubscribe(g->Transformed(), transformedHandle);
    g->Cancel();
  }
  if (Engine::FlickGesture* g = flickGesture.Get()) {
    Unsubscribe(g->Flicked(), flickedHandle);
    g->Cancel();
  }
  transformStateHandle = transformedHandle = flickedHandle = 0;
  // With the transform handlers gone no further step can feed the rotate and scale controller, so
  // it is stopped here.
  if (CameraRig::IsAlive())
    CameraRig::Instance().GetRotatableAndScalableCameraController().Stop();
}

// ---- global tap event

void V_LobbyGameControl::SetIgnoringObjectForGlobalTapEvent(Engine::SceneObject* object) {
  ignoringObjectForGlobalTapEvent = CoreGame::WeakRef<Engine::SceneObject>(object);
}

// A null target is never skipped, so an empty tap or a transform step always raises the event.
void V_LobbyGameControl::InvokeGlobalTapEvent(Engine::SceneObject* target) {
  Engine::SceneObject* ignoring = ignoringObjectForGlobalTapEvent.Target();
  if (target != nullptr && ignoring != nullptr &&
      (target == ignoring || target->IsChildOf(*ignoring)))
    return;
  // Cleared before the event is raised, so that a listener may set a new ignoring object during
  // the event without losing it on return.
  ignoringObjectForGlobalTapEvent.Reset();
  globalTapEvent.Invoke();
}

// ---- searches

bool V_LobbyGameControl::IsTappable(IUI_TapHandler& handler, bool& ready) {
  // A handler that is not ready is still a target when someone listens to its external click
  // event. FireTap then skips OnTap and raises just the external event.
  ready = handler.IsReadyToTap();
  return ready || !handler.ExternSubscribeOnClickEvent().IsEmpty();
}

// The global tap event goes out before the handler acts. OnTap depends on the readiness stored by
// the search, while the external click event depends on having listeners now; a ready handler with
// listeners gets both, in that order.
void V_LobbyGameControl::FireTap(V_LobbyGameControl& self, const IResultEntry& entry) {
  self.InvokeGlobalTapEvent(entry.TargetObject());
  IUI_TapHandler* handler = entry.TargetTapHandler();
  if (handler == nullptr)
    return;
  if (entry.IsTargetReady())
    handler->OnTap();
  if (!handler->ExternSubscribeOnClickEvent().IsEmpty()) {
    handler->RaiseExternSubscribeOnClickEvent();
    handler->PlayTapEffects();
  }
}

// The destroyed test must stay first: it keeps Instance() from being called during teardown, after
// the container is gone.
bool V_LobbyGameControl::HasExclusives() const {
  return !MissclickExclusiveContainer::WasDestroyed() &&
         MissclickExclusiveContainer::Instance().HasExclusives();
}

bool V_LobbyGameControl::CountsUnderExclusives(const Engine::SceneObject* hit,
                                               bool hasExclusives) const {
  // Pass the result of HasExclusives as the flag. When it is false the container is not touched,
  // which matters because this line does not test for its destruction.
  return !hasExclusives || MissclickExclusiveContainer::Instance().IsExclusive(hit);
}

// Takes a viewport position, not pixels. The buffer is shared, so the next cast overwrites these
// hits: finish walking them, or copy what you need, before searching again.
int V_LobbyGameControl::CastWorld(glm::vec2 position, int layerMask) const {
  CoreGame::FastNonAllocRayCastBuffer& buffer = CoreGame::PhysicsUtils::NonAllocRayCastBuffer();
  const Engine::Ray ray =
      CoreGame::CameraManager::Instance().MainCamera().ViewportPointToRay(position);
  const int count =
      Engine::Physics::RaycastNonAlloc(ray, buffer.CastResultBuffer(), cRayLength, layerMask);
  // Must follow the cast, since it readies the buffer for popping exactly this number of hits.
  buffer.PrepareToIteration(count);
  return count;
}

V_LobbyGameControl::ResultEntry<IUI_TapHandler> V_LobbyGameControl::SearchUiTapHandler(
    const std::vector<Engine::RaycastResult>& hits,
    bool& isHit) {
  // Reset here, so callers that combine two searches need a separate flag for each and must merge
  // them.
  isHit = false;
  const bool hasExclusives = HasExclusives();
  const int overlayLayer = V_ConstantStorage::cUiOverlayLayerId();
  for (const Engine::RaycastResult& hit : hits) {
    Engine::SceneObject* object = hit.gameObject;
    // Hits of this frame's release; a graphic destroyed in the frame is
    // still in them.
    if (object == nullptr || !object->IsAlive() || object->Layer() != overlayLayer)
      continue;
    if (!CountsUnderExclusives(object, hasExclusives))
      continue;
    // Set before a handler is looked for. A counted graphic without a usable handler does not end
    // the search, yet it still prevents the miss-click.
    isHit = true;
    // The handler may sit on an ancestor, while the entry keeps the graphic that was hit as its
    // object. The distance of zero has no meaning for UI hits and is not compared with world
    // distances.
    IUI_TapHandler* handler = object->GetComponentInParent<IUI_TapHandler>();
    bool ready = false;
    if (handler != nullptr && IsTappable(*handler, ready))
      return {handler, 0.0f, object, handler, ready};
  }
  return {};
}

// World counterpart of the UI search: the nearest hit with a tappable handler wins, and nearer
// hits without one are passed over. With hits at 4 (no handler) and 7 (tappable), the entry at 7
// is returned.
V_LobbyGameControl::ResultEntry<IUI_TapHandler>
V_LobbyGameControl::SearchTapHandler(glm::vec2 position, int layerMask, bool& isHit) {
  isHit = false;
  const bool hasExclusives = HasExclusives();
  CoreGame::FastNonAllocRayCastBuffer& buffer = CoreGame::PhysicsUtils::NonAllocRayCastBuffer();
  const int count = CastWorld(position, layerMask);
  for (int i = 0; i < count; ++i) {
    // Pops one hit per pass, even for a hit that is then skipped; the loop relies on this to reach
    // all of them within count passes.
    const Engine::RaycastHit& hit = CoreGame::PhysicsUtils::PopNearestRaycastHit(count, buffer);
    Engine::SceneObject* object = &hit.collider->GetSceneObject();
    if (!CountsUnderExclusives(object, hasExclusives))
      continue;
    isHit = true;
    IUI_TapHandler* handler = object->GetComponentInParent<IUI_TapHandler>();
    bool ready = false;
    if (handler != nullptr && IsTappable(*handler, ready))
      return {handler, hit.distance, object, handler, ready};
  }
  return {};
}

// The importance level is the outer loop, so it outranks distance: with a Last object at 5 and a
// First object at 9, the one at 9 comes first. An object whose level is neither of the two is
// never matched.
V_LobbyGameControl::ResultEntry<IV_EnvObject> V_LobbyGameControl::WalkEnvObjects(
    glm::vec2 position,
    int layerMask,
    Predicate predicate,
    std::vector<ResultEntry<IV_EnvObject>>* all,
    bool& isHit) {
  isHit = false;
  const bool hasExclusives = HasExclusives();
  CoreGame::FastNonAllocRayCastBuffer& buffer = CoreGame::PhysicsUtils::NonAllocRayCastBuffer();
  const int count = CastWorld(position, layerMask);
  for (eImportanceLevel level : {eImportanceLevel::First, eImportanceLevel::Last}) {
    // Popping uses up the hits, so the buffer is made ready again for each level; without this the
    // second level would not get a fresh walk over the same ray's hits.
    buffer.PrepareToIteration(count);
    for (int i = 0; i < count; ++i) {
      const Engine::RaycastHit& hit = CoreGame::PhysicsUtils::PopNearestRaycastHit(count, buffer);
      Engine::SceneObject* object = &hit.collider->GetSceneObject();
      if (!CountsUnderExclusives(object, hasExclusives))
        continue;
      // Counts hits that belong to no placed object or fail the predicate too: the flag tells that
      // something was in the way, not that a target was found.
      isHit = true;
      IV_EnvObject* target = object->GetComponentInParent<IV_EnvObject>();
      if (target == nullptr || target->ImportanceLevel() != level)
        continue;
      IUI_TapHandler* handler = nullptr;
      bool ready = false;
      if (predicate != nullptr && !predicate(*target, handler, ready))
        continue;
      if (all == nullptr)
        return {target, hit.distance, object, handler, ready};
      // An object with several colliders on the ray is appended once per hit. In this mode the
      // function's own return value stays empty and the list is the result.
      all->emplace_back(target, hit.distance, object, handler, ready);
    }
  }
  return {};
}

// Appends to the list without clearing it; the caller empties it beforehand.
void V_LobbyGameControl::SearchEnvObjects(glm::vec2 position,
                                          int layerMask,
                                          Predicate predicate,
                                          std::vector<ResultEntry<IV_EnvObject>>& out,
                                          bool& isHit) {
  WalkEnvObjects(position, layerMask, predicate, &out, isHit);
}

V_LobbyGameControl::ResultEntry<IV_EnvObject> V_LobbyGameControl::SearchEnvObject(
    glm::vec2 position,
    int layerMask,
    Predicate predicate,
    bool& isHit) {
  return WalkEnvObjects(position, layerMask, predicate, nullptr, isHit);
}

// The low-priority layer is asked only when the main layer gives no match, so a low-priority
// object loses even when it is nearer. A hit on either layer sets the flag.
V_LobbyGameControl::ResultEntry<IV_EnvObject>
V_LobbyGameControl::SearchNotEditedObject(glm::vec2 position, Predicate predicate, bool& isHit) {
  ResultEntry<IV_EnvObject> found =
      SearchEnvObject(position, V_ConstantStorage::cEnvObjectLayerMask(), predicate, isHit);
  if (found)
    return found;
  bool lowHit = false;
  found = SearchEnvObject(position, V_ConstantStorage::cEnvObjectLowPriorityLayerMask(), predicate,
                          lowHit);
  isHit = isHit || lowHit;
  return found;
}

// Passes no predicate, so the first object in rank order on the edit layer is taken.
V_LobbyGameControl::ResultEntry<IV_EnvObject> V_LobbyGameControl::SearchEditedObject(
    glm::vec2 position,
    bool& isHit) {
  return SearchEnvObject(position, V_ConstantStorage::cEditObjectLayerMask(), nullptr, isHit);
}

V_LobbyGameControl::ResultEntry<IV_EnvObject> V_LobbyGameControl::SearchObjectForUse(
    glm::vec2 position,
    bool& isHit) {
  // Placed objects name the tap handler they are.
  const Predicate tappable = [](IV_EnvObject& object, IUI_TapHandler*& handler, bool& ready) {
    handler = object.TapHandler();
    return handler != nullptr && IsTappable(*handler, ready);
  };
  // The member buffer keeps its capacity between taps and must be emptied first, because the
  // search appends.
  envObjectsBuffer.clear();
  SearchEnvObjects(position, V_ConstantStorage::cEnvObjectLayerMask(), tappable, envObjectsBuffer,
                   isHit);
  // Falls back when the main layer has no tappable object, even if it was hit; that earlier hit is
  // kept in the merged flag.
  if (envObjectsBuffer.empty()) {
    bool lowHit = false;
    SearchEnvObjects(position, V_ConstantStorage::cEnvObjectLowPriorityLayerMask(), tappable,
                     envObjectsBuffer, lowHit);
    isHit = isHit || lowHit;
  }
  ResultEntry<IV_EnvObject> best;
  int32_t bestPriority = -1;
  for (const ResultEntry<IV_EnvObject>& entry : envObjectsBuffer) {
    const int32_t priority = entry.Target->GetTapPriority();
    // The strict comparison keeps the earlier entry on a tie, and the list is already ordered by
    // importance and distance. With priorities 0, 5, 5 the second entry wins; with -1 alone there
    // is no winner, as the start value is -1.
    if (priority > bestPriority) {
      bestPriority = priority;
      best = entry;
    }
  }
  // Leaves no raw object pointers behind after the tap.
  envObjectsBuffer.clear();
  return best;
}

// ---- taps

bool V_LobbyGameControl::IsEditMode() {
  return V_EnvManager::IsAlive() && V_EnvManager::Instance().IsEditModeEnabled().Value();
}

// No global state means no restriction; IsEditDisabled follows the same rule.
bool V_LobbyGameControl::IsEditMovementDisabled() {
  const CoreGame::ICS_GlobalGameState* state = CoreGame::ICS_GlobalGameState::Instance();
  return state != nullptr && state->IsEditEnvObjectsMovementDisabled();
}

bool V_LobbyGameControl::IsEditDisabled() {
  const CoreGame::ICS_GlobalGameState* state = CoreGame::ICS_GlobalGameState::Instance();
  return state != nullptr && state->IsEditEnvObjectsDisabled();
}

// Takes the graphics of the first press point's pointer. With no event system or no press point
// the shared empty list is used, so the UI search finds nothing and the tap goes on to the world.
void V_LobbyGameControl::OnTapped(Engine::TapGesture& gesture) {
  static const std::vector<Engine::RaycastResult> none;
  const Engine::EventSystem* events = Engine::EventSystem::Current();
  const auto& pressed = gesture.PressPoints();
  RouteTap(gesture.NormalizedScreenPosition(),
           events != nullptr && !pressed.empty()
               ? events->PointerRaycasts(pressed.front().pointerId)
               : none);
}

void V_LobbyGameControl::RouteTap(glm::vec2 position,
                                  const std::vector<Engine::RaycastResult>& uiHits) {
  if (!isSceneOverlayControlEnabled) {
    InvokeGlobalTapEvent(nullptr);
    if (HasExclusives())
      MissclickExclusiveContainer::Instance().InvokeMissclick();
    return;
  }
  bool isHit = false;
  // Edit routing applies only while movement is allowed. If movement is disabled, or the editor
  // screen is missing or not ready, the tap falls through to the normal order below.
  if (IsEditMode() && !IsEditMovementDisabled()) {
    ResultEntry<IUI_TapHandler> overlay =
        SearchTapHandler(position, V_ConstantStorage::cUiOverlayLayerMask(), isHit);
    if (overlay) {
      FireTap(*this, overlay);
      return;
    }
    if (CoreGame::IUI_EnvironmentEditorScreen* screen = ReadyEditorScreen()) {
      // Ends the tap whatever the editor makes of it, so in this mode a tap does not reach
      // characters or objects.
      screen->TrySingleMove(position);
      return;
    }
  }
  bool uiHit = false;
  ResultEntry<IUI_TapHandler> ui = SearchUiTapHandler(uiHits, uiHit);
  if (ui) {
    FireTap(*this, ui);
    return;
  }
  bool characterHit = false, objectHit = false;
  ResultEntry<IUI_TapHandler> character =
      SearchTapHandler(position, V_ConstantStorage::cUnitsInteractionLayerMask(), characterHit);
  ResultEntry<IV_EnvObject> object = SearchObjectForUse(position, objectHit);
  // Both distances come from rays through the same viewport position, so they can be compared. An
  // appliance at 12 beats a character at 15; at equal distance, or with an object that is no
  // appliance, the character wins.
  if (character && object) {
    if (object.Target->IsAppliance() && object.Distance < character.Distance)
      FireTap(*this, object);
    else
      FireTap(*this, character);
    return;
  }
  if (character) {
    FireTap(*this, character);
    return;
  }
  if (object) {
    FireTap(*this, object);
    return;
  }
  // This flag stays out of the miss-click test below, unlike the three before it.
  bool sceneHit = false;
  ResultEntry<IUI_TapHandler> scene =
      SearchTapHandler(position, V_ConstantStorage::cUiOverlayLayerMask(), sceneHit);
  if (scene) {
    FireTap(*this, scene);
    return;
  }
  InvokeGlobalTapEvent(nullptr);
  // A counted hit without a usable handler still sets its flag, so tapping such a spot raises the
  // global tap event above but no miss-click.
  if (HasExclusives() && !uiHit && !characterHit && !objectHit)
    MissclickExclusiveContainer::Instance().InvokeMissclick();
}

// ---- long press, press and release

glm::vec2 V_LobbyGameControl::ObjectViewportPosition(const Engine::SceneObject& object) {
  const glm::vec3 viewport = CoreGame::CameraManager::Instance().MainCamera().WorldToViewportPoint(
      object.GetTransform().Position());
  return {viewport.x, viewport.y};
}

// Replaces an earlier HUD. The component pointer is raw and lives only as long as the object,
// hence the weak reference stored beside it; a HUD without the component leaves the pointer null.
void V_LobbyGameControl::MountProgressHud(Engine::SceneObject& hud) {
  longTapSelectingProgressObject = CoreGame::WeakRef<Engine::SceneObject>(&hud);
  longTapSelectingProgress = hud.GetComponent<IUI_SelectObjProgressHUD>();
  if (longTapSelectingProgress != nullptr)
    longTapSelectingProgress->Hide();
}

// Read the component through here and not from the field: the weak reference tells whether the raw
// pointer may still be used.
IUI_SelectObjProgressHUD* V_LobbyGameControl::ProgressHud() const {
  return longTapSelectingProgressObject.IsAlive() ? longTapSelectingProgress : nullptr;
}

void V_LobbyGameControl::ClearCurrentProgress() {
  IUI_SelectObjProgressHUD* hud = ProgressHud();
  // A hidden HUD means no press is being shown, so no stop sound is played for a press that never
  // showed progress.
  if (hud == nullptr || !hud->IsShown())
    return;
  hud->Hide();
  PlaySound(cLongTapStopSound);
  StopRoutine(cSelectingRoutine);
}

// One step per frame. It returns true to keep the routine going, even without a HUD; the routine
// is ended by name in ClearCurrentProgress.
bool V_LobbyGameControl::UpdateSelectingProgress() {
  IUI_SelectObjProgressHUD* hud = ProgressHud();
  Engine::LongPressGesture* gesture = longPressGesture.Get();
  if (hud == nullptr || gesture == nullptr)
    return true;
  longTapTime += Engine::Time::DeltaTime();
  // The bar fills at nine tenths of the press time, shortly before the gesture fires. With a press
  // time of 0.5 s, full is 0.45: after 0.225 s the bar stands at 0.5, and it holds 1 from 0.45 s
  // on. A press time of zero shows a full bar instead of dividing by zero.
  const float full = 0.9f * gesture->TimeToPress();
  const float progress = full > 0.0f ? longTapTime / full : 1.0f;
  hud->SetProgress(std::clamp(progress, 0.0f, 1.0f));
  return true;
}

// Possible starts the progress display, Ended opens the editor, and each of the end states clears
// the display.
void V_LobbyGameControl::OnLongPressStateChanged(Engine::Gesture& gesture) {
  if (HasExclusives() || IsEditDisabled())
    return;
  const Engine::GestureState state = gesture.State();
  bool isHit = false;
  if (state == Engine::GestureState::Possible) {
    InvokeGlobalTapEvent(nullptr);
    // The HUD is placed in pixels, whereas the searches use the normalized position; the two must
    // not be swapped.
    const glm::vec2 pixel = gesture.NumPointers() > 0 ? gesture.ActivePointers().front().position
                                                      : gesture.ScreenPosition();
    const ResultEntry<IV_EnvObject> found =
        SearchNotEditedObject(gesture.NormalizedScreenPosition(), CanMove, isHit);
    // Needs a movable object under the finger, a closed hand and no edit mode yet. Otherwise the
    // gesture is cancelled, so it cannot run on to its end.
    if (!IsHandOpen() && !IsEditMode() && found) {
      // Must precede Show: it stops the routine of an earlier press under the same name, and it
      // acts only while the HUD is shown.
      ClearCurrentProgress();
      PlaySound(cLongTapStartSound);
      if (IUI_SelectObjProgressHUD* hud = ProgressHud()) {
        hud->Show();
        hud->Init(pixel);
      }
      longTapTime = 0.0f;
      // The first step waits for the end of the current frame.
      StartRoutine(
          [this, first = true]() mutable {
            if (first) {
              first = false;
              return true;
            }
            return UpdateSelectingProgress();
          },
          Engine::RoutinePhase::EndOfFrame, std::string(cSelectingRoutine));
    } else {
      gesture.Cancel();
    }
    return;
  }
  if (!IsEndState(state))
    return;
  if (state == Engine::GestureState::Ended && !IsHandOpen()) {
    const glm::vec2 position = gesture.NormalizedScreenPosition();
    // Searched anew, so the object under the finger at the end of the press is the one edited,
    // even if it differs from the one at the start.
    const ResultEntry<IV_EnvObject> found = SearchNotEditedObject(position, CanMove, isHit);
    auto* view = found ? dynamic_cast<V_EnvObject*>(found.Target) : nullptr;
    CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance();
    if (view != nullptr && ui != nullptr) {
      // The callback receives the screen and may run after the object is gone, so it holds the
      // object weakly and mounts nothing in that case. Both positions are captured by value as
      // they were at the end of the press.
      CoreGame::WeakRef<V_EnvObject> target(view);
      const glm::vec2 objectPosition = ObjectViewportPosition(view->GetSceneObject());
      ui->ShowEnvironmentEditorScreen(
          [target, objectPosition, position](CoreGame::IUI_EnvironmentEditorScreen& screen) {
            if (V_EnvObject* object = target.Target())
              screen.MountData(*object, objectPosition.x, objectPosition.y, position.x, position.y);
          });
    }
  }
  ClearCurrentProgress();
}

void V_LobbyGameControl::OnPressed(Engine::PressGesture& gesture) {
  if (!IsEditMode())
    return;
  const glm::vec2 position = gesture.NormalizedScreenPosition();
  bool isHit = false;
  const ResultEntry<IV_EnvObject> found = SearchEditedObject(position, isHit);
  // Asks for the screen only when an edited object was found. If the screen is not ready, the hit
  // flag is still set, so the press does not count as a miss-click.
  CoreGame::IUI_EnvironmentEditorScreen* screen = found ? ReadyEditorScreen() : nullptr;
  if (screen != nullptr) {
    screen->StartMove(ObjectViewportPosition(*found.TargetObject()), position);
    return;
  }
  if (HasExclusives() && !isHit)
    MissclickExclusiveContainer::Instance().InvokeMissclick();
}

void V_LobbyGameControl::OnReleased(Engine::ReleaseGesture& gesture) {
  (void)gesture;
  if (!IsEditMode())
    return;
  // Does not ask whether the screen is ready, unlike the press: a release has to end a move
  // regardless.
  if (CoreGame::IUI_EnvironmentEditorScreen* screen = EditorScreen())
    screen->StopMove();
}

// ---- camera

void V_LobbyGameControl::OnTransformed(Engine::TransformGesture& gesture) {
  InvokeGlobalTapEvent(nullptr);
  // Under exclusives the camera must not move: the gesture is cancelled and the drag counts as a
  // miss-click.
  if (HasExclusives()) {
    gesture.Cancel();
    MissclickExclusiveContainer::Instance().InvokeMissclick();
    return;
  }
  // Weighs scale against rotation so that the stronger one dominates. With a scale of 1.1 and a
  // rotation of 10, the parts are 0.1 / 0.3668 = 0.273 and 10 / 20 = 0.5, which normalize to 0.479
  // and 0.878. The camera then gets a scale of -0.048 and a rotation of -8.78. A pure scale or
  // rotation has weight 1 and passes in full.
  const float s = gesture.DeltaScale() - 1.0f;
  const float r = gesture.DeltaRotation();
  glm::vec2 weight(std::fabs(s / cScaleRotateFactor.x), std::fabs(r / cScaleRotateFactor.y));
  const float length = glm::length(weight);
  // Guards the division when neither scale nor rotation changed.
  weight = length < 0.00001f ? glm::vec2(0.0f) : weight / length;
  const bool movementDisabled = IsEditMovementDisabled();
  if (!movementDisabled && CameraRig::IsAlive()) {
    RotatableAndScalableCameraController& zoom =
        CameraRig::Instance().GetRotatableAndScalableCameraController();
    zoom.AddScale(-(s * weight.x));
    zoom.AddRotate(-(r * weight.y));
  }
  const bool editMode = IsEditMode();
  if (editMode && movementDisabled && IsFollowFinger())
    return;
  // Panning and object movement take one finger; with two, just the scale and rotation above
  // apply.
  if (gesture.NumPointers() != 1)
    return;
  if (CameraRig::IsAlive()) {
    MovableCameraController& movable = CameraRig::Instance().GetMovableCameraController();
    // The first one-finger step begins a touch and later ones continue it. The flag drops when the
    // gesture ends or a second finger lands, so after a pinch the remaining finger begins a new
    // touch at its own position instead of continuing from the old one.
    if (isCameraMoveTransformActiveNow) {
      movable.TouchMoveHandler(gesture.NormalizedScreenPosition());
    } else {
      movable.TouchBeganHandler(gesture.NormalizedScreenPosition());
      isCameraMoveTransformActiveNow = true;
    }
  }
  if (!editMode)
    return;
  // The same finger step also goes to the editor, after the camera has handled it, provided the
  // screen currently takes movement updates.
  if (CoreGame::IUI_EnvironmentEditorScreen* screen = ReadyEditorScreen())
    if (screen->IsMovementUpdateEnabled())
      screen->UpdateInput(gesture.NormalizedScreenPosition());
}

void V_LobbyGameControl::OnTransformStateChanged(Engine::Gesture& gesture) {
  if (IsEndState(gesture.State()))
    isCameraMoveTransformActiveNow = false;
}

void V_LobbyGameControl::OnFlicked(Engine::FlickGesture& gesture) {
  if (CameraRig::IsAlive())
    CameraRig::Instance().GetMovableCameraController().FlickedGestureHandler(
        gesture.ScreenFlickTime());
}

void V_LobbyGameControl::OnPointersPressed(const std::vector<Engine::PointerState>& pointers) {
  (void)pointers;
  Engine::GestureManager* manager = Engine::GestureManager::Current();
  // Uses the manager's total, because the list passed in is not what tells how many fingers are
  // down. From the second finger on, the one-finger gestures are cancelled, while transform and
  // flick go on.
  if (manager == nullptr || manager->PressedCount() < 2)
    return;
  if (Engine::LongPressGesture* g = longPressGesture.Get())
    g->Cancel();
  if (Engine::TapGesture* g = tapGesture.Get())
    g->Cancel();
  if (Engine::PressGesture* g = pressGesture.Get())
    g->Cancel();
  if (Engine::ReleaseGesture* g = releaseGesture.Get())
    g->Cancel();
  isCameraMoveTransformActiveNow = false;
}

void V_LobbyGameControl::OnPointersReleased(const std::vector<Engine::PointerState>& pointers) {
  (void)pointers;
  Engine::GestureManager* manager = Engine::GestureManager::Current();
  // With at most one finger left there is no pair to scale or rotate with, so that controller is
  // stopped.
  if (manager != nullptr && manager->PressedCount() <= 1 && CameraRig::IsAlive())
    CameraRig::Instance().GetRotatableAndScalableCameraController().Stop();
}
