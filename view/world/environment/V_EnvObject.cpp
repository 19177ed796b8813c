/*
 * Drives the scene view of one placed object: its footprint, its place and rotation, its tap
 * colliders, its open HUD and its animations. OnConstructed finds the animation controller and
 * adds the enlarged colliders, InitStatic takes the configured sizes, and MountData then ties the
 * view to a model and subscribes to its changes. Later changes arrive as model events, as moves
 * through ChangePosition or as switches of edit mode. The model, the parent grid and the HUD are
 * held weakly, so code that uses the model or the HUD has to expect null. Moves and the hiding of
 * interaction points also reach objects standing on this object's own grids.
 */
#include "view/world/environment/V_EnvObject.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "client_view_data/view_data_env_objects.pb.h"
#include "client_view_data/view_data_prefabs.pb.h"
#include "config_game/config_events_types.pb.h"

#include "core/Exceptions.h"
#include "core/helpers/TransformExtension.h"
#include "core/logging/LogManager.h"
#include "core/view/CameraManager.h"
#include "core/view/UiUtils.h"
#include "engine/assets/Instantiate.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvObject.h"
#include "model/state/environment/BM_Environments.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/resources/ResourceManager.h"
#include "shell/styles/SD_EnvObject.h"
#include "simulation/ai/BM_InteractionObject.h"
#include "simulation/motion/IV_VisualSystem.h"
#include "view/world/environment/IV_VisualController.h"
#include "view/world/environment/V_ConstantStorage.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObjectState.h"
#include "view/world/ui/IUI_EnvObjOpenHUD.h"

V_EnvObject::V_EnvObject() = default;

// The body runs before any member is destroyed, so the life token ends while the members are still
// intact.
V_EnvObject::~V_EnvObject() {
  KillLifeToken();
}

void V_EnvObject::Describe(Engine::FieldVisitor& v) {
  V_EnvBaseEntity::Describe(v);
  v.Field("hudOffset", hudOffset);
  v.Field("interactionCollidersContainer", interactionCollidersContainer);
  v.Field("grids", grids);
}

std::string V_EnvObject::EnvObjectTag(const std::string& typeId) {
  return "EnvObject_" + typeId;
}

void V_EnvObject::OnConstructed() {
  V_EnvBaseEntity::OnConstructed();
  // Without a child of this name the view simply has no visual controller, which is why later uses
  // of the controller test it for null.
  childContentTransform =
      CoreGame::TransformExtension::FindRecursive(GetTransform(), cContentChildName);
  if (childContentTransform != nullptr)
    visualController = IV_VisualController::FindOrAdd(childContentTransform->GetSceneObject());
  ListenToVisualController();
  MakeLowPriorityColliders();
}

void V_EnvObject::ListenToVisualController() {
  if (visualController == nullptr)
    return;
  // A finished playback is reported as a move, although the position may be the same, and the
  // report also reaches the objects standing on this one's grids.
  visualController->CompletePlayingEvent().AddListener(WeakCallbacks(),
                                                       [this] { InvokeChangePositionEvent(); });
  visualController->AnimEvent().AddListener(WeakCallbacks(), [this](const std::string& eventId) {
    if (eventId != V_ConstantStorage::cDropObjectAnimEventId)
      return;
    if (IV_VisualSystem* visual = IV_VisualSystem::Instance())
      visual->SpawnEnvObjDropEffect(GetTransform().Position());
  });
}

// Null both before InitStatic has run and for types configured without animation data; callers
// then skip the animation.
const client_view_data::ViewData_EnvObjAnimations* V_EnvObject::AnimData() const {
  if (staticData == nullptr || !staticData->ViewData().has_animdata())
    return nullptr;
  return &staticData->ViewData().animdata();
}

// Does nothing when there is no controller or no player, so edit mode also works for views that
// cannot animate.
void V_EnvObject::PlayThenIdle(const std::string& clip, const std::string& idleClip) {
  if (visualController == nullptr || !visualController->HasPlayer())
    return;
  visualController->Play(clip, false);
  visualController->SetIdleAnim(idleClip);
}

