#include "shell/resources/ResourceManager.h"

#include <algorithm>

#include "core/components/ResourceManagerHost.h"
#include "core/logging/LogManager.h"
#include "engine/scene/CachedCast.h"
#include "engine/scene/SceneObject.h"

namespace CoreGameImpl {

PoolManager& ActivePools() {
  return ResourceManager::PoolManager();
}

ResourceManager::ResourceManager() {
  SetReceivesFrameUpdate(true);
}

ResourceManager::~ResourceManager() = default;

ResourceManager& ResourceManager::Instance() {
  CoreGame::ResourceManagerHost& core = CoreGame::ResourceManagerHost::Instance();
  if (!core.IsAttached())
    throw CoreGame::InvalidOperationException(
        "The resource manager needs a running engine (no scene to live in).");
  Engine::SceneObject& go = core.GetSceneObject();
  // Asked for at every load and pool step: the host's first live manager,
  // with a cast per component type.
  for (size_t i = 0; i < go.ComponentCount(); ++i) {
    Engine::Component& c = go.ComponentAt(i);
    if (c.IsAlive())
      if (ResourceManager* self = Engine::CachedCast<ResourceManager>(c))
        return *self;
  }
  return go.AddComponent<ResourceManager>();
}

CoreGame::ILog& ResourceManager::Logger() {
  static const std::unique_ptr<CoreGame::ILog> log =
      CoreGame::LogManager::GetLogger("ResourceManager");
  return *log;
}

void ResourceManager::Awake() {
  auto pools = std::make_unique<CoreGameImpl::PoolManager>();
  poolManager = pools.get();
  CoreGame::ResourceManagerHost::Instance().SetPoolManager(std::move(pools));
}

ResourceLoadedEntry* ResourceManager::FindLoaded(std::string_view path) const {
  for (const auto& entry : resourcesLoaded)
    if (entry->Path() == path)
      return entry.get();
  return nullptr;
}

ResourceLoadingEntry& ResourceManager::GetOrCreateLoading(std::string_view path) {
  for (const auto& entry : resourcesToLoading)
    if (entry->Path() == path)
      return *entry;
  resourcesToLoading.push_back(std::make_unique<ResourceLoadingEntry_Prod>(std::string(path)));
  return *resourcesToLoading.back();
}

void ResourceManager::AddToInstantiate(ResourceLoadedEntry& entry) {
  if (std::find(resourcesToInstantiate.begin(), resourcesToInstantiate.end(), &entry) ==
      resourcesToInstantiate.end())
    resourcesToInstantiate.push_back(&entry);
}

ResourceLoadedEntry& ResourceManager::PreloadSync(std::string_view path) {
  if (ResourceLoadedEntry* cached = FindLoaded(path))
    return *cached;
  ResourceLoadingEntry_Prod loading{std::string(path)};
  loading.SyncLoad();  // raises when nothing arrives; nothing is cached then
  resourcesLoaded.push_back(loading.CreateLoadedEntry());
  return *resourcesLoaded.back();
}

void ResourceManager::OnFrameUpdate() {
  StepLoading();
  StepInstantiate();
}

void ResourceManager::StepLoading() {
  if (resourcesToLoading.empty())
    return;
  ResourceLoadingEntry& first = *resourcesToLoading.front();
  if (!first.IsLoading()) {
    try {
      first.StartAsyncLoad();
    } catch (...) {
      // Dropped so the queue moves on; its callers hear the failure.
      std::unique_ptr<ResourceLoadingEntry> failed = std::move(resourcesToLoading.front());
      resourcesToLoading.pop_front();
      failed->InvokeFailed();
      throw;
    }
    return;
  }
  if (first.IsLoaded()) {
    std::unique_ptr<ResourceLoadingEntry> done = std::move(resourcesToLoading.front());
    resourcesToLoading.pop_front();
    std::unique_ptr<ResourceLoadedEntry> loaded = done->CreateLoadedEntry();
    ResourceLoadedEntry& cached = *loaded;
    resourcesLoaded.push_back(std::move(loaded));
    if (!cached.IsEmptyInstantiateList())
      AddToInstantiate(cached);
    done->InvokeResourceLoadedCallbacks();
    return;
  }
  if (!first.UpdateLoading()) {
    std::unique_ptr<ResourceLoadingEntry> failed = std::move(resourcesToLoading.front());
    resourcesToLoading.pop_front();
    failed->InvokeFailed();
  }
}

void ResourceManager::StepInstantiate() {
  if (resourcesToInstantiate.empty())
    return;
  ResourceLoadedEntry* entry = resourcesToInstantiate.front();
  entry->InstantiateNextCallback();
  if (entry->IsEmptyInstantiateList()) {
    auto it = std::find(resourcesToInstantiate.begin(), resourcesToInstantiate.end(), entry);
    if (it != resourcesToInstantiate.end())
      resourcesToInstantiate.erase(it);
  }
}

}  // namespace CoreGameImpl
