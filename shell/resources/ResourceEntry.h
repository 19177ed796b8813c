#pragma once
// The resource manager's entries for one resource path.
//
// ResourceEntry: the path, the instantiate requests waiting for the template
// (first in, first out) and the loaded template (absent until loaded).
// ResourceLoadingEntry: a template not yet in the cache, with the preload
// callbacks to call when it arrives; ResourceLoadingEntry_Prod loads it
// through the engine's resources. ResourceLoadedEntry: a cached template; it
// takes over the loading entry's instantiate list, so requests queued while
// loading are served from the cache. Dispose empties the list and releases
// the template. Main thread only.
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "shell/resources/eResourceType.h"

namespace CoreGameImpl {

class ResourceLoadedEntry;

// One load request waiting for its instance.
class IInstantiateEntry {
 public:
  virtual ~IInstantiateEntry() = default;
  virtual bool IsAlive() const = 0;
  virtual void Instantiate(ResourceLoadedEntry& loadedEntry) = 0;
  // The template could not be loaded: the caller hears it with no result.
  virtual void Fail() = 0;
};

// One preload request waiting for its template.
class IResourceLoadedCallback {
 public:
  virtual ~IResourceLoadedCallback() = default;
  virtual bool IsAlive() const = 0;
  // `loadedObject` is the template's root, or null when the load failed.
  virtual void Invoke(EntityObject* loadedObject) = 0;
};

using InstantiateList = std::list<std::unique_ptr<IInstantiateEntry>>;

class ResourceEntry {
 public:
  explicit ResourceEntry(
      std::string path,
      std::unique_ptr<InstantiateList> list = std::make_unique<InstantiateList>())
      : path_(std::move(path)), instantiateEntries(std::move(list)) {}
  virtual ~ResourceEntry() = default;

  const std::string& Path() const { return path_; }
  void AddInstantiateEntry(std::unique_ptr<IInstantiateEntry> entry) {
    instantiateEntries->push_back(std::move(entry));
  }
  bool IsEmptyInstantiateList() const { return instantiateEntries->empty(); }
  size_t InstantiateCount() const { return instantiateEntries->size(); }
  const std::shared_ptr<Engine::Template>& LoadedTemplate() const { return loadedObject; }

  virtual void Dispose() {
    instantiateEntries->clear();
    loadedObject.reset();
  }

 protected:
  std::string path_;
  std::unique_ptr<InstantiateList> instantiateEntries;
  std::shared_ptr<Engine::Template> loadedObject;
};

class ResourceLoadedEntry : public ResourceEntry {
 public:
  ResourceLoadedEntry(std::string path,
                      std::shared_ptr<Engine::Template> loaded,
                      std::unique_ptr<InstantiateList> list)
      : ResourceEntry(std::move(path), std::move(list)) {
    loadedObject = std::move(loaded);
  }

  // The template's dormant root; null once disposed.
  EntityObject* RawLoadedObject() const { return loadedObject ? &loadedObject->Root() : nullptr; }

  // Drops dead requests from the front and serves the first live one;
  // at most one instance per call.
  void InstantiateNextCallback();
};

class ResourceLoadingEntry : public ResourceEntry {
 public:
  using ResourceEntry::ResourceEntry;

  bool IsLoaded() const { return loadedObject != nullptr; }
  std::unique_ptr<ResourceLoadedEntry> CreateLoadedEntry();
  void AddResourceLoadedCallback(std::unique_ptr<IResourceLoadedCallback> callback) {
    resLoadedCallbacks.push_back(std::move(callback));
  }
  // Every preload callback in the order added, alive or not.
  void InvokeResourceLoadedCallbacks();
  // A failed load: every live request and preload callback hears it once.
  void InvokeFailed();

  void Dispose() override {
    ResourceEntry::Dispose();
    resLoadedCallbacks.clear();
  }

  virtual bool IsLoading() const = 0;
  virtual void StartAsyncLoad() = 0;
  virtual void SyncLoad() = 0;
  // False once the load has ended without a template.
  virtual bool UpdateLoading() { return false; }
  // Why the load failed (empty while it has not).
  const std::string& FailReason() const { return failReason; }

 protected:
  std::vector<std::unique_ptr<IResourceLoadedCallback>> resLoadedCallbacks;
  std::string failReason;
};

class ResourceLoadingEntry_Prod final : public ResourceLoadingEntry {
 public:
  using ResourceLoadingEntry::ResourceLoadingEntry;

  // The tail every "not found" message ends in.
  static std::string NotFoundMessage(std::string_view path);

  bool IsLoading() const override { return isLoading; }
  void StartAsyncLoad() override;
  void SyncLoad() override;
  bool UpdateLoading() override;

 private:
  static Engine::Resources& EngineResources(std::string_view path);

  std::shared_ptr<Engine::TemplateRequest> resourceRequest;
  bool isLoading = false;
};

}  // namespace CoreGameImpl