// Gives each node below the container a copy 1.2 times as large on the low-priority layer. The
// originals are gathered before the first copy is made, so no copy is itself copied.
// EnableEditMode later tells the two sets apart by layer alone.
void V_EnvObject::MakeLowPriorityColliders() {
  Engine::SceneObject* container = interactionCollidersContainer.Get();
  if (container == nullptr)
    return;
  std::vector<Engine::SceneObject*> originals;
  container->GetDescendants(originals);
  std::vector<Engine::SceneObject*> copies;
  for (Engine::SceneObject* original : originals) {
    Engine::SceneObject& copy = Engine::Instantiate(*original, original->Parent());
    const Engine::Transform& from = original->GetTransform();
    Engine::Transform& to = copy.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale() * 1.2f);
    copy.SetLayer(V_ConstantStorage::cEnvObjectLowPriorityLayerId());
    copies.push_back(&copy);
  }
  // The copies move directly under the container only once all of them exist and have their local
  // transform set.
  for (Engine::SceneObject* copy : copies)
    copy->SetParent(container, false);
}

void V_EnvObject::ResizeColliders(const std::vector<Engine::SceneObject*>& nodes, float change) {
  for (Engine::SceneObject* node : nodes)
    if (auto* box = node->GetComponent<Engine::BoxCollider>())
      box->SetSize(box->Size() + glm::vec3(change));
}

void V_EnvObject::ClearBeforeDespawn() {
  V_EnvBaseEntity::ClearBeforeDespawn();
}

// Must run before the footprint is asked for: EnvGridGroupType and FitMask throw until the static
// data and the mask are set. Only a pointer to `data` is kept, so it has to outlive its use by
// this view.
void V_EnvObject::InitStatic(const std::string& typeId, const CoreGameImpl::SD_EnvObject& data) {
  if (data.ViewData().has_animdata() && !data.ViewData().animdata().idleanimname().empty() &&
      visualController != nullptr && visualController->HasPlayer())
    visualController->SetIdleAnim(data.ViewData().animdata().idleanimname());
  staticData = &data;
  envObjectTypeId = typeId;
  const config_game::EnvObjType& config = data.ConfigData();
  const int32_t sizeX = static_cast<int32_t>(config.sizex());
  const int32_t sizeY = static_cast<int32_t>(config.sizey());
  fitMask.emplace(sizeX, sizeY);
  initialGridSize = {sizeX, sizeY};
  const float cell = CoreGameImpl::ClientConfigsAccessor::GetGridCellSize(config.grouptype());
  // Half the footprint in world units, measured from the centre. With cells of 0.5, an object of 2
  // x 3 cells gets (0.5, 0.75).
  initialRealSizeOffset =
      glm::vec2(cell * static_cast<float>(sizeX), cell * static_cast<float>(sizeY)) * 0.5f;
}

void V_EnvObject::MountData(GameModels::BM_EnvObject& model) {
  // Set before the subscriptions below, because UpdateState reads the model through CurrentModel()
  // and returns early when there is none.
  currentModel = CoreGame::WeakRef<GameModels::BM_EnvObject>(&model);

  const std::vector<uint32_t>& gridIds = model.EnvGridInvIDs();
  // Model grids and view grids are paired by index, and extras on either side are ignored: three
  // ids and two view grids mount the first two.
  const size_t count = std::min(gridIds.size(), grids.Size());
  if (count > 0) {
    auto& modelGrids = GameModels::GameModelsRoot::BaseRoot().EnvironmentsModel().Grids();
    for (size_t i = 0; i < count; ++i) {
      const auto& elements = modelGrids.Elements();
      auto it = elements.find(gridIds[i]);
      // An id unknown to the environments model throws, even where the view's own grid at that
      // index is null; grids earlier in the list are mounted by then.
      if (it == elements.end())
        throw CoreGame::NullReferenceException("Element with " + std::to_string(gridIds[i]) +
                                               " not found.");
      if (V_EnvGrid* grid = grids[i])
        grid->MountData(it->second.get());
    }
  }

  using OpenedArg = GameModels::BM_EnvObject::IProp<bool>::EventArg;
  model.IsOpened().ChangeEvent().AddListener(
      WeakCallbacks(), CoreGame::Callback<OpenedArg>(this, [this](OpenedArg) { UpdateState(); }),
      true);

  RotationOnGrid = model.Rotation().Value();
  ApplyLocalRotation(RotationOnGrid);

  using TypeArg = GameModels::BM_EnvObject::IProp<std::string>::EventArg;
  model.EnvObjTypeId().ChangeEvent().AddListener(
      WeakCallbacks(),
      CoreGame::Callback<TypeArg>(
          this,
          [this](TypeArg changed) { OnTypeIdChanged(changed->PrevValue(), changed->Value()); }),
      false);

  std::vector<V_EnvObjectState*> states;
  GetSceneObject().GetComponentsInChildren(states);
  for (V_EnvObjectState* state : states)
    state->MountModel(model);

  const CoreGameImpl::SD_EnvObject& data = model.StaticData();
  // The object is findable by its styled type, and also by its plain type when the styled one
  // differs from the model's current type id. When they are equal a single tag is enough.
  std::vector<std::string> tags{EnvObjectTag(data.StyledTypeId())};
  if (data.StyledTypeId() != model.EnvObjTypeId().Value())
    tags.push_back(EnvObjectTag(data.TypeId()));
  RegisterDynamicGameTag(tags);
}

