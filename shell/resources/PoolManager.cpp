/*
 * Keeps one pool for each resource path and passes hand-outs and fresh instances on to it. A fresh
 * instance enters through UpdateInstanceForPool, which wraps it in an entry and records that entry
 * under its instance id. TryFreeEntity later needs only the object, because the id leads to the
 * entry and the entry to its pool. The id map holds plain pointers, while the pools own the
 * entries.
 */
#include "shell/resources/PoolManager.h"

#include "shell/resources/ResourceManager.h"

namespace CoreGameImpl {

PoolManager::~PoolManager() {
  Dispose();
}

PoolRangeEntry* PoolManager::FindPool(std::string_view path) const {
  // The map compares with std::less<>, so a string_view is looked up directly, without building a
  // std::string for each call.
  auto it = poolRangeEntries.find(path);
  return it == poolRangeEntries.end() ? nullptr : it->second.get();
}

void PoolManager::AddToPoolControl(std::string_view path,
                                   int32_t minCount,
                                   int32_t preferablyCount) {
  PoolRangeEntry* pool = FindPool(path);
  if (pool == nullptr)
    pool = poolRangeEntries.emplace(std::string(path), std::make_unique<PoolRangeEntry>())
               .first->second.get();
  // Runs for an existing pool as well, so a later call with a higher minCount tops the pool up.
  pool->Prepare(path, minCount, preferablyCount);
}

bool PoolManager::IsExistPreparedPoolInstance(std::string_view path) const {
  const PoolRangeEntry* pool = FindPool(path);
  return pool != nullptr && pool->IsExistPreparedPoolInstance();
}

PoolInstanceEntry* PoolManager::TryGetInstanceFromPool(
    std::string_view path,
    const CoreGame::WeakDelegateAbstract& loadItem,
    Engine::SceneObject* parent) {
  PoolRangeEntry* pool = FindPool(path);
  return pool == nullptr ? nullptr : pool->TryGetInstanceFromPool(loadItem, parent);
}

bool PoolManager::UpdateInstanceForPool_Default(std::string_view path,
                                                Engine::SceneObject& go,
                                                const CoreGame::WeakDelegateAbstract& loadItem,
                                                Engine::SceneObject* parent) {
  return UpdateInstanceForPool(path, go, nullptr, loadItem, parent);
}

bool PoolManager::UpdateInstanceForPool_Behaviour(std::string_view path,
                                                  Engine::SceneObject& go,
                                                  Engine::Component* component,
                                                  const CoreGame::WeakDelegateAbstract& loadItem,
                                                  Engine::SceneObject* parent) {
  return UpdateInstanceForPool(path, go, component, loadItem, parent);
}

bool PoolManager::UpdateInstanceForPool(std::string_view path,
                                        Engine::SceneObject& go,
                                        Engine::Component* component,
                                        const CoreGame::WeakDelegateAbstract& loadItem,
                                        Engine::SceneObject* parent) {
  PoolRangeEntry* pool = FindPool(path);
  if (pool == nullptr)
    return false;
  Engine::SceneObject& store = ResourceManager::Instance().GetSceneObject();
  bool isForStore = false;
  // The factory runs inside the pool, which first settles its pending pre-fills. isForStore is
  // filled in by the pool and not used here.
  PoolInstanceEntry& entry = pool->UpdateInstanceForPool(
      loadItem, parent, [&] { return std::make_unique<PoolInstanceEntry>(go, component, store); },
      isForStore);
  // emplace leaves an existing record alone, so an id already present keeps its first entry.
  allObjectsUnderPoolControl.emplace(entry.InstanceId(), &entry);
  return true;
}

bool PoolManager::TryFreeEntity(Engine::SceneObject& obj) {
  auto it = allObjectsUnderPoolControl.find(obj.InstanceId());
  if (it == allObjectsUnderPoolControl.end())
    return false;
  PoolInstanceEntry& entry = *it->second;
  // Without this test a second give-back would lower inWorkCount twice and store the entry twice,
  // and two requests could then receive the same object.
  if (entry.inWork)
    entry.pool->FreeEntity(entry);
  return true;
}

void PoolManager::PrepareToDestroyPollableObjects() {
  for (auto& [path, pool] : poolRangeEntries)
    pool->PrepareToDestroyPollableObjects();
}

void PoolManager::Dispose() {
  // The destructor calls Dispose again after an explicit call; the flag makes that second run do
  // nothing.
  if (disposed)
    return;
  disposed = true;
  for (auto& [path, pool] : poolRangeEntries)
    pool->Dispose();
}

}  // namespace CoreGameImpl
