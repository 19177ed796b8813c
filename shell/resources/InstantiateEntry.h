#pragma once
// The instantiate entries: they make the instance for one load request.
//
// Instantiate(loadedEntry, callback, parent): a stored instance from the
// path's pool when there is one (already put to work under `parent`); else a
// copy of the template under `parent` (no parent: at the scene root),
// offered to the pools; when no pool takes it, the copy is initialised here
// (three passes). Then the callback gets the instance (Default) or its T
// component (Behaviour; null when the template has none). The callback also
// identifies the request to the pools. A parent that was destroyed before
// the request's turn makes no instance: the callback gets null. Fail(): the
// template could not be loaded; the callback gets null. The manager skips
// dead entries before asking them. Main thread only.
#include "core/components/BaseUtils.h"
#include "core/events/WeakDelegate.h"
#include "core/events/WeakRef.h"
#include "engine/assets/Instantiate.h"
#include "shell/resources/PoolManager.h"
#include "shell/resources/ResourceEntry.h"

namespace CoreGameImpl {

// The resource manager's pools (defined with the manager).
PoolManager& ActivePools();

template <class T>
class InstantiateEntryOf : public IInstantiateEntry {
 public:
  InstantiateEntryOf(CoreGame::WeakDelegateArgs1<T*> callback, EntityObject* parent)
      : Callback(std::move(callback)), Parent(parent), hasParent(parent != nullptr) {}

  bool IsAlive() const override { return Callback.IsAlive(); }
  void Fail() override { Callback.Invoke(nullptr); }

  static void Instantiate(ResourceLoadedEntry& loadedEntry,
                          const CoreGame::WeakDelegateArgs1<T*>& callback,
                          EntityObject* parent) {
    EntityObject* source = loadedEntry.RawLoadedObject();
    if (source == nullptr) {
      callback.Invoke(nullptr);
      return;
    }
    PoolManager& pools = ActivePools();
    const std::string& path = loadedEntry.Path();
    if (PoolInstanceEntry* pooled = pools.TryGetInstanceFromPool(path, callback, parent);
        pooled != nullptr && pooled->IsPresent()) {
      if constexpr (std::is_same_v<T, EntityObject>)
        callback.Invoke(pooled->EntityInstance());
      else
        callback.Invoke(pooled->template TryGetInstanceComponent<T>());
      return;
    }
    EntityObject& instance = Engine::Instantiate(*source, parent);
    T* result = nullptr;
    bool pooledNow = false;
    if constexpr (std::is_same_v<T, EntityObject>) {
      result = &instance;
      pooledNow = pools.UpdateInstanceForPool_Default(path, instance, callback, parent);
    } else {
      result = instance.GetComponent<T>();
      pooledNow = pools.UpdateInstanceForPool_Behaviour(path, instance, result, callback, parent);
    }
    if (!pooledNow)
      CoreGame::BaseUtils::TryInitialize(instance);
    callback.Invoke(result);
  }

  void Instantiate(ResourceLoadedEntry& loadedEntry) override {
    EntityObject* parent = Parent.Target();
    if (hasParent && parent == nullptr) {
      Callback.Invoke(nullptr);
      return;
    }
    Instantiate(loadedEntry, Callback, parent);
  }

  CoreGame::WeakDelegateArgs1<T*> Callback;
  CoreGame::WeakRef<EntityObject> Parent;

 private:
  bool hasParent;
};

using InstantiateEntry_Default = InstantiateEntryOf<EntityObject>;
template <class T>
using InstantiateEntry_Behaviour = InstantiateEntryOf<T>;

// Preload callbacks: the template itself (Default) or its T component.
template <class T>
class ResourceLoadedCallbackOf final : public IResourceLoadedCallback {
 public:
  explicit ResourceLoadedCallbackOf(CoreGame::WeakDelegateArgs1<T*> callback)
      : Callback(std::move(callback)) {}
  bool IsAlive() const override { return Callback.IsAlive(); }
  void Invoke(EntityObject* loadedObject) override { Callback.Invoke(Pick(loadedObject)); }

  static T* Pick(EntityObject* loadedObject) {
    if constexpr (std::is_same_v<T, EntityObject>)
      return loadedObject;
    else
      return loadedObject != nullptr ? loadedObject->GetComponent<T>() : nullptr;
  }

  CoreGame::WeakDelegateArgs1<T*> Callback;
};

using ResourceLoadedCallback_Default = ResourceLoadedCallbackOf<EntityObject>;
template <class T>
using ResourceLoadedCallback_Behaviour = ResourceLoadedCallbackOf<T>;

}  // namespace CoreGameImpl
