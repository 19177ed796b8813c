/*
 * Drives one character from template load to despawn. StartSpawn sets up loadItem, then the
 * derived StartLoading calls LoadResources, whose two loads report into that item. With view and
 * HUD there, the item's callback runs OnResourcesReady, which places the character, fires
 * spawnEvent and sets the first goal. The character's DestroyEvent leads to OnDespawned and back
 * to idle. A filled loadItem marks a pending load; `spawned` plus the weak character marks one on
 * the scene. Control locks queue beside this cycle, and UpdateNextLockControl hands them on.
 */
#include "simulation/level/BM_CharacterSpawnData.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/components/BaseUtils.h"
#include "core/components/IDestroyableElement.h"
#include "core/logging/LogManager.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "simulation/ai/BM_CharacterInteractionObject.h"
#include "simulation/level/IBM_CharacterSpawnLevel.h"

namespace {

CoreGame::ILog& CharacterSpawnDataLog() {
  static const auto log = CoreGame::LogManager::GetLogger("BM_CharacterSpawnData");
  return *log;
}

}  // namespace

BM_CharacterSpawnData::BM_CharacterSpawnData(std::string userGroupTypeIdValue,
                                             IBM_CharacterSpawnLevel& levelRef)
    : userGroupTypeId(std::move(userGroupTypeIdValue)), level(&levelRef) {
  spawnEvent.InitAddedEvent([this](const SpawnDataEvent::Delegate& listener) {
    if (IsSpawned())
      listener.Invoke(this);
  });
}

BM_CharacterSpawnData::~BM_CharacterSpawnData() {
  Dispose();
}

void BM_CharacterSpawnData::Dispose() {
  // Ends a pending load without firing the despawn event. When the base destructor comes here
  // after a derived one, no handles and no item are left to cancel.
  CancelLoad();
  characterCallbacks.Clear();
  weakCallbacks.Dispose();
}

bool BM_CharacterSpawnData::StartSpawn(eSpawnType spawnType,
                                       const glm::vec3& spawnPos,
                                       Engine::SceneObject* parentNode) {
  if (!CanSpawn())
    return false;
  // The parent may die while the load runs; the weak reference then yields null instead of a
  // dangling pointer.
  CoreGame::WeakRef<Engine::SceneObject> parent(parentNode);
  // The item must exist before StartLoading, because LoadResources does nothing without it. From
  // here on CanSpawn is false.
  loadItem.emplace(weakCallbacks, [this, spawnType, spawnPos, parent](Engine::SceneObject* view,
                                                                      Engine::SceneObject* hud) {
    IV_Character* loaded = view->GetComponent<IV_Character>();
    if (loaded == nullptr) {
      const std::string name = view->Name();
      CoreGame::BaseUtils::Destroy(view);
      CoreGame::BaseUtils::Destroy(hud);
      // Both objects are already destroyed, so the item is emptied first; otherwise CancelLoad
      // would destroy them a second time. The name was copied while the view still existed.
      loadItem.reset();
      OnLoadFailedAfterArrival(name);
      return;
    }
    OnResourcesReady(*loaded, *hud, spawnType, spawnPos, parent.Target());
  });
  try {
    StartLoading();
  } catch (...) {
    // A configuration error (a name group without names, ...): nothing is
    // left half-loaded, and the caller hears of it.
    CancelLoad();
    ReleaseLook();
    throw;
  }
  // True means only that the load was started: one that fails at once also ends here, and the
  // despawn event has told of it.
  return true;
}

