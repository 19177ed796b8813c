/*
 * Keeps the views of placed objects in step with the environment model and answers position
 * questions on the mounted grids. A ready token starts Init, whose subscriptions queue and load a
 * view per added object; once the queue is empty, the new views mark the cells they cover. Grids
 * register through AddGrid, and a view is attached to its parent grid by whichever of the two
 * arrives later. ReleaseLevel undoes this before a model reload, so that Init can start again. The
 * position searches write their trial results into the placed object's own fit mask.
 */
#include "view/world/environment/V_EnvManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "client_view_data/view_data_env_objects.pb.h"
#include "config_game/config_chest_types.pb.h"
#include "config_game/config_events_types.pb.h"
#include "config_game/config_simple_token_types.pb.h"
#include "config_game/config_task_system.pb.h"
#include "config_game/config_token_types.pb.h"

#include "core/Exceptions.h"
#include "core/app/AppState.h"
#include "core/logging/LogManager.h"
#include "core/view/CameraManager.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvGrid.h"
#include "model/state/environment/BM_EnvObject.h"
#include "model/state/environment/BM_Environments.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_TaskGroup.h"
#include "model/tasks/BM_TaskGroupEntry.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/resources/ResourceManager.h"
#include "shell/styles/SD_EnvObject.h"
#include "simulation/level/BM_LevelManager.h"
#include "simulation/level/IBM_CharacterSpawner.h"
#include "view/world/environment/EnvAngles.h"
#include "view/world/environment/IPlaceableObject.h"
#include "view/world/environment/IV_VisualController.h"
#include "view/world/environment/V_ConstantStorage.h"
#include "view/world/environment/V_EnvFitMask.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/environment/V_EnvObject_Prod.h"
#include "view/world/environment/V_EnvObject_SpiceStorage.h"
#include "view/world/environment/V_EnvStructure.h"

namespace {

CoreGame::ILog& EnvManagerLog() {
  static const auto log = CoreGame::LogManager::GetLogger("V_EnvManager");
  return *log;
}

// The angle between two directions in degrees, [0, 180]; 0 when either is
// zero.
using CoreGame::EnvAngles::AngleDegrees;

}  // namespace

V_EnvManager::V_EnvManager() = default;

V_EnvManager::~V_EnvManager() {
  KillLifeToken();
}

void V_EnvManager::Describe(Engine::FieldVisitor& v) {
  SceneComponentSingleton::Describe(v);
  v.Field("childStructures", childStructures);
}

void V_EnvManager::OnConstructed() {
  SceneComponentSingleton::OnConstructed();
  if (!envObjects)
    envObjects = std::make_unique<EnvObjectsDictionary>(this, false);
  // Before its first preparation the base class waits for the main part,
  // which subscribes to the level: a reload before it has nothing to
  // release, and its main part nothing to subscribe again.
  reloadFollower.Follow(
      [this] {
        if (levelReleased)
          SubscribeLevelReady();
      },
      [this] {
        levelReleased = isPrepared;
        if (isPrepared)
          ReleaseLevel();
      },
      CoreGame::ModelFollower::Mount::AtTheNextMainPart);
  // A list set in the scene is kept as it is; only an empty one is filled by searching the
  // hierarchy.
  if (childStructures.Size() == 0) {
    std::vector<V_EnvStructure*> found;
    GetSceneObject().GetComponentsInChildren<V_EnvStructure>(found);
    for (V_EnvStructure* structure : found)
      childStructures.items.emplace_back(structure);
  }
}

void V_EnvManager::InitialPrepare() {
  SceneComponentSingleton::InitialPrepare();
  isPrepared = true;
  SubscribeLevelReady();
}

// The token, not the preparation itself, starts the level: Init runs when the token is reported
// ready, and reports of false are ignored.
void V_EnvManager::SubscribeLevelReady() {
  GameModels::GameModelsRoot::BmInventory().SimpleTokens().AddListener_AllAvailable(
      {levelReadySimpleToken}, levelCallbacks,
      CoreGame::Callback<bool>(this,
                               [this](bool ready) {
                                 if (ready)
                                   Init();
                               }),
      false);
}

void V_EnvManager::ClearBeforeDestroy() {
  // From here on CollectProdConfigs and HasSpiceStorage answer as if nothing were placed, while
  // the rest is taken down. Unlike ReleaseLevel, this path does not drop the views one by one.
  isInstalled = false;
  viewCallbacks.clear();
  levelCallbacks.Clear();
  reloadFollower.Stop();
  SceneComponentSingleton::ClearBeforeDestroy();
}

