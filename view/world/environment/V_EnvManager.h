#pragma once
// V_EnvManager: the root of the level's world view (a scene singleton).
//
// Loading: once the level-ready simple token is set (the subscription
// reports at once and on every change; only the first true report runs
// Init) the child structures start and the model's placed objects are
// mirrored as object views: every added batch of ObjectsAll (the objects
// present at Init come as one batch) queues all its ids first, then asks
// for each object's level template. A view is registered (EnvObjects and
// its exact class's list at the same moment), attached to its parent grid
// as soon as that grid registers, and its occupied marks are written only
// when no requested view is outstanding, so a batch marks its cells
// together. Sound recoveries of the load race:
// - an object whose view data is missing, or whose template fails to load,
//   is logged and skipped and its id leaves the queue, so later batches
//   still resolve;
// - an object removed while its view loads never gets a view registered:
//   the arriving view is destroyed at once.
// Removal destroys the view and unregisters it; its occupied marks were
// cleared when it entered edit mode.
//
// The manager outlives a desync reload (its scene stays loaded) while the
// model is built anew: at the desync it destroys its views, lets the
// structures release their grids and drops every model subscription; at
// the next main part of loading it waits for the new model's level-ready
// token and starts again as at first start.
//
// While a level is loaded (from Init until destruction) the manager is the
// model's IV_EnvManager. Grid queries walk the grid table in order of
// registration. Every query that steps by a cell size refuses one that is
// not above 0 (ArgumentOutOfRangeException "cellSize"). Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "config_game/config_env_objects.pb.h"

#include "core/app/ModelFollower.h"
#include "core/components/SceneComponentSingleton.h"
#include "core/events/WeakEvent.h"
#include "core/properties/EventedDictionary.h"
#include "core/properties/EventedProperty.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Ref.h"
#include "model/state/IV_EnvManager.h"
#include "view/world/environment/V_EnvStructure.h"

namespace GameModels {
class BM_EnvObject;
}
class IPlaceableObject;
class V_EnvGrid;
class V_EnvObject;