void BM_CharacterSpawnData::LoadResources(const std::string& viewPath, const std::string& hudPath) {
  if (!loadItem)
    return;
  // Both paths are checked before either load starts, so a bad HUD path never leaves a view
  // loading.
  for (const std::string* path : {&viewPath, &hudPath}) {
    if (path->empty() || !Engine::Resources::IsSafePath(*path)) {
      OnLoadFailed(*path, "the path is empty or leaves the content root");
      return;
    }
  }
  // The callbacks name the item's half rather than hold a copy of the item,
  // so they fit a callback's own storage; the copy taken at delivery keeps
  // the item's state alive while its callback resets `loadItem`.
  using Deliver = void (LoadItemType::*)(Engine::SceneObject*);
  auto load = [this](const std::string& path, Deliver deliver) {
    CoreGameImpl::ResourceManager::Handle<Engine::SceneObject> handle;
    try {
      handle = CoreGameImpl::ResourceManager::Load<Engine::SceneObject>(
          path, loadCallbacks, [this, at = &path, deliver](Engine::SceneObject* loaded) {
            if (loaded == nullptr) {
              OnLoadFailed(*at, "the template could not be loaded");
            } else if (loadItem) {
              LoadItemType item = *loadItem;
              (item.*deliver)(loaded);
            }
          });
    } catch (const std::exception& e) {
      OnLoadFailed(path, e.what());
    }
    return handle;
  };
  viewHandle = load(viewPath, &LoadItemType::OnData1Loaded);
  if (!loadItem)
    return;  // the view failed at once
  hudHandle = load(hudPath, &LoadItemType::OnData2Loaded);
}

void BM_CharacterSpawnData::CancelLoad() {
  // Handles and callbacks go first, so nothing more is delivered while the item is taken apart.
  if (viewHandle)
    viewHandle->Dispose();
  if (hudHandle)
    hudHandle->Dispose();
  viewHandle.reset();
  hudHandle.reset();
  loadCallbacks.Clear();
  if (loadItem) {
    // Whatever arrived is ours: it never becomes a character.
    Engine::SceneObject* view = loadItem->Data1();
    Engine::SceneObject* hud = loadItem->Data2();
    // The pointers were read before the item goes. If only the view had arrived, `hud` is null and
    // just the view is destroyed.
    loadItem->Dispose();
    loadItem.reset();
    if (view != nullptr)
      CoreGame::BaseUtils::Destroy(view);
    if (hud != nullptr)
      CoreGame::BaseUtils::Destroy(hud);
  }
}

void BM_CharacterSpawnData::OnLoadFailed(const std::string& path, const std::string& reason) {
  // When view and HUD both fail, the first failure empties the item and the second stops here, so
  // one spawn logs and reports once.
  if (!loadItem)
    return;
  CharacterSpawnDataLog().ErrorFormat(
      "Character '{0}' was not spawned: resource '{1}' failed: {2}.",
      {InstanceUid(), path, reason});
  CancelLoad();
  ReleaseLook();
  // Fired last: the load is cancelled and the look returned, so a listener already finds CanSpawn
  // true.
  despawnEvent.Invoke(this);
}

void BM_CharacterSpawnData::OnLoadFailedAfterArrival(const std::string& templateName) {
  CharacterSpawnDataLog().ErrorFormat(
      "Character '{0}' was not spawned: resource '{1}' failed: {2}.",
      {InstanceUid(), templateName, "the template has no character view"});
  CancelLoad();
  ReleaseLook();
  despawnEvent.Invoke(this);
}

void BM_CharacterSpawnData::OnResourcesReady(IV_Character& loaded,
                                             Engine::SceneObject& hud,
                                             eSpawnType spawnType,
                                             const glm::vec3& spawnPos,
                                             Engine::SceneObject* parentNode) {
  // The load is over: its handles and the item are spent.
  viewHandle.reset();
  hudHandle.reset();
  character = CoreGame::WeakRef<IV_Character>(&loaded);
  spawned = true;
  if (auto* interaction =
          dynamic_cast<BM_CharacterInteractionObject*>(loaded.CharacterInteraction()))
    interaction->UpdateUserGroupTypeId(userGroupTypeId);
  loaded.Init(InstanceUid(), hud, CharacterName(), GetIconsData());
  Engine::SceneObject& node = loaded.SceneNode();
  node.SetParent(parentNode, true);
  node.GetTransform().SetPosition(spawnPos);
  // The callback captures the character itself, because the weak reference is already dead when
  // the destroy event arrives.
  if (auto* destroyable = dynamic_cast<CoreGame::IDestroyableElement*>(&loaded))
    destroyable->DestroyEvent().AddListener(
        characterCallbacks,
        [this, &loaded](CoreGame::IDestroyableElement*) { OnDespawned(loaded); });
  loadItem.reset();
  loadCallbacks.Clear();
  spawnEvent.Invoke(this);
  if (!IsSpawned())
    return;  // a listener took the character away
  StartDefaultTask(spawnType);
  // The first live lock that waited for a character gets it here, after the default goal is set.
  UpdateNextLockControl();
  if (IV_Character* current = Character())
    current->TaskTimeComeEvent().AddListener(
        characterCallbacks, [this](IV_Character*) { characterTaskAccomplishedEvent.Invoke(this); });
}