// Brings the HUD in line with the model: an opened object loses it, and an unopened one gets it
// once its trade lot has the required tokens. It can be called repeatedly, since an existing HUD
// or a pending load stops a second request.
void V_EnvObject::UpdateState() {
  GameModels::BM_EnvObject* model = CurrentModel();
  if (model == nullptr)
    return;
  if (model->IsOpened().Value()) {
    if (Engine::SceneObject* hud = openHUD.Target())
      Engine::Destroy(hud);
    openHUD = nullptr;
    return;
  }
  if (!model->TradeLotWithRequiredSimpleTokens() || openHUD.Target() != nullptr || openHUDLoading)
    return;
  const auto* prefabs = CoreGameImpl::ClientConfigsAccessor::Instance()->PrefabsGlobal();
  if (prefabs == nullptr || prefabs->prefab_env_obj_open_hud().empty()) {
    static const auto log = CoreGame::LogManager::GetLogger("V_EnvObject");
    log->Error("No open-HUD template is configured.");
    return;
  }
  // Raised before the request so that a further call while the load is pending does not ask for a
  // second HUD.
  openHUDLoading = true;
  CoreGameImpl::ResourceManager::Load<Engine::SceneObject>(
      prefabs->prefab_env_obj_open_hud(), WeakCallbacks(),
      CoreGame::Callback<Engine::SceneObject*>(
          this,
          [this](Engine::SceneObject* hud) {
            // Lowered first, ahead of every early return, so a failed load leaves a later
            // UpdateState free to try again.
            openHUDLoading = false;
            GameModels::BM_EnvObject* owner = CurrentModel();
            if (hud == nullptr)
              return;
            // The model may have gone or been opened while the HUD was loading. UpdateState does
            // not cancel a pending load, so the late arrival is destroyed here.
            if (owner == nullptr || owner->IsOpened().Value()) {
              Engine::Destroy(hud);
              return;
            }
            openHUD = CoreGame::WeakRef<Engine::SceneObject>(hud);
            if (auto* mount = hud->GetComponent<IUI_EnvObjOpenHUD>())
              mount->MountData(*owner);
            hud->GetTransform().SetLocalPosition(hudOffset);
          }),
      &GetSceneObject());
}

// Swaps the tag of the old type for that of the new one; an empty id on either side has no tag to
// remove or add.
void V_EnvObject::OnTypeIdChanged(const std::string& previous, const std::string& current) {
  if (!previous.empty())
    UnregisterDynamicGameTag({EnvObjectTag(previous)});
  // The object stays findable under its new type.
  if (!current.empty())
    RegisterDynamicGameTag({EnvObjectTag(current)});
}

// Sets the rotation outright instead of adding to it, in quarter turns about the vertical axis: 3
// steps give 270 degrees, whatever the rotation was before.
void V_EnvObject::ApplyLocalRotation(int32_t steps) {
  GetTransform().SetLocalRotation(
      glm::angleAxis(glm::radians(90.0f * static_cast<float>(steps)), glm::vec3(0, 1, 0)));
}