class V_EnvManager : public CoreGame::SceneComponentSingleton<V_EnvManager,
                                                              CoreGame::GameBehaviour,
                                                              GameModels::IV_EnvManager>,
                     public GameModels::IV_EnvManager {
 public:
  using EnvObjectsDictionary = CoreGame::EventedDictionary<V_EnvManager, uint32_t, V_EnvObject*>;
  using EditModeProperty = CoreGame::IEventedProperty<V_EnvManager, bool>;
  using GridsTable = std::vector<std::pair<uint32_t, V_EnvGrid*>>;

  static constexpr float cMaxGridAngle = 10.0f;
  static constexpr float cMaxGridDistance = 0.5f;
  // Structures and geometry loaders wait for the same token.
  static constexpr std::string_view cLevelReadySimpleToken = "main_level_ready";

  using SceneComponentSingleton::Instance;

  V_EnvManager();
  ~V_EnvManager() override;

  CoreGame::IEventedDictionary<V_EnvManager, uint32_t, V_EnvObject*>& EnvObjects() {
    return *envObjects;
  }
  EditModeProperty& IsEditModeEnabled() { return isEditModeEnabled; }
  const std::string& LevelReadySimpleToken() const { return levelReadySimpleToken; }
  const GridsTable& EnvGrids() const { return envGrids; }
  V_EnvGrid* FindGrid(uint32_t gridInvId) const;
  const Engine::RefList<V_EnvStructure>& ChildStructures() const { return childStructures; }
  // Ids whose views are requested and not yet loaded.
  const std::vector<uint32_t>& LoadQueue() const { return envObjectsLoadQueue; }

  void EnableEditMode(bool enable);

  template <class T>
  T* Get() const {
    const std::vector<V_EnvObject*>* list = ListOf(typeid(T));
    return list == nullptr || list->empty() ? nullptr : static_cast<T*>(list->front());
  }
  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<T*> out;
    if (const std::vector<V_EnvObject*>* list = ListOf(typeid(T)))
      for (V_EnvObject* view : *list)
        out.push_back(static_cast<T*>(view));
    return out;
  }
  template <class T>
  bool TryFindAndShowEnvObject() {
    return TryFindAndShowOfClass(typeid(T));
  }
  bool TryFindAndShowEnvObjectByTag(const std::string& objTagId);
  // `onlySpecial` is not consulted: every task of the group counts.
  bool TryFindAndShowEnvObjectWithTask(const std::string& tasksGroupTypeId, bool onlySpecial);

  glm::vec3 GetPointForMainPlane(const Engine::Ray& ray) const;

  void AddGrid(V_EnvGrid& grid);
  void RemoveGrid(V_EnvGrid& grid);

  // Grid queries.
  V_EnvGrid* FindNearestGrid(config_game::EnvGridGroupType objectGroupType,
                             const glm::vec3& pointPosition,
                             bool isCameraFacialCheck,
                             const V_EnvObject* targetObject) const;
  void UpdateFitMask(const glm::vec3& desiredPosition, IPlaceableObject& placableObject);
  // Every grid repaints from its masks; the grids the object stands on
  // paint its footprint (object views only: the grid remembers it weakly).
  void UpdateEditObjectRegion(IPlaceableObject& placableObject);
  bool ObjectToNearestPosition(const glm::vec3& fromPos,
                               const glm::vec3& toPos,
                               const glm::vec3& potentialGridDir,
                               IPlaceableObject& envObject,
                               glm::vec3& res);
  void UpdateOccupiedMasksOnPositionChanged(IPlaceableObject* placeableObject, bool markNewPos);
  // Whether `grid` takes an object of `group` standing at `point` with the
  // up direction `objectUp`.
  static bool IsGridMatch(const V_EnvGrid& grid,
                          config_game::EnvGridGroupType group,
                          const glm::vec3& objectUp,
                          const glm::vec3& point);

  // GameModels::IV_EnvManager
  std::vector<const config_game::EnvObjType*> GetAllProdConfigs() const override;
  void CollectProdConfigs(std::vector<const config_game::EnvObjType*>& out) const override;
  bool HasSpiceStorage() const override;
  CoreGame::IWeakEventArgs0& EnvObjectsBatchChangedEvent() override {
    return envObjectsBatchChangedEvent;
  }

  void Describe(Engine::FieldVisitor& v) override;

  // Scene value: the level's floors and walls; when empty at construction,
  // every active structure on the manager's object and below it.
  Engine::RefList<V_EnvStructure> childStructures;

 protected:
  void OnConstructed() override;
  void InitialPrepare() override;
  void ClearBeforeDestroy() override;

 private:
  using ObjectBatch = std::map<uint32_t, std::shared_ptr<GameModels::BM_EnvObject>>;

  void SubscribeLevelReady();
  void Init();
  void ReleaseLevel();
  void OnObjectsAdded(const ObjectBatch& batch);
  void OnObjectsRemoved(const ObjectBatch& batch);
  void OnViewLoaded(V_EnvObject* view, uint32_t id, std::weak_ptr<GameModels::BM_EnvObject> model);
  void LeaveQueue(uint32_t id);
  void ResolveIfDone();
  void FollowParentGrid(V_EnvObject& view, GameModels::BM_EnvObject& model);
  void Unregister(uint32_t id, V_EnvObject& view);
  void DropView(uint32_t id, V_EnvObject& view, GameModels::BM_EnvObject* model);
  bool TryFindAndShow(const std::function<bool(V_EnvObject&)>& predicate);
  bool TryFindAndShowOfClass(std::type_index type);
  const std::vector<V_EnvObject*>* ListOf(std::type_index type) const;
  bool PassesPositionCheck(const glm::vec3& point, IPlaceableObject& obj);

  std::string levelReadySimpleToken{cLevelReadySimpleToken};
  std::unique_ptr<EnvObjectsDictionary> envObjects;
  std::vector<std::pair<std::type_index, std::vector<V_EnvObject*>>> envObjectsByType;
  std::vector<uint32_t> envObjectsLoadQueue;
  std::vector<CoreGame::WeakRef<V_EnvObject>> envObjectsLoadToResolve;
  CoreGame::EventedProperty<V_EnvManager, bool> isEditModeEnabled{false};
  GridsTable envGrids;
  // Per view: the subscriptions made for it (parent grid, position).
  std::vector<std::pair<uint32_t, std::unique_ptr<CoreGame::WeakCallbacksStorage>>> viewCallbacks;
  CoreGame::WeakEventArgs0 envObjectsBatchChangedEvent;
  // What the manager follows of one model: its token, its objects and the
  // loads of their views. Emptied when that model is let go of.
  CoreGame::WeakCallbacksStorage levelCallbacks;
  // Releases the level at each desync and subscribes to the new model's.
  CoreGame::ModelFollower reloadFollower;
  bool isPrepared = false;
  bool levelReleased = false;
  bool isInited = false;
  bool isInstalled = false;
};
