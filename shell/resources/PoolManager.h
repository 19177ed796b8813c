#pragma once
// PoolManager: the object pools, one per resource path, owned by the
// resource manager (installed into the core's ResourceManagerHost, so the
// pool-aware destroy hands pooled objects back here).
//
// AddToPoolControl(path, minCount, preferablyCount) creates the path's pool
// when missing and pre-fills it. IsExistPreparedPoolInstance(path): the path
// has a stored instance. TryGetInstanceFromPool hands one out for a request
// (never for a pre-fill request), put to work under `parent`.
// UpdateInstanceForPool_Default / _Behaviour take a fresh instance into the
// path's pool (false when the path has no pool). TryFreeEntity: false for an
// object that never joined a pool; true otherwise, taking an in-use one back
// (a second give-back changes nothing). Objects are known by instance id;
// ids are never forgotten. Hand-out and give-back allocate nothing in the
// steady state. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/app/PoolManager.h"
#include "shell/resources/PoolRangeEntry.h"

namespace CoreGameImpl {

class PoolManager final : public CoreGame::PoolManager {
 public:
  PoolManager() = default;
  ~PoolManager() override;
  PoolManager(const PoolManager&) = delete;
  PoolManager& operator=(const PoolManager&) = delete;

  void AddToPoolControl(std::string_view path, int32_t minCount, int32_t preferablyCount);
  bool IsExistPreparedPoolInstance(std::string_view path) const;
  PoolInstanceEntry* TryGetInstanceFromPool(std::string_view path,
                                            const CoreGame::WeakDelegateAbstract& loadItem,
                                            Engine::SceneObject* parent);
  bool UpdateInstanceForPool_Default(std::string_view path,
                                     Engine::SceneObject& go,
                                     const CoreGame::WeakDelegateAbstract& loadItem,
                                     Engine::SceneObject* parent);
  bool UpdateInstanceForPool_Behaviour(std::string_view path,
                                       Engine::SceneObject& go,
                                       Engine::Component* component,
                                       const CoreGame::WeakDelegateAbstract& loadItem,
                                       Engine::SceneObject* parent);
  bool TryFreeEntity(Engine::SceneObject& obj) override;
  void PrepareToDestroyPollableObjects();
  void Dispose();

  // The pool of a path, or null (tests and views).
  PoolRangeEntry* FindPool(std::string_view path) const;
  bool IsUnderPoolControl(const Engine::SceneObject& obj) const {
    return allObjectsUnderPoolControl.contains(obj.InstanceId());
  }

 private:
  bool UpdateInstanceForPool(std::string_view path,
                             Engine::SceneObject& go,
                             Engine::Component* component,
                             const CoreGame::WeakDelegateAbstract& loadItem,
                             Engine::SceneObject* parent);

  std::map<std::string, std::unique_ptr<PoolRangeEntry>, std::less<>> poolRangeEntries;
  // Every object that ever joined a pool, by instance id; in use or not is
  // the entry's own flag (so give-back and hand-out never touch the map).
  std::unordered_map<int64_t, PoolInstanceEntry*> allObjectsUnderPoolControl;
  bool disposed = false;
};

}  // namespace CoreGameImpl