void V_EnvManager::ReleaseLevel() {
  // Subscriptions end first, so that model batches and finished loads tied to this storage do not
  // call back in while the tables are being emptied.
  levelCallbacks.Clear();
  // DropView removes entries from envObjects, so the loop below runs over a copy.
  std::vector<std::pair<uint32_t, V_EnvObject*>> views;
  if (envObjects)
    for (const auto& [id, view] : envObjects->Elements())
      views.emplace_back(id, view);
  // This has to come before envGrids is cleared: DropView looks up the parent grid there to detach
  // the view.
  for (const auto& [id, view] : views)
    if (view != nullptr)
      DropView(id, *view, view->CurrentModel());
  for (size_t i = 0; i < childStructures.Size(); ++i)
    if (V_EnvStructure* structure = childStructures[i])
      structure->ReleaseModel();
  viewCallbacks.clear();
  envObjectsByType.clear();
  envObjectsLoadQueue.clear();
  envObjectsLoadToResolve.clear();
  // The object views' own grids left with them; nothing may stay mounted
  // to a model about to be destroyed. That model is not told: it goes.
  envGrids.clear();
  isInited = false;
  isInstalled = false;
}

void V_EnvManager::Init() {
  // The token may be reported set again (reset and set): one start only.
  if (isInited)
    return;
  isInited = true;
  isInstalled = true;
  // Structures are initialised before the object subscription, because that subscription delivers
  // its first batch at once.
  for (size_t i = 0; i < childStructures.Size(); ++i)
    if (V_EnvStructure* structure = childStructures[i])
      structure->ExternInit();
  auto& objects = GameModels::GameModelsRoot::BaseRoot().EnvironmentsModel().ObjectsAll();
  using BatchArg = const ObjectBatch&;
  // Being called at once, this listener also gets the objects already placed, which is how the
  // level's first views are made. The removal listener needs no such first call.
  objects.AddedEvent().AddListener(
      levelCallbacks,
      CoreGame::Callback<BatchArg>(this, [this](BatchArg batch) { OnObjectsAdded(batch); }), true);
  objects.RemoveEvent().AddListener(
      levelCallbacks,
      CoreGame::Callback<BatchArg>(this, [this](BatchArg batch) { OnObjectsRemoved(batch); }),
      false);
}

void V_EnvManager::OnObjectsAdded(const ObjectBatch& batch) {
  // The batch is emptied after this pass: keep what the loads need.
  std::vector<std::pair<uint32_t, std::shared_ptr<GameModels::BM_EnvObject>>> pairs(batch.begin(),
                                                                                    batch.end());
  // Every id is queued before the first load starts. With ids 7 and 8, a load of 7 that finished
  // at once would otherwise find the queue empty and resolve the batch before 8 was even
  // requested.
  for (const auto& [id, model] : pairs)
    envObjectsLoadQueue.push_back(id);
  for (const auto& [id, model] : pairs) {
    const std::string& typeId = model->EnvObjTypeId().Value();
    const auto& views = CoreGameImpl::ClientConfigsAccessor::Instance()->EnvObjectsData();
    auto found = views.find(typeId);
    if (found == views.end()) {
      EnvManagerLog().ErrorFormat("Object {0} of type '{1}' has no view data; it is not shown.",
                                  {id, typeId});
      // An id that gets no view must leave the queue as well; if it stayed, the queue would never
      // become empty and no later batch would be resolved.
      LeaveQueue(id);
      continue;
    }
    const uint32_t objectId = id;
    // Held weakly, so a pending load does not keep a removed object's model alive; OnViewLoaded
    // checks whether it still exists.
    std::weak_ptr<GameModels::BM_EnvObject> weakModel = model;
    try {
      CoreGameImpl::ResourceManager::Load<V_EnvObject>(
          found->second.levelprefabname(), levelCallbacks,
          CoreGame::Callback<V_EnvObject*>(this, [this, objectId, weakModel](V_EnvObject* view) {
            OnViewLoaded(view, objectId, weakModel);
          }));
    } catch (const std::exception& e) {
      EnvManagerLog().Error("Object " + std::to_string(id) + " of type '" + typeId +
                                "' could not be loaded; it is not shown.",
                            e);
      LeaveQueue(id);
    }
  }
  // Needed when the last queued id left through an error above: no load callback would remain to
  // resolve the views that did arrive.
  ResolveIfDone();
}

