/*
 * Holds the instances of one path and moves each between a stack of stored entries and the in-use
 * state. Prepare sends pre-fill requests whose handles wait in loadingCallbacks; when a load
 * delivers, UpdateInstanceForPool compares its handle with that list to decide between storing the
 * instance and putting it to work. Entries stay in instances, which owns them, while
 * preparedInstances only points at them.
 */
#include "shell/resources/PoolRangeEntry.h"

#include <algorithm>

#include "shell/resources/ResourceManager.h"

namespace CoreGameImpl {

void PoolRangeEntry::Prepare(std::string_view path, int32_t minCount, int32_t preferablyCount) {
  // MinCount only rises: with 2 recorded, a request for 5 sends 3 loads, and a later request for 4
  // returns here and leaves preferablyCount_ as it was.
  if (minCount_ >= minCount)
    return;
  if (minCount_ <= 0)
    ResourceManager::Preload(path);
  const int32_t missing = minCount - minCount_;
  // Recorded before the requests go out: in the synchronous mode they are
  // served inside the loop, and a pre-fill must find its pool ready.
  minCount_ = minCount;
  preferablyCount_ = preferablyCount;
  for (int32_t i = 0; i < missing; ++i) {
    CoreGame::WeakDelegateArgs1<Engine::SceneObject*> handle(weakCallbacks,
                                                             [](Engine::SceneObject*) {});
    // The list entry must equal the handle passed to Load, since IsEqual is how the arriving
    // instance is recognised as a pre-fill.
    loadingCallbacks.push_back(handle);
    ResourceManager::Load<Engine::SceneObject>(path, handle);
  }
}

bool PoolRangeEntry::IsPendingPrefill(const CoreGame::WeakDelegateAbstract& loadCallback) const {
  return std::any_of(loadingCallbacks.begin(), loadingCallbacks.end(),
                     [&](const auto& handle) { return handle.IsEqual(loadCallback); });
}

PoolInstanceEntry& PoolRangeEntry::FreeEntity(PoolInstanceEntry& entry) {
  entry.inWork = false;
  // The entry must be in use: the count is unsigned and would wrap below zero.
  --inWorkCount;
  preparedInstances.push_back(&entry);
  entry.ReturnToStore();
  return entry;
}

PoolInstanceEntry* PoolRangeEntry::TryGetInstanceFromPool(
    const CoreGame::WeakDelegateAbstract& loadCallback,
    Engine::SceneObject* parent) {
  // A pre-fill has to produce a new instance; giving it a stored one would leave the pool short.
  if (IsPendingPrefill(loadCallback))
    return nullptr;
  while (!preparedInstances.empty()) {
    PoolInstanceEntry* entry = preparedInstances.back();
    preparedInstances.pop_back();
    // A stored object destroyed behind the pool's back is dropped from it.
    if (!entry->IsPresent())
      continue;
    entry->inWork = true;
    ++inWorkCount;
    entry->PrepareToWork(parent);
    return entry;
  }
  return nullptr;
}

PoolInstanceEntry& PoolRangeEntry::UpdateInstanceForPool(
    const CoreGame::WeakDelegateAbstract& loadCallback,
    Engine::SceneObject* parent,
    const Factory& factoryCallback,
    bool& isForStore) {
  isForStore = false;
  auto pending = std::find_if(loadingCallbacks.begin(), loadingCallbacks.end(),
                              [&](const auto& handle) { return handle.IsEqual(loadCallback); });
  if (pending != loadingCallbacks.end()) {
    loadingCallbacks.erase(pending);
    isForStore = true;
  } else if (!loadingCallbacks.empty()) {
    // This instance takes the place of the newest pending pre-fill.
    loadingCallbacks.back().Dispose();
    // With 3 pre-fills pending, one real request leaves 2, so the pool still ends at 3 instances.
    loadingCallbacks.pop_back();
  }
  instances.push_back(factoryCallback());
  PoolInstanceEntry& entry = *instances.back();
  // Set before the entry is stored or put to work, as a give-back reaches the pool through this
  // pointer.
  entry.pool = this;
  if (isForStore) {
    preparedInstances.push_back(&entry);
    entry.PrepareToStore(true);
  } else {
    entry.inWork = true;
    ++inWorkCount;
    entry.PrepareToWork(parent);
  }
  return entry;
}

void PoolRangeEntry::PrepareToDestroyPollableObjects() {
  // In-use and stored entries are visited separately, so an entry dropped because its object was
  // gone is in neither group and is skipped.
  for (auto& entry : instances)
    if (entry->inWork)
      entry->PrepareToDestroy();
  for (PoolInstanceEntry* entry : preparedInstances)
    entry->PrepareToDestroy();
}

void PoolRangeEntry::Dispose() {
  weakCallbacks.Dispose();
  for (auto& handle : loadingCallbacks)
    handle.Dispose();
}

}  // namespace CoreGameImpl
