/*
 * Brings one template instance into the scene for each loader and reports its arrival. Load and
 * LoadSync both pass LoadCheck, set loadingItem as the pending mark and end in OnArrived, which
 * publishes the instance and runs the ready callback. Unload undoes all of this. Two static lists,
 * sorted by priority, let groups of loaders be loaded or unloaded together, with a shared counter
 * tracking progress.
 */
#include "shell/resources/PrefabLoader.h"

#include <algorithm>

#include "core/Exceptions.h"
#include "core/components/BaseUtils.h"
#include "core/components/ISceneComponentSingletonControl.h"
#include "core/logging/LogManager.h"
#include "engine/scene/FieldVisitor.h"
#include "shell/resources/ResourceManager.h"

namespace CoreGameImpl {

namespace {
CoreGame::ILog& PrefabLoaderLog() {
  // Created on first use and shared by all loaders.
  static const std::unique_ptr<CoreGame::ILog> log =
      CoreGame::LogManager::GetLogger("PrefabLoader");
  return *log;
}
}  // namespace

std::vector<PrefabLoader*>& PrefabLoader::resyncReloadedList() {
  static std::vector<PrefabLoader*> list;
  return list;
}

std::vector<PrefabLoader*>& PrefabLoader::startedPrefabsLoaders() {
  static std::vector<PrefabLoader*> list;
  return list;
}

PrefabLoader::PrefabLoader() = default;

PrefabLoader::~PrefabLoader() {
  // Never left behind in the static lists, however the loader ends.
  RemoveFrom(resyncReloadedList(), *this);
  RemoveFrom(startedPrefabsLoaders(), *this);
}

void PrefabLoader::Describe(Engine::FieldVisitor& visitor) {
  CoreGame::GameBehaviour::Describe(visitor);
  visitor.Field("prefabPath", prefabPath);
  visitor.Field("instanceRef", instanceRef);
  visitor.Field("isReloadOnResync", isReloadOnResync);
  visitor.Field("isLoadOnStart", isLoadOnStart);
  visitor.Field("loadPriority", loadPriority);
}

void PrefabLoader::OnConstructed() {
  CoreGame::GameBehaviour::OnConstructed();
  // Records the state at construction; later loads and unloads do not change it.
  wasInstanceFromStart = instanceRef.Get() != nullptr || isLoadOnStart;
  instanceRefImpl.SetValue(instanceRef.Get());
  if (isReloadOnResync)
    InsertSorted(resyncReloadedList(), *this);
  if (isLoadOnStart)
    InsertSorted(startedPrefabsLoaders(), *this);
}

void PrefabLoader::ClearBeforeDespawn() {
  CoreGame::GameBehaviour::ClearBeforeDespawn();
  RemoveFrom(resyncReloadedList(), *this);
  RemoveFrom(startedPrefabsLoaders(), *this);
}

void PrefabLoader::InsertSorted(std::vector<PrefabLoader*>& list, PrefabLoader& loader) {
  // A loader is listed at most once, so a repeated insert leaves the order as it is.
  if (std::find(list.begin(), list.end(), &loader) != list.end())
    return;
  // Bisection: an element of equal priority when met, else the insertion point.
  size_t lo = 0;
  size_t hi = list.size();
  while (lo < hi) {
    // For priorities 1, 3, 3, 7 and a new 5, mid 2 holds 3 and moves lo to 3, then mid 3 holds 7
    // and moves hi to 3, so the loader goes in before the 7.
    const size_t mid = lo + (hi - lo) / 2;
    const int32_t p = list[mid]->loadPriority;
    if (p == loader.loadPriority) {
      // The new loader goes in front of the equal one that was met, so equal priorities stay
      // together but not in order of arrival.
      lo = mid;
      break;
    }
    if (p < loader.loadPriority)
      lo = mid + 1;
    else
      hi = mid;
  }
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(lo), &loader);
}

void PrefabLoader::RemoveFrom(std::vector<PrefabLoader*>& list, PrefabLoader& loader) {
  list.erase(std::remove(list.begin(), list.end(), &loader), list.end());
}

bool PrefabLoader::LoadCheck(const CoreGame::Callback<>& readyCallback) {
  // An instance already in place counts as success: the callback runs before Load returns and no
  // request is made.
  if (instanceRef.Get() != nullptr) {
    if (readyCallback)
      readyCallback();
    return false;
  }
  if (loadingItem.has_value())
    throw CoreGame::NotImplementedException("More than one resource request isn't supported!");
  return true;
}

void PrefabLoader::Load(CoreGame::WeakCallbacksStorage& callbacksStorage,
                        CoreGame::Callback<> readyCallback) {
  if (!LoadCheck(readyCallback))
    return;
  if (readyCallback)
    resultCallback.emplace(callbacksStorage, std::move(readyCallback));
  // Marked pending before the call: in the synchronous mode the arrival
  // runs inside it and clears the mark.
  loadingItem.emplace();
  try {
    auto handle = ResourceManager::Load<Engine::SceneObject>(
        prefabPath, WeakCallbacks(), [this](Engine::SceneObject* go) { OnArrived(go, true); },
        &GetSceneObject());
    // An empty mark means OnArrived has already run inside the call. Storing the handle then would
    // make a finished request look pending.
    if (loadingItem.has_value())
      loadingItem = handle;
  } catch (...) {
    // A mark left behind would make the next Load throw as if a request were still running.
    loadingItem.reset();
    resultCallback.reset();
    throw;
  }
  if (loadingItem.has_value() && !loadingItem->IsAlive())
    loadingItem.reset();  // served inside the call
}