void V_EnvManager::OnViewLoaded(V_EnvObject* view,
                                uint32_t id,
                                std::weak_ptr<GameModels::BM_EnvObject> weakModel) {
  LeaveQueue(id);
  std::shared_ptr<GameModels::BM_EnvObject> model = weakModel.lock();
  const auto& current = GameModels::GameModelsRoot::BaseRoot().EnvironmentsModel().ObjectsAll();
  auto live = current.Elements().find(id);
  // Comparing the id alone is not enough. If object 7 was removed and a new object 7 added during
  // the load, the table holds another model, and the view loaded for the old one has to go.
  const bool stillPlaced = model && live != current.Elements().end() && live->second == model;
  if (view == nullptr) {
    EnvManagerLog().ErrorFormat("Object {0} got no view from its template; it is not shown.", {id});
  } else if (!stillPlaced) {
    // Removed while its view was loading.
    Engine::Destroy(&view->GetSceneObject());
  } else {
    view->InitStatic(model->EnvObjTypeId().Value(), model->StaticData());
    view->MountData(*model);
    // Set down in play, not built with the level.
    if (CoreGame::AppState::IsStateLoaded())
      if (IV_VisualController* clips = view->VisualController())
        clips->Play(model->StaticData().ViewData().animdata().dropanimname(), false);
    // Attaches the view at once if its parent grid is registered. If not, AddGrid attaches it when
    // the grid arrives, by walking envObjects, which holds the view from the next line on.
    FollowParentGrid(*view, *model);
    envObjects->Add(id, view);
    // The key is the view's exact dynamic type, so a lookup by a base class does not find views of
    // its derived classes.
    const std::type_index type(typeid(*view));
    auto list = std::find_if(envObjectsByType.begin(), envObjectsByType.end(),
                             [&](const auto& e) { return e.first == type; });
    if (list == envObjectsByType.end())
      list = envObjectsByType.insert(envObjectsByType.end(), {type, {}});
    list->second.push_back(view);
    envObjectsLoadToResolve.emplace_back(view);
  }
  ResolveIfDone();
}

// Erases a single occurrence. An id removed and added again while loading stands in the queue
// twice, once per pending load, and each load takes out its own entry.
void V_EnvManager::LeaveQueue(uint32_t id) {
  auto it = std::find(envObjectsLoadQueue.begin(), envObjectsLoadQueue.end(), id);
  if (it != envObjectsLoadQueue.end())
    envObjectsLoadQueue.erase(it);
}

// Waits for the whole batch, because an object may stand on a grid that belongs to another object
// of the same batch. Marking cells earlier would make the result depend on the order in which
// loads finish.
void V_EnvManager::ResolveIfDone() {
  if (!envObjectsLoadQueue.empty() || envObjectsLoadToResolve.empty())
    return;
  // The list is taken out of the member first, so views that arrive while the loop runs gather in
  // a fresh list and do not disturb the iteration.
  const std::vector<CoreGame::WeakRef<V_EnvObject>> resolve = std::move(envObjectsLoadToResolve);
  envObjectsLoadToResolve.clear();
  for (const auto& weak : resolve) {
    V_EnvObject* view = weak.Target();
    // A view can be dropped between its load and this pass; the weak reference then gives null, or
    // the view has no model left.
    if (view == nullptr || view->CurrentModel() == nullptr)
      continue;
    const uint32_t id = view->CurrentModel()->EnvObjInvId();
    auto storage = std::find_if(viewCallbacks.begin(), viewCallbacks.end(),
                                [id](const auto& e) { return e.first == id; });
    if (storage != viewCallbacks.end()) {
      // Every later move goes through the same function as the first marking: the old cells are
      // given up, then the new ones are taken.
      view->ChangePositionEvent().AddListener(
          *storage->second,
          CoreGame::Callback<V_EnvObject*>(
              this,
              [this](V_EnvObject* moved) { UpdateOccupiedMasksOnPositionChanged(moved, true); }),
          false);
    }
    UpdateOccupiedMasksOnPositionChanged(view, true);
  }
  envObjectsBatchChangedEvent.Invoke();
}

