#pragma once
// BM_CharacterSpawnData: one character a spawn group may put on the scene.
// It loads the character's view and HUD (ResourceManager, so pooled
// templates come from their pools), places the character, gives it its
// first goal, reports spawn, despawn and the end of the character's task to
// its group, sends the character away on request and queues cutscene locks
// on the character's control.
//
// Cycle: idle (CanSpawn) -> loading (StartSpawn) -> on the scene (spawn
// event) -> leaving (StartDespawn, IsDespawnInProccess) -> idle (the
// character's DestroyEvent: despawn event).
// - StartSpawn answers false while the character exists or a load is
//   pending. A load that fails (a path outside the content root, a missing
//   template, a view template without a character view) is logged naming
//   the path; what arrived is destroyed, the look is given back and the
//   despawn event fires, so the group files the spawn data again.
// - SpawnEvent: a listener added while the character exists is called at
//   once.
// - Locks: first come first served. The holder is not cleared by a despawn;
//   waiting locks wait for the next spawn. A callback is only ever called
//   with a character: releasing the holder while there is none clears the
//   holder and leaves the waiting locks for the next spawn.
// - A character still leaving is not called back by a lock, and a pending
//   load is not cancelled by a block: the load completes and the character
//   spawns (both kept as they are).
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakDelegate.h"
#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "shell/resources/LoadItemArgs2.h"
#include "shell/resources/ResourceManager.h"
#include "simulation/level/IV_Character.h"
#include "simulation/motion/BM_AITypes.h"

namespace client_view_data {
class ViewData_Icons;
}
namespace Engine {
class SceneObject;
}
class IBM_CharacterSpawnLevel;

class BM_CharacterSpawnData {
 public:
  using LoadItemType = CoreGameImpl::LoadItemArgs2<Engine::SceneObject, Engine::SceneObject>;
  using LockCallbackType = CoreGame::WeakDelegate<IV_Character*>;
  using SpawnDataEvent = CoreGame::WeakEventArgs1<BM_CharacterSpawnData*>;

  struct LockItem {
    std::string LockUid;
    LockCallbackType LockCallback;
  };

  BM_CharacterSpawnData(std::string userGroupTypeId, IBM_CharacterSpawnLevel& level);
  virtual ~BM_CharacterSpawnData();
  BM_CharacterSpawnData(const BM_CharacterSpawnData&) = delete;
  BM_CharacterSpawnData& operator=(const BM_CharacterSpawnData&) = delete;

  virtual const std::string& InstanceUid() const = 0;
  virtual std::string CharacterName() const = 0;
  virtual void Dispose();

  bool StartSpawn(eSpawnType spawnType, const glm::vec3& spawnPos, Engine::SceneObject* parentNode);
  void StartDespawn();
  void LockControl(const std::string& lockUid, LockCallbackType lockCallback);
  // False when the lock neither holds the control nor waits for it.
  bool ReleaseControl(const std::string& lockUid);

  const std::string& UserGroupTypeId() const { return userGroupTypeId; }
  SpawnDataEvent& SpawnEvent() { return spawnEvent; }
  SpawnDataEvent& DespawnEvent() { return despawnEvent; }
  SpawnDataEvent& CharacterTaskAccomplishedEvent() { return characterTaskAccomplishedEvent; }
  const std::optional<LoadItemType>& LoadItem() const { return loadItem; }
  IV_Character* Character() const { return character.Target(); }
  CoreGame::WeakCallbacksStorage& WeakCallbacks() { return weakCallbacks; }
  bool IsDespawnInProccess() const { return isDespawnInProccess; }

  bool IsSpawned() const { return spawned && character.IsAlive(); }
  bool IsDespawned() const { return !IsSpawned(); }
  bool IsSpawnInProccess() const { return loadItem.has_value(); }
  bool IsControlLocked() const { return controlLockedByUid.has_value(); }
  bool CanSpawn() const { return !IsSpawned() && !IsSpawnInProccess(); }
  const std::optional<std::string>& ControlLockedByUid() const { return controlLockedByUid; }
  const std::vector<LockItem>& LockItems() const { return lockItems; }

 protected:
  virtual void OnResourcesReady(IV_Character& loaded,
                                Engine::SceneObject& hud,
                                eSpawnType spawnType,
                                const glm::vec3& spawnPos,
                                Engine::SceneObject* parentNode);
  // `gone`: the character being destroyed (its life token already dead).
  virtual void OnDespawned(IV_Character& gone);
  virtual const client_view_data::ViewData_Icons& GetIconsData() const = 0;
  virtual void StartDefaultTask(eSpawnType spawnType) = 0;
  // Starts the two loads through LoadResources.
  virtual void StartLoading() = 0;
  // The look drawn for this spawn goes back (despawn, failed load).
  virtual void ReleaseLook() {}

  // Loads the view (first slot) and the HUD (second slot) of the pending
  // load item. The paths are read again if a load fails: they must stay as
  // they are until the load ends (the spawn data's own strings).
  void LoadResources(const std::string& viewPath, const std::string& hudPath);
  IBM_CharacterSpawnLevel& Level() const { return *level; }

 private:
  void UpdateNextLockControl();
  void OnLoadFailed(const std::string& path, const std::string& reason);
  void OnLoadFailedAfterArrival(const std::string& templateName);
  void CancelLoad();

  std::string userGroupTypeId;
  IBM_CharacterSpawnLevel* level;
  SpawnDataEvent characterTaskAccomplishedEvent;
  SpawnDataEvent despawnEvent;
  SpawnDataEvent spawnEvent;
  std::optional<LoadItemType> loadItem;
  CoreGameImpl::ResourceManager::Handle<Engine::SceneObject> viewHandle;
  CoreGameImpl::ResourceManager::Handle<Engine::SceneObject> hudHandle;
  CoreGame::WeakRef<IV_Character> character;
  bool spawned = false;
  bool isDespawnInProccess = false;
  std::optional<std::string> controlLockedByUid;
  std::vector<LockItem> lockItems;
  CoreGame::WeakCallbacksStorage weakCallbacks;
  // Listeners on the current character; cleared at each despawn, so a pooled
  // character that comes back is not heard twice.
  CoreGame::WeakCallbacksStorage characterCallbacks;
  // Loads of this spawn only; cleared when the load ends or is cancelled.
  CoreGame::WeakCallbacksStorage loadCallbacks;
};
