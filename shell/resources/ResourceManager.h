#pragma once
// ResourceManager: loads object templates by resource path, keeps each for
// the run, and turns requests into instances (fresh or pooled) or, for a
// preload, hands over the template itself.
//
// It is a component on the core's ResourceManagerHost object (the global one,
// kept across scene loads), added on first use; it installs its PoolManager
// there, so the pool-aware destroy hands pooled objects back to it.
//
// Modes, chosen per call by AppState::IsStateLoaded():
// - false (before and during loading): every load and preload is served
//   inside the call and returns nothing; errors reach the caller.
// - true: loads and preloads are queued and served by the per-frame step,
//   one engine load at a time, first in first out, and at most one queued
//   instantiation per frame across all templates; the call returns the
//   caller's delegate as the handle (disposing it cancels the request). A
//   cached template with a stored pool instance, and a preload of a cached
//   template, are served inside the call (nothing is returned).
// Callbacks get T*: the instance (T = Engine::SceneObject) or its T
// component (T a component type; null when the template has none). A
// queued load that fails is logged ("Resource of type 'Entity' is not
// found. Path: '{0}'." with the engine's reason attached) and every live
// callback of it is called once with null, so callers hear of it; a later
// request queues a new load. Any other T raises NotImplementedException
// "Try load not supported resource type '{0}', by path '{1}'." before
// anything is queued. Paths are checked by the engine: one that leaves the
// content root is refused (TemplateError Refused), never loaded.
// Main thread only.
#include <deque>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Exceptions.h"
#include "core/app/AppState.h"
#include "core/components/TypeName.h"
#include "core/events/WeakDelegate.h"
#include "core/logging/ILog.h"
#include "engine/scene/Component.h"
#include "shell/resources/InstantiateEntry.h"
#include "shell/resources/LoadItemArgs2.h"
#include "shell/resources/PoolManager.h"
#include "shell/resources/ResourceEntry.h"
#include "shell/resources/eResourceType.h"

namespace CoreGameImpl {

class ResourceManager final : public Engine::Component {
 public:
  template <class T>
  using Handle = std::optional<CoreGame::WeakDelegateArgs1<T*>>;

  ResourceManager();
  ~ResourceManager() override;

  // Found on, or added to, the core's global ResourceManagerHost object.
  static ResourceManager& Instance();
  static CoreGame::ILog& Logger();
  static CoreGameImpl::PoolManager& PoolManager() { return *Instance().poolManager; }

  template <class T>
  static Handle<T> Load(std::string_view path,
                        const CoreGame::WeakDelegateArgs1<T*>& loadedCallback,
                        EntityObject* parent = nullptr) {
    CheckType<T>(path);
    if constexpr (ResourceType::GetResourceType<T>() != eResourceType::Unknown) {
      ResourceManager& self = Instance();
      if (CoreGame::AppState::IsStateLoaded())
        return self.LoadAsync<T>(path, loadedCallback, parent);
      self.LoadSyncImpl<T>(path, loadedCallback, parent);
    }
    return std::nullopt;
  }

  template <class T>
  static Handle<T> Load(std::string_view path,
                        CoreGame::WeakCallbacksStorage& callbackStorage,
                        CoreGame::Callback<T*> callback,
                        EntityObject* parent = nullptr) {
    return Load<T>(path, CoreGame::WeakDelegateArgs1<T*>(callbackStorage, std::move(callback)),
                   parent);
  }

  // Always served inside the call, whatever the mode.
  template <class T>
  void LoadSync(std::string_view path,
                CoreGame::WeakCallbacksStorage& callbackStorage,
                CoreGame::Callback<T*> resultCallback,
                EntityObject* parent) {
    auto delegate = callbackStorage.CreateDelegate<T*>(std::move(resultCallback));
    CheckType<T>(path);
    if constexpr (ResourceType::GetResourceType<T>() != eResourceType::Unknown)
      LoadSyncImpl<T>(path, delegate, parent);
  }

  static void Preload(std::string_view path) { Preload<EntityObject>(path, nullptr); }

  template <class T>
  static Handle<T> Preload(std::string_view path,
                           CoreGame::WeakCallbacksStorage& callbackStorage,
                           CoreGame::Callback<T*> loadedCallback) {
    const CoreGame::WeakDelegateArgs1<T*> delegate(callbackStorage, std::move(loadedCallback));
    return Preload<T>(path, &delegate);
  }