void V_EnvManager::FollowParentGrid(V_EnvObject& view, GameModels::BM_EnvObject& model) {
  const uint32_t id = model.EnvObjInvId();
  // One storage per view id, erased by Unregister. It is held by pointer, so its address stays the
  // same when the vector grows, and ResolveIfDone later adds the position listener to it.
  auto& storage =
      viewCallbacks.emplace_back(id, std::make_unique<CoreGame::WeakCallbacksStorage>());
  using Arg = GameModels::BM_EnvObject::IProp<uint32_t>::EventArg;
  CoreGame::WeakRef<V_EnvObject> weakView(&view);
  model.ParentGridInvID().ChangeEvent().AddListener(
      *storage.second,
      CoreGame::Callback<Arg>(this,
                              [this, weakView](Arg parent) {
                                V_EnvObject* target = weakView.Target();
                                if (target == nullptr)
                                  return;
                                // Detach comes before attach: a change from grid 3 to grid 5
                                // removes the view from 3 and adds it to 5. A previous value of 0
                                // skips the removal, and a grid that is not registered is passed
                                // over on either side.
                                if (parent->PrevValue() != 0)
                                  if (V_EnvGrid* previous = FindGrid(parent->PrevValue()))
                                    previous->RemoveEnvObject(*target);
                                if (V_EnvGrid* grid = FindGrid(parent->Value()))
                                  grid->AddEnvObject(*target);
                              }),
      true);
}

void V_EnvManager::OnObjectsRemoved(const ObjectBatch& batch) {
  bool any = false;
  for (const auto& [id, model] : batch) {
    auto found = envObjects->Elements().find(id);
    if (found == envObjects->Elements().end()) {
      // Still loading: the view is dropped when it arrives.
      if (std::find(envObjectsLoadQueue.begin(), envObjectsLoadQueue.end(), id) !=
          envObjectsLoadQueue.end())
        continue;
      throw CoreGame::NullReferenceException("Element with " + std::to_string(id) + " not found.");
    }
    DropView(id, *found->second, model.get());
    any = true;
  }
  // One report per batch, and none for a batch whose objects were all still loading, since no view
  // has changed.
  if (any)
    envObjectsBatchChangedEvent.Invoke();
}

void V_EnvManager::Unregister(uint32_t id, V_EnvObject& view) {
  (void)view;
  auto storage = std::find_if(viewCallbacks.begin(), viewCallbacks.end(),
                              [id](const auto& e) { return e.first == id; });
  if (storage != viewCallbacks.end())
    viewCallbacks.erase(storage);
}

// Subscriptions end first, so changes during the removal no longer reach the view's listeners. The
// model may be null; the parent grid is then unknown and the detach is skipped.
void V_EnvManager::DropView(uint32_t id, V_EnvObject& view, GameModels::BM_EnvObject* model) {
  Unregister(id, view);
  if (model != nullptr)
    if (V_EnvGrid* grid = FindGrid(model->ParentGridInvID().Value()))
      grid->RemoveEnvObject(view);
  Engine::Destroy(&view.GetSceneObject());
  envObjects->Remove(id);
  // After Destroy the view's address serves only as a key for the search; the view itself is not
  // read again.
  for (auto& [type, list] : envObjectsByType)
    std::erase(list, &view);
}

V_EnvGrid* V_EnvManager::FindGrid(uint32_t gridInvId) const {
  auto it = std::find_if(envGrids.begin(), envGrids.end(),
                         [gridInvId](const auto& e) { return e.first == gridInvId; });
  return it == envGrids.end() ? nullptr : it->second;
}

// The result points into envObjectsByType. A view of a new class can make that vector reallocate,
// and a release empties it, so use the pointer at once and do not store it.
const std::vector<V_EnvObject*>* V_EnvManager::ListOf(std::type_index type) const {
  auto it = std::find_if(envObjectsByType.begin(), envObjectsByType.end(),
                         [&](const auto& e) { return e.first == type; });
  return it == envObjectsByType.end() ? nullptr : &it->second;
}

// Characters are switched before the flag changes, so listeners of the flag find the spawner
// already in its new state.
void V_EnvManager::EnableEditMode(bool enable) {
  if (IBM_CharacterSpawner* spawner = IBM_CharacterSpawner::Instance()) {
    if (enable)
      spawner->DisableCharacters();
    else
      spawner->EnableCharacters();
  }
  isEditModeEnabled.SetValue(enable);
}