void V_EnvObject::EnableEditMode() {
  // A repeated call must stop here: it would enlarge the boxes again, and nodes already on the
  // edit layer would not fit the sorting by layer below.
  if (isEditModeEnabled.Value())
    return;
  const std::string edited(V_ConstantStorage::cEditedEnvObjectGameTag);
  RegisterDynamicGameTag({edited, edited + "_" + envObjectTypeId});
  std::vector<Engine::SceneObject*> normal;
  std::vector<Engine::SceneObject*> low;
  if (Engine::SceneObject* container = interactionCollidersContainer.Get()) {
    std::vector<Engine::SceneObject*> nodes;
    container->GetDescendants(nodes);
    // Sorting comes before any layer is changed, since the layer is the only thing that separates
    // normal from low-priority colliders. A node on any other layer is refused with an exception.
    for (Engine::SceneObject* node : nodes) {
      if (node->Layer() == V_ConstantStorage::cEnvObjectLayerId())
        normal.push_back(node);
      else if (node->Layer() == V_ConstantStorage::cEnvObjectLowPriorityLayerId())
        low.push_back(node);
      else
        throw CoreGame::NotImplementedException("Tap collider '" + node->Name() + "' is on layer " +
                                                std::to_string(node->Layer()) + ".");
    }
  }
  for (auto* list : {&normal, &low}) {
    ResizeColliders(*list, cEditModeColliderSizeChange);
    for (Engine::SceneObject* node : *list)
      node->SetLayer(V_ConstantStorage::cEditObjectLayerId());
  }
  // Kept for DisableEditMode: with both sets on the edit layer, these lists are the only record of
  // which layer each node came from.
  normalColliders = std::move(normal);
  lowPriorityColliders = std::move(low);
  ShowInteractionViews(false);
  if (const auto* anim = AnimData())
    PlayThenIdle(anim->pickupanimname(), anim->editidleanimname());
  // Changed last, so whoever listens to the property finds layers, sizes and lists already in
  // their edit state.
  isEditModeEnabled.SetValue(true);
}

void V_EnvObject::DisableEditMode() {
  if (!isEditModeEnabled.Value())
    return;
  const std::string edited(V_ConstantStorage::cEditedEnvObjectGameTag);
  UnregisterDynamicGameTag({edited, edited + "_" + envObjectTypeId});
  // Undoes EnableEditMode for one set: the original layer returns and the same amount is taken off
  // the boxes that was added. Resetting the list marks the set as restored.
  const auto restore = [this](std::optional<std::vector<Engine::SceneObject*>>& list, int layer) {
    if (!list)
      return;
    for (Engine::SceneObject* node : *list)
      node->SetLayer(layer);
    ResizeColliders(*list, -cEditModeColliderSizeChange);
    list.reset();
  };
  restore(normalColliders, V_ConstantStorage::cEnvObjectLayerId());
  restore(lowPriorityColliders, V_ConstantStorage::cEnvObjectLowPriorityLayerId());
  ShowInteractionViews(true);
  if (const auto* anim = AnimData())
    PlayThenIdle(anim->dropanimname(), anim->idleanimname());
  isEditModeEnabled.SetValue(false);
}

void V_EnvObject::SetInteractionObject(BM_InteractionObject& object) {
  interactionObject = CoreGame::WeakRef<BM_InteractionObject>(&object);
}

// Covers this object and those standing directly on its grids, so that their use points disappear
// with it while it is edited. It goes one level deep: objects on the grids of those objects are
// not visited.
void V_EnvObject::ShowInteractionViews(bool show) {
  const auto apply = [show](const V_EnvObject& view) {
    if (BM_InteractionObject* object = view.InteractionObject())
      if (Engine::SceneObject* points = object->UsePointsContainer())
        points->SetActive(show);
  };
  apply(*this);
  for (size_t i = 0; i < grids.Size(); ++i)
    if (const V_EnvGrid* grid = grids[i])
      for (const auto& [id, view] : grid->EnvObjects())
        if (view != nullptr)
          apply(*view);
}

void V_EnvObject::ChangePosition(const glm::vec3& position,
                                 V_EnvGrid* grid,
                                 int32_t rotationStepsCount,
                                 bool isRealChange) {
  // Grid, position and rotation are all in place before the event goes out, so listeners read the
  // new state. With `isRealChange` false the object moves without telling them.
  parentGrid = CoreGame::WeakRef<V_EnvGrid>(grid);
  GetTransform().SetPosition(position);
  RotationOnGrid = rotationStepsCount;
  ApplyLocalRotation(rotationStepsCount);
  if (isRealChange)
    InvokeChangePositionEvent();
}

