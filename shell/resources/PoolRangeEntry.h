#pragma once
// PoolRangeEntry: the pool of one resource path.
//
// Prepare(path, minCount, preferablyCount) pre-fills: nothing when MinCount
// is already that high; the template is preloaded on the first call; one
// load request per missing instance, each identified by a do-nothing
// delegate in the pool's own storage (loadingCallbacks). Stored instances
// are handed out last in, first out; a fresh instance made for a request
// while pre-fills are pending cancels the newest one, so the pool ends up
// the size of the largest demand (or MinCount). It never shrinks.
// Hand-out and give-back allocate nothing in the steady state. Main thread
// only.
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string_view>
#include <vector>

#include "core/events/WeakDelegate.h"
#include "shell/resources/PoolInstanceEntry.h"

namespace CoreGameImpl {

class PoolRangeEntry {
 public:
  using Factory = std::function<std::unique_ptr<PoolInstanceEntry>()>;

  PoolRangeEntry() = default;
  PoolRangeEntry(const PoolRangeEntry&) = delete;
  PoolRangeEntry& operator=(const PoolRangeEntry&) = delete;

  int32_t MinCount() const { return minCount_; }
  int32_t PreferablyCount() const { return preferablyCount_; }

  void Prepare(std::string_view path, int32_t minCount, int32_t preferablyCount);
  bool IsExistPreparedPoolInstance() const { return !preparedInstances.empty(); }
  // Takes an in-use entry back into the store.
  PoolInstanceEntry& FreeEntity(PoolInstanceEntry& entry);
  PoolInstanceEntry* TryGetInstanceFromPool(const CoreGame::WeakDelegateAbstract& loadCallback,
                                            Engine::SceneObject* parent);
  PoolInstanceEntry& UpdateInstanceForPool(const CoreGame::WeakDelegateAbstract& loadCallback,
                                           Engine::SceneObject* parent,
                                           const Factory& factoryCallback,
                                           bool& isForStore);
  void PrepareToDestroyPollableObjects();
  void Dispose();

  // Introspection for tests and views.
  size_t PreparedCount() const { return preparedInstances.size(); }
  size_t InWorkCount() const { return inWorkCount; }
  size_t PendingPrefillCount() const { return loadingCallbacks.size(); }
  size_t TotalCount() const { return instances.size(); }

 private:
  bool IsPendingPrefill(const CoreGame::WeakDelegateAbstract& loadCallback) const;

  int32_t minCount_ = 0;
  int32_t preferablyCount_ = 0;
  CoreGame::WeakCallbacksStorage weakCallbacks;
  std::list<CoreGame::WeakDelegateArgs1<Engine::SceneObject*>> loadingCallbacks;
  std::vector<PoolInstanceEntry*> preparedInstances;
  size_t inWorkCount = 0;
  std::vector<std::unique_ptr<PoolInstanceEntry>> instances;  // every entry, owned
};

}  // namespace CoreGameImpl