// Shows the first match in table order and stops there, so with several matches the predicate is
// not run on the rest.
bool V_EnvManager::TryFindAndShow(const std::function<bool(V_EnvObject&)>& predicate) {
  if (!envObjects)
    return false;
  for (const auto& [id, view] : envObjects->Elements()) {
    if (view == nullptr || !predicate(*view))
      continue;
    BM_LevelManager::ShowTarget(view->GetSceneObject());
    return true;
  }
  return false;
}

bool V_EnvManager::TryFindAndShowOfClass(std::type_index type) {
  return TryFindAndShow(
      [type](V_EnvObject& view) { return std::type_index(typeid(view)) == type; });
}

bool V_EnvManager::TryFindAndShowEnvObjectByTag(const std::string& objTagId) {
  return TryFindAndShow([&](V_EnvObject& view) {
    const CoreGameImpl::SD_EnvObject* data = view.StaticData();
    if (data == nullptr)
      return false;
    const auto& tags = data->ConfigData().tags();
    return std::find(tags.begin(), tags.end(), objTagId) != tags.end();
  });
}

bool V_EnvManager::TryFindAndShowEnvObjectWithTask(const std::string& tasksGroupTypeId,
                                                   bool onlySpecial) {
  (void)onlySpecial;
  return TryFindAndShow([&](V_EnvObject& view) {
    for (const GameModels::Base::Tasks::BM_Task* task : view.GetMountedTasks()) {
      // Each link from the task up to its group may be null; such a task does not match and the
      // search goes on.
      const auto* entry = task != nullptr ? task->ParentGroupEntry() : nullptr;
      const auto* group = entry != nullptr ? entry->ParentTaskGroup() : nullptr;
      if (group != nullptr && group->TaskGroupId() == tasksGroupTypeId)
        return true;
    }
    return false;
  });
}

glm::vec3 V_EnvManager::GetPointForMainPlane(const Engine::Ray& ray) const {
  // The plane's distance term is the length of the manager's position, not
  // its signed distance along the normal: a manager off the origin gets a
  // plane that need not pass through it. Kept as the level data expects.
  const glm::vec3 normal = glm::normalize(GetTransform().Up());
  const float distance = glm::length(GetTransform().Position());
  const float along = glm::dot(ray.direction, normal);
  if (std::fabs(along) < std::numeric_limits<float>::epsilon())
    return ray.origin;
  // Example: manager at the origin, normal (0, 1, 0), ray from (0, 10, 0) along (0.6, -0.8, 0).
  // Here along is -0.8, enter is -10 / -0.8 = 12.5 and the point is (7.5, 0, 0). A ray pointing
  // away from the plane gives a negative enter, so the point lies behind its origin.
  const float enter = (-glm::dot(ray.origin, normal) - distance) / along;
  return ray.GetPoint(enter);
}

void V_EnvManager::AddGrid(V_EnvGrid& grid) {
  const uint32_t id = grid.GridInvID();
  if (FindGrid(id) != nullptr)
    throw CoreGame::DuplicateKeyException(std::to_string(id));
  // Registered before the views are attached, so lookups made during the attachment already find
  // the grid.
  envGrids.emplace_back(id, &grid);
  if (!envObjects)
    return;
  // A copy: attaching may register the attached view's own grids.
  std::vector<V_EnvObject*> views;
  for (const auto& [viewId, view] : envObjects->Elements())
    views.push_back(view);
  for (V_EnvObject* view : views) {
    GameModels::BM_EnvObject* model = view->CurrentModel();
    // A view whose parent id reads as changed is passed over; its attachment is left to the
    // listener set in FollowParentGrid.
    if (model == nullptr || model->ParentGridInvID().IsChanged())
      continue;
    if (model->ParentGridInvID().Value() == id)
      grid.AddEnvObject(*view);
  }
}

// Removing a grid that is not registered changes nothing, for example after ReleaseLevel has
// emptied the table.
void V_EnvManager::RemoveGrid(V_EnvGrid& grid) {
  // By the view, not its model's id: a grid released after the model
  // removed its grid (an object taken to storage) must not read the model.
  std::erase_if(envGrids, [&grid](const auto& e) { return e.second == &grid; });
}

