#pragma once
// PrefabLoader: stands for one template in a scene and keeps one instance of
// it as a child of its own object.
//
// Load / LoadSync bring the instance (through the resource manager, under
// the loader's transform, with the loader's own listener storage so a
// despawned loader's request dies); the ready callback runs once the
// instance is there (at once when it already is). A second request while
// one is pending raises "More than one resource request isn't supported!".
// Unload gives the instance back (pool-aware destroy), clears the scene
// singletons it held and cancels a pending request; false when there was
// nothing. A queued load that fails leaves the loader empty again (the
// resource manager has logged why), so a later Load can try anew.
// Loaders marked isReloadOnResync / isLoadOnStart join the reload and start
// lists when constructed (kept sorted by loadPriority, equal ones side by
// side) and leave them when despawned. StartLoadStartedPrefabs loads the
// reload list, StartLoadDynamicPrefabs the start list; both count an evented
// integer down to 0; StartUnloadAll unloads the reload list. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/components/GameBehaviour.h"
#include "core/events/WeakDelegate.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace CoreGameImpl {

class PrefabLoader : public CoreGame::GameBehaviour {
 public:
  using InstanceProperty = CoreGame::EventedProperty<Engine::Object, Engine::SceneObject*>;
  using Progress = CoreGame::EventedProperty<Engine::Object, int32_t>;

  PrefabLoader();
  ~PrefabLoader() override;

  void Describe(Engine::FieldVisitor& visitor) override;

  bool IsLoadOnStart() const { return isLoadOnStart; }
  int32_t LoadPriority() const { return loadPriority; }
  CoreGame::IEventedProperty<Engine::Object, Engine::SceneObject*>& InstanceRef() {
    return instanceRefImpl;
  }
  bool HaveToUnload() const { return instanceRef.Get() != nullptr || loadingItem.has_value(); }
  bool WasInstanceFromStart() const { return wasInstanceFromStart; }

  void Load(CoreGame::WeakCallbacksStorage& callbacksStorage, CoreGame::Callback<> readyCallback);
  void LoadSync(CoreGame::WeakCallbacksStorage& callbacksStorage,
                CoreGame::Callback<> readyCallback);
  bool Unload();

  template <class T>
  T* GetLoadedComponent(bool isCached) {
    if (isCached)
      if (Engine::Component* cached = cachedComponent.Get())
        if (auto* typed = dynamic_cast<T*>(cached))
          return typed;
    Engine::SceneObject* instance = instanceRef.Get();
    T* found = instance != nullptr ? instance->GetComponent<T>() : nullptr;
    if (!isCached)
      return found;
    if (cachedComponent.Get() != nullptr && cachedComponent.Get() != found)
      WarnCacheRewritten();
    cachedComponent.Set(found);
    return found;
  }

  static std::shared_ptr<Progress> StartLoadStartedPrefabs(
      CoreGame::WeakCallbacksStorage& callbacksStorage);
  static std::shared_ptr<Progress> StartLoadDynamicPrefabs(
      CoreGame::WeakCallbacksStorage& callbacksStorage);
  static void StartUnloadAll();

  // Editor-time setters.
  void EditorUpdateInstanceRef(Engine::SceneObject* newInstanceRef) {
    instanceRef.Set(newInstanceRef);
  }
  void EditorUpdatePrefabPath(std::string newPrefabPath) { prefabPath = std::move(newPrefabPath); }
  void EditorUpdate_IsReloadOnResync(bool newVal) { isReloadOnResync = newVal; }
  void EditorUpdate_LoadPriority(int32_t newPriority) { loadPriority = newPriority; }
  void EditorUpdate_IsLoadOnStart(bool newVal) { isLoadOnStart = newVal; }

  static const std::vector<PrefabLoader*>& ResyncReloadedList() { return resyncReloadedList(); }
  static const std::vector<PrefabLoader*>& StartedPrefabsLoaders() {
    return startedPrefabsLoaders();
  }

 protected:
  void OnConstructed() override;
  void ClearBeforeDespawn() override;

 private:
  // Returns false when there is nothing to load (the ready callback ran).
  bool LoadCheck(const CoreGame::Callback<>& readyCallback);
  void OnArrived(Engine::SceneObject* instance, bool disposeResult);
  void WarnCacheRewritten();
  static std::shared_ptr<Progress> LoadByListWithProgress(
      const std::vector<PrefabLoader*>& loadersList,
      CoreGame::WeakCallbacksStorage& callbacksStorage);
  static void InsertSorted(std::vector<PrefabLoader*>& list, PrefabLoader& loader);
  static void RemoveFrom(std::vector<PrefabLoader*>& list, PrefabLoader& loader);
  static std::vector<PrefabLoader*>& resyncReloadedList();
  static std::vector<PrefabLoader*>& startedPrefabsLoaders();

  std::string prefabPath;
  Engine::Ref<Engine::SceneObject> instanceRef;
  bool isReloadOnResync = false;
  bool isLoadOnStart = false;
  int32_t loadPriority = 0;
  InstanceProperty instanceRefImpl{nullptr, this};
  bool wasInstanceFromStart = false;
  Engine::Ref<Engine::Component> cachedComponent;
  // The pending request's handle (a dead delegate during a synchronous load).
  std::optional<CoreGame::WeakDelegateArgs1<Engine::SceneObject*>> loadingItem;
  std::optional<CoreGame::WeakDelegateArgs0> resultCallback;
};

}  // namespace CoreGameImpl