void PrefabLoader::LoadSync(CoreGame::WeakCallbacksStorage& callbacksStorage,
                            CoreGame::Callback<> readyCallback) {
  if (!LoadCheck(readyCallback))
    return;
  // A second request made from inside this call meets the mark in LoadCheck and throws.
  loadingItem.emplace();
  if (readyCallback)
    resultCallback.emplace(callbacksStorage, std::move(readyCallback));
  try {
    // Passing false makes OnArrived keep the callback in resultCallback after running it, while
    // Load passes true and has it released.
    ResourceManager::Instance().LoadSync<Engine::SceneObject>(
        prefabPath, WeakCallbacks(), [this](Engine::SceneObject* go) { OnArrived(go, false); },
        &GetSceneObject());
  } catch (...) {
    loadingItem.reset();
    resultCallback.reset();
    throw;
  }
}

void PrefabLoader::OnArrived(Engine::SceneObject* instance, bool disposeResult) {
  // Cleared first, so the ready callback already finds the loader idle and may call Unload or Load
  // itself.
  loadingItem.reset();
  if (instance == nullptr) {
    // The template could not be loaded (logged by the resource manager).
    PrefabLoaderLog().ErrorFormat("Prefab '{0}' was not loaded for '{1}'.",
                                  {prefabPath, GetSceneObject().Name()});
    // On failure the ready callback is dropped without being run.
    resultCallback.reset();
    return;
  }
  // Both references are set before the callback runs, so it can read the instance from the loader.
  instanceRef.Set(instance);
  instanceRefImpl.SetValue(instance);
  if (resultCallback) {
    // Invoked through a copy, because the callback may call Unload, which resets resultCallback
    // while it is still running.
    auto callback = *resultCallback;
    if (disposeResult)
      resultCallback.reset();
    callback.Invoke();
    if (disposeResult)
      callback.Dispose();
  }
}

bool PrefabLoader::Unload() {
  // A pending request counts as something to unload even when no instance has arrived yet.
  if (!HaveToUnload())
    return false;
  if (Engine::SceneObject* instance = instanceRef.Get()) {
    std::vector<CoreGame::GameBehaviour*> behaviours;
    // Collected before the destroy, while the hierarchy can still be walked. Inactive children are
    // included so that singletons on them are cleared too.
    instance->GetComponentsInChildren(behaviours, /*includeInactive=*/true);
    std::vector<CoreGame::ISceneComponentSingletonControl*> singletons;
    for (CoreGame::GameBehaviour* b : behaviours)
      if (auto* s = dynamic_cast<CoreGame::ISceneComponentSingletonControl*>(b))
        singletons.push_back(s);
    CoreGame::BaseUtils::Destroy(instance);
    for (auto* s : singletons)
      s->DestroyInstance();
  }
  if (loadingItem.has_value()) {
    // Disposing the handle is what cancels the request; resetting the optional alone would only
    // forget it.
    loadingItem->Dispose();
    loadingItem.reset();
  }
  resultCallback.reset();
  instanceRef.Set(nullptr);
  instanceRefImpl.SetValue(nullptr);
  // Otherwise GetLoadedComponent could keep answering from the instance just given up.
  cachedComponent.Set(nullptr);
  return true;
}

void PrefabLoader::WarnCacheRewritten() {
  PrefabLoaderLog().WarnFormat("Cached component in PrefabLoader rewrited. Game object name: {0}",
                               {GetSceneObject().Name()});
}

std::shared_ptr<PrefabLoader::Progress> PrefabLoader::LoadByListWithProgress(
    const std::vector<PrefabLoader*>& loadersList,
    CoreGame::WeakCallbacksStorage& callbacksStorage) {
  // Starts at the number of loaders: with 3 loaders, one of them already holding its instance, the
  // value is 2 or less on return. An empty list starts at 0, so a caller should read the value
  // before waiting for a change.
  auto progress = std::make_shared<Progress>(static_cast<int32_t>(loadersList.size()), nullptr);
  // Copied because loadersList may be one of the static lists, and an instance arriving inside
  // Load can bring loaders that insert themselves into it.
  const std::vector<PrefabLoader*> snapshot = loadersList;
  // Each callback shares ownership of the counter, which therefore outlives this call even if the
  // caller drops the result.
  for (PrefabLoader* loader : snapshot)
    loader->Load(callbacksStorage, [progress] { progress->SetValue(progress->Value() - 1); });
  return progress;
}

std::shared_ptr<PrefabLoader::Progress> PrefabLoader::StartLoadStartedPrefabs(
    CoreGame::WeakCallbacksStorage& callbacksStorage) {
  return LoadByListWithProgress(resyncReloadedList(), callbacksStorage);
}

std::shared_ptr<PrefabLoader::Progress> PrefabLoader::StartLoadDynamicPrefabs(
    CoreGame::WeakCallbacksStorage& callbacksStorage) {
  return LoadByListWithProgress(startedPrefabsLoaders(), callbacksStorage);
}

void PrefabLoader::StartUnloadAll() {
  // Copied because destroying an instance can remove nested loaders from the list during the loop.
  const std::vector<PrefabLoader*> snapshot = resyncReloadedList();
  for (PrefabLoader* loader : snapshot)
    loader->Unload();
}

}  // namespace CoreGameImpl