bool V_EnvManager::IsGridMatch(const V_EnvGrid& grid,
                               config_game::EnvGridGroupType group,
                               const glm::vec3& objectUp,
                               const glm::vec3& point) {
  // The model test comes first, because GroupType throws on an unmounted grid.
  if (grid.CurrentModel() == nullptr || grid.GroupType() != group)
    return false;
  const glm::vec3 gridUp = grid.GetTransform().Up();
  if (!(AngleDegrees(objectUp, gridUp) < cMaxGridAngle))
    return false;
  // This is the distance to the endless plane, not to the grid's rectangle. For a level grid at
  // height 1, the point (50, 1.2, 0) is only 0.2 away however small the grid is; whether cells
  // exist there is for the masks to tell.
  const float signedDistance =
      glm::dot(glm::normalize(gridUp), point - grid.GetTransform().Position());
  return std::fabs(signedDistance) < cMaxGridDistance;
}

V_EnvGrid* V_EnvManager::FindNearestGrid(config_game::EnvGridGroupType objectGroupType,
                                         const glm::vec3& pointPosition,
                                         bool isCameraFacialCheck,
                                         const V_EnvObject* targetObject) const {
  float best = std::numeric_limits<float>::max();
  V_EnvGrid* result = nullptr;
  glm::vec3 cameraForward(0.0f);
  if (isCameraFacialCheck)
    cameraForward = CoreGame::CameraManager::Instance().MainCamera().GetTransform().Forward();
  for (const auto& [id, grid] : envGrids) {
    GameModels::BM_EnvGrid* model = grid->CurrentModel();
    if (model == nullptr || grid->GroupType() != objectGroupType || model->IsStatic().Value())
      continue;
    // Below 90 degrees the grid's normal points away from the viewer. A floor with normal (0, 1,
    // 0) seen by a camera looking along (0, -1, 0) gives 180 and stays; seen from below, along (0,
    // 1, 0), it gives 0 and is skipped.
    if (isCameraFacialCheck && AngleDegrees(grid->GetTransform().Up(), cameraForward) < 90.0f)
      continue;
    if (!grid->HaveAnyEmptySlotFullEntityCheck(targetObject))
      continue;
    const Engine::BoxCollider* bounds = grid->BoundCollider();
    // Measured to the nearest point of the collider, so a large grid is not judged by its far
    // centre; without a collider the grid's position has to serve.
    const glm::vec3 closest =
        bounds != nullptr ? bounds->ClosestPoint(pointPosition) : grid->GetTransform().Position();
    const glm::vec3 d = pointPosition - closest;
    // Squared distances keep the order, 9 against 16 for 3 against 4, and save the root. On a tie
    // the grid registered earlier wins.
    const float distance = glm::dot(d, d);
    if (distance < best) {
      best = distance;
      result = grid;
    }
  }
  return result;
}

// Nothing is reset here, and more than one grid can match, such as two floors side by side; each
// of them is given the same mask. A caller that needs a fresh answer resets it first, as
// PassesPositionCheck does.
void V_EnvManager::UpdateFitMask(const glm::vec3& desiredPosition, IPlaceableObject& obj) {
  const config_game::EnvGridGroupType group = obj.EnvGridGroupType();
  const glm::vec3 up = obj.PlaceableTransform().Up();
  for (const auto& [id, grid] : envGrids)
    if (IsGridMatch(*grid, group, up, desiredPosition))
      grid->UpdateObjectFitMask(desiredPosition, obj);
}

void V_EnvManager::UpdateEditObjectRegion(IPlaceableObject& obj) {
  const config_game::EnvGridGroupType group = obj.EnvGridGroupType();
  const glm::vec3 position = obj.PlaceableTransform().Position();
  const glm::vec3 up = obj.PlaceableTransform().Up();
  auto* view = dynamic_cast<V_EnvObject*>(&obj);
  for (const auto& [id, grid] : envGrids) {
    // The reset runs on every grid, matching or not, so the footprint disappears from a grid the
    // object has just left. A placeable that is not a V_EnvObject only clears.
    grid->ResetEditObjectRegion();
    if (view != nullptr && IsGridMatch(*grid, group, up, position))
      grid->UpdateEditObjectRegion(view);
  }
}

// Overwrites the object's fit mask. Cells that no grid writes keep the value Nothing, so a
// footprint hanging over an edge fails. Occupied cells fail only for an object placed in a slot
// grid; elsewhere the position still passes.
bool V_EnvManager::PassesPositionCheck(const glm::vec3& point, IPlaceableObject& obj) {
  V_EnvFitMask& mask = obj.FitMask();
  mask.Reset(eTileState::Nothing);
  UpdateFitMask(point, obj);
  if (mask.Any(eTileState::Nothing))
    return false;
  return !obj.IsPlacedInSlotableGrid() || !mask.Any(eTileState::Occupied);
}