// Calls itself for each object on this one's grids, so a moved table also reports the lamp
// standing on it, and whatever stands on the lamp. This object's own listeners hear of it first.
void V_EnvObject::InvokeChangePositionEvent() {
  changePositionEvent.Invoke(this);
  placedObjectMovedEvent.Invoke();
  for (size_t i = 0; i < grids.Size(); ++i) {
    V_EnvGrid* grid = grids[i];
    if (grid == nullptr)
      continue;
    // A listener may move objects off the grid: walk a copy.
    const V_EnvGrid::EnvObjectsTable standing = grid->EnvObjects();
    for (const auto& [id, view] : standing)
      view->InvokeChangePositionEvent();
  }
}

bool V_EnvObject::CanMove() const {
  GameModels::BM_EnvObject* model = CurrentModel();
  return model != nullptr && model->CanMove().Value();
}

// Cell counts along the grid's axes after rotation: a 2 x 3 object turned sideways takes 3 x 2.
// RealSizeOffset swaps its halves on the same condition, so the two stay in step.
glm::ivec2 V_EnvObject::GridSize() const {
  return IsSideways() ? glm::ivec2(initialGridSize.y, initialGridSize.x) : initialGridSize;
}

glm::vec2 V_EnvObject::RealSizeOffset() const {
  return IsSideways() ? glm::vec2(initialRealSizeOffset.y, initialRealSizeOffset.x)
                      : initialRealSizeOffset;
}

Engine::Transform& V_EnvObject::PlaceableTransform() const {
  return GetTransform();
}

config_game::EnvGridGroupType V_EnvObject::EnvGridGroupType() const {
  if (staticData == nullptr)
    throw CoreGame::NullReferenceException("The object view has no static data.");
  return staticData->ConfigData().grouptype();
}

V_EnvFitMask& V_EnvObject::FitMask() {
  if (!fitMask)
    throw CoreGame::NullReferenceException("The object view has no fit mask.");
  return *fitMask;
}

// Only exchanges the coordinates, without mirroring them: sideways, (1, 4) becomes (4, 1).
glm::ivec2 V_EnvObject::CorrectPosByRotate(int32_t x, int32_t y) const {
  return IsSideways() ? glm::ivec2(y, x) : glm::ivec2(x, y);
}

// Appends without looking for an equal entry, so marking the same cells twice leaves two records.
void V_EnvObject::MarkOccupiedMask(uint32_t gridUniqueId, glm::ivec2 gridPos, glm::ivec2 size) {
  occupiedMasksInfo.push_back(OccipiedMaskInfo{gridUniqueId, gridPos, size});
}

bool V_EnvObject::IsUseCustomBounds() const {
  // Edit mode first: outside it the footprint is never used, and the static
  // data need not be read.
  if (!V_EnvManager::IsAlive() || !V_EnvManager::Instance().IsEditModeEnabled().Value())
    return false;
  // The null test has to come first, because EnvGridGroupType throws without static data. Wall
  // objects and those placed in slotable grids do not use the footprint even in edit mode.
  return staticData != nullptr && EnvGridGroupType() != config_game::EnvGridGroupType_Wall &&
         !IsPlacedInSlotableGrid();
}

Engine::Bounds V_EnvObject::CalcWorldBounds() {
  const glm::vec2 half = RealSizeOffset();
  // Doubling the halves gives the full footprint, laid flat with a height of 0.1: halves of (0.5,
  // 0.75) make a box of 1 x 0.1 x 1.5, with the second half running along Z.
  return Engine::Bounds(GetTransform().Position(), {2.0f * half.x, 0.1f, 2.0f * half.y});
}

void V_EnvObject::CalcScreenBounds(glm::vec2& min, glm::vec2& max) {
  const Engine::Bounds bounds = CalcWorldBounds();
  CoreGame::UiUtils::CalcScreenBoundsFrom3d(bounds.Min(), bounds.Max(), min, max);
}

bool V_EnvObject::IsPlacedInSlotableGrid() const {
  return staticData != nullptr && staticData->IsPlacedInSlotableGrid();
}

// Stops at the first grid the predicate accepts, so a predicate with side effects may not see the
// rest. Null grids are skipped, and an object without grids yields false.
bool V_EnvObject::AnyGrid(const std::function<bool(V_EnvGrid&)>& predicate) {
  for (size_t i = 0; i < grids.Size(); ++i)
    if (V_EnvGrid* grid = grids[i]; grid != nullptr && predicate(*grid))
      return true;
  return false;
}