void BM_CharacterSpawnData::StartDespawn() {
  IV_Character* current = Character();
  // A locked character is not sent away, and a second request while it is leaving creates no
  // second goal.
  if (IsControlLocked() || current == nullptr || isDespawnInProccess)
    return;
  IBM_Character* interaction = current->CharacterInteraction();
  if (interaction == nullptr)
    return;
  level->CreateGoal_GoAway_Despawn(*interaction);
  isDespawnInProccess = true;
}

void BM_CharacterSpawnData::OnDespawned(IV_Character& gone) {
  if (!spawned)
    return;  // heard once per spawn
  // Cleared before the event, so listeners see IsSpawned false and a repeated destroy event is
  // ignored.
  spawned = false;
  despawnEvent.Invoke(this);
  if (gone.IsLockedSpawnResource()) {
    // Cleared before the event, so listeners find the resource unlocked.
    gone.SetIsLockedSpawnResource(false);
    characterTaskAccomplishedEvent.Invoke(this);
  }
  loadItem.reset();
  character.Reset();
  isDespawnInProccess = false;
  characterCallbacks.Clear();
  ReleaseLook();
}

void BM_CharacterSpawnData::LockControl(const std::string& lockUid, LockCallbackType lockCallback) {
  // The holder asking again is called back at once and not queued twice.
  if (controlLockedByUid == lockUid) {
    if (IV_Character* current = Character())
      lockCallback.Invoke(current);
    return;
  }
  lockItems.push_back({lockUid, std::move(lockCallback)});
  if (!IsControlLocked() && IsSpawned())
    UpdateNextLockControl();
}

bool BM_CharacterSpawnData::ReleaseControl(const std::string& lockUid) {
  // With A holding and B and C waiting, releasing A hands control to B. Releasing C then only
  // erases its entry, and releasing B finds the queue empty and ends the lock.
  if (controlLockedByUid == lockUid) {
    UpdateNextLockControl();
    return true;
  }
  return std::erase_if(lockItems, [&](const LockItem& item) { return item.LockUid == lockUid; }) >
         0;
}

void BM_CharacterSpawnData::UpdateNextLockControl() {
  IV_Character* current = Character();
  if (current == nullptr) {
    // Nobody to hand the control to: the waiting locks wait for the next
    // spawn.
    controlLockedByUid.reset();
    return;
  }
  while (!lockItems.empty()) {
    // The item leaves the queue before its callback runs, so the callback may itself change
    // lockItems. Locks whose callback has died are dropped without ever holding control.
    LockItem item = std::move(lockItems.front());
    lockItems.erase(lockItems.begin());
    if (!item.LockCallback.IsAlive())
      continue;
    // Read before the holder changes: EnableControl runs only on the step from unlocked to locked,
    // not when one lock follows another.
    const bool wasLocked = IsControlLocked();
    controlLockedByUid = item.LockUid;
    item.LockCallback.Invoke(current);
    if (!wasLocked)
      if (IV_Character* still = Character())
        still->EnableControl();
    return;
  }
  // No live lock was left, so the last holder's lock ends here.
  if (IsControlLocked()) {
    current->DisableControl();
    controlLockedByUid.reset();
  }
}