// Walks from fromPos towards toPos in steps of one cell, testing the point and its two sideways
// neighbours, and takes the first that passes. With cell 0.5, a path from (0, 0, 0) to (1, 0, 0)
// and grid direction (0, 1, 0), side is (0, 0, -0.5) and s runs 0, 0.5, 1, 1.5: one cell beyond
// the target, twelve candidates at most. On success the object's mask is that of the returned
// point.
bool V_EnvManager::ObjectToNearestPosition(const glm::vec3& fromPos,
                                           const glm::vec3& toPos,
                                           const glm::vec3& potentialGridDir,
                                           IPlaceableObject& envObject,
                                           glm::vec3& res) {
  res = glm::vec3(0.0f);
  const float cell =
      CoreGameImpl::ClientConfigsAccessor::GetGridCellSize(envObject.EnvGridGroupType());
  // Each step advances by one cell: a size not above 0 would never end.
  if (!(cell > 0.0f))
    throw CoreGame::ArgumentOutOfRangeException("cellSize");
  const glm::vec3 delta = toPos - fromPos;
  const float length = glm::length(delta);
  // An infinite length would make the limit infinite and the loop endless; NaN is refused here
  // too.
  if (!std::isfinite(length))
    throw CoreGame::ArgumentOutOfRangeException("toPos");
  // When both points coincide, dir and side become zero and only fromPos itself is tested, which
  // avoids a division by zero.
  const glm::vec3 dir = length > 0.00001f ? delta / length : glm::vec3(0.0f);
  const glm::vec3 side = glm::cross(potentialGridDir, dir) * cell;
  const float limit = cell + length;
  if (limit < 0.0f)
    return false;
  for (float s = 0.0f; s <= limit; s += cell) {
    const glm::vec3 p = fromPos + dir * s;
    for (const glm::vec3& candidate : {p, p + side, p - side}) {
      if (PassesPositionCheck(candidate, envObject)) {
        res = candidate;
        return true;
      }
    }
  }
  return false;
}

void V_EnvManager::UpdateOccupiedMasksOnPositionChanged(IPlaceableObject* obj, bool markNewPos) {
  if (obj == nullptr)
    return;
  // Cells are given up by the stored records, not by the current position, because the object has
  // already moved when this runs. The records are then cleared, so the same cells are not released
  // twice and the per-cell counters stay right.
  if (const std::vector<OccipiedMaskInfo>* records = obj->OccupiedMasksInfo()) {
    for (const OccipiedMaskInfo& record : *records)
      if (V_EnvGrid* grid = FindGrid(record.GridInvId))
        grid->RemoveOccupiedMask(record.GridPos, record.GridSize);
    obj->ClearOccupiedMask();
  }
  // With markNewPos false the object only gives up its cells and takes no new ones.
  if (!markNewPos)
    return;
  const config_game::EnvGridGroupType group = obj->EnvGridGroupType();
  const glm::vec3 position = obj->PlaceableTransform().Position();
  const glm::vec3 up = obj->PlaceableTransform().Up();
  for (const auto& [id, grid] : envGrids)
    if (IsGridMatch(*grid, group, up, position))
      grid->AddOccupiedMask(*obj);
}

std::vector<const config_game::EnvObjType*> V_EnvManager::GetAllProdConfigs() const {
  std::vector<const config_game::EnvObjType*> out;
  CollectProdConfigs(out);
  return out;
}

void V_EnvManager::CollectProdConfigs(std::vector<const config_game::EnvObjType*>& out) const {
  // Emptied before the early return, so a reused vector never keeps entries from an earlier call.
  // The pointers added below lead into the views' static data and are not owned by the caller.
  out.clear();
  // Until the level is ready the model sees nothing placed.
  if (!isInstalled)
    return;
  // The static_cast is valid because this list holds only views whose exact type is
  // V_EnvObject_Prod.
  if (const std::vector<V_EnvObject*>* list = ListOf(typeid(V_EnvObject_Prod)))
    for (V_EnvObject* view : *list)
      if (const CoreGameImpl::SD_EnvObject* data =
              static_cast<V_EnvObject_Prod*>(view)->StaticData())
        out.push_back(&data->ConfigData());
}

// Answers false before Init and after a release, whatever views exist.
bool V_EnvManager::HasSpiceStorage() const {
  return isInstalled && Get<V_EnvObject_SpiceStorage>() != nullptr;
}