  // `resourceLoadedCallback` may be null (load into the cache only).
  template <class T>
  static Handle<T> Preload(std::string_view path,
                           const CoreGame::WeakDelegateArgs1<T*>* resourceLoadedCallback) {
    CheckType<T>(path);
    if constexpr (ResourceType::GetResourceType<T>() != eResourceType::Unknown) {
      ResourceManager& self = Instance();
      if (CoreGame::AppState::IsStateLoaded())
        return self.PreloadAsync<T>(path, resourceLoadedCallback);
      ResourceLoadedEntry& loaded = self.PreloadSync(path);
      if (resourceLoadedCallback != nullptr)
        resourceLoadedCallback->Invoke(ResourceLoadedCallbackOf<T>::Pick(loaded.RawLoadedObject()));
    }
    return std::nullopt;
  }

  template <class T1, class T2>
  static LoadItemArgs2<T1, T2> CreateLoadItem(CoreGame::WeakCallbacksStorage& callbackStorage,
                                              CoreGame::Callback<T1*, T2*> callback) {
    return LoadItemArgs2<T1, T2>(callbackStorage, std::move(callback));
  }

  // Introspection (tests, loading views).
  size_t LoadingCount() const { return resourcesToLoading.size(); }
  size_t LoadedCount() const { return resourcesLoaded.size(); }
  size_t ToInstantiateCount() const { return resourcesToInstantiate.size(); }
  // The first cached entry of the path, or null.
  ResourceLoadedEntry* FindLoaded(std::string_view path) const;

 protected:
  void Awake() override;
  void OnFrameUpdate() override;

 private:
  template <class T>
  static void CheckType(std::string_view path) {
    if constexpr (ResourceType::GetResourceType<T>() == eResourceType::Unknown)
      throw CoreGame::NotImplementedException("Try load not supported resource type '" +
                                              CoreGame::TypeName<T>() + "', by path '" +
                                              std::string(path) + "'.");
  }

  template <class T>
  Handle<T> LoadAsync(std::string_view path,
                      const CoreGame::WeakDelegateArgs1<T*>& loadedCallback,
                      EntityObject* parent) {
    if (ResourceLoadedEntry* loaded = FindLoaded(path)) {
      if (poolManager->IsExistPreparedPoolInstance(path)) {
        InstantiateEntryOf<T>::Instantiate(*loaded, loadedCallback, parent);
        return std::nullopt;
      }
      loaded->AddInstantiateEntry(std::make_unique<InstantiateEntryOf<T>>(loadedCallback, parent));
      AddToInstantiate(*loaded);
      return loadedCallback;
    }
    GetOrCreateLoading(path).AddInstantiateEntry(
        std::make_unique<InstantiateEntryOf<T>>(loadedCallback, parent));
    return loadedCallback;
  }

  template <class T>
  Handle<T> PreloadAsync(std::string_view path,
                         const CoreGame::WeakDelegateArgs1<T*>* resourceLoadedCallback) {
    if (ResourceLoadedEntry* loaded = FindLoaded(path)) {
      if (resourceLoadedCallback != nullptr)
        resourceLoadedCallback->Invoke(
            ResourceLoadedCallbackOf<T>::Pick(loaded->RawLoadedObject()));
      return std::nullopt;
    }
    ResourceLoadingEntry& loading = GetOrCreateLoading(path);
    if (resourceLoadedCallback == nullptr)
      return std::nullopt;
    loading.AddResourceLoadedCallback(
        std::make_unique<ResourceLoadedCallbackOf<T>>(*resourceLoadedCallback));
    return *resourceLoadedCallback;
  }

  template <class T>
  void LoadSyncImpl(std::string_view path,
                    const CoreGame::WeakDelegateArgs1<T*>& loadedCallback,
                    EntityObject* parent) {
    ResourceLoadedEntry& loaded = PreloadSync(path);
    InstantiateEntryOf<T>::Instantiate(loaded, loadedCallback, parent);
  }

  // The cached entry, loading the template at once when it is not cached.
  ResourceLoadedEntry& PreloadSync(std::string_view path);
  ResourceLoadingEntry& GetOrCreateLoading(std::string_view path);
  void AddToInstantiate(ResourceLoadedEntry& entry);
  void StepLoading();
  void StepInstantiate();

  std::list<std::unique_ptr<ResourceLoadingEntry>> resourcesToLoading;
  std::vector<std::unique_ptr<ResourceLoadedEntry>> resourcesLoaded;
  std::deque<ResourceLoadedEntry*> resourcesToInstantiate;
  CoreGameImpl::PoolManager* poolManager = nullptr;  // owned by the core's ResourceManagerHost
};

}  // namespace CoreGameImpl
