/*
 * Carries the requests for one path from loading to serving. A loading entry collects requests and
 * preload callbacks until its template arrives; CreateLoadedEntry then moves the waiting requests
 * to a loaded entry, which serves them one at a time, while InvokeFailed answers them with no
 * result. The production loader fills loadedObject either by polling an engine request or in a
 * single blocking call.
 */
#include "shell/resources/ResourceEntry.h"

#include "core/Exceptions.h"
#include "core/logging/ILog.h"
#include "engine/assets/TemplateError.h"
#include "shell/resources/ResourceManager.h"

namespace CoreGameImpl {

void ResourceLoadedEntry::InstantiateNextCallback() {
  // With two dead requests ahead of two live ones, a call drops the dead pair, serves the third
  // and leaves the fourth for the next call.
  while (!instantiateEntries->empty()) {
    // Taken off the list before it runs: its callback may queue new requests.
    std::unique_ptr<IInstantiateEntry> entry = std::move(instantiateEntries->front());
    instantiateEntries->pop_front();
    if (!entry->IsAlive())
      continue;
    entry->Instantiate(*this);
    return;
  }
}

std::unique_ptr<ResourceLoadedEntry> ResourceLoadingEntry::CreateLoadedEntry() {
  auto list = std::move(instantiateEntries);
  // The moved-from pointer is null and AddInstantiateEntry uses it unchecked, so the loading entry
  // gets a new empty list.
  instantiateEntries = std::make_unique<InstantiateList>();
  return std::make_unique<ResourceLoadedEntry>(path_, loadedObject, std::move(list));
}

void ResourceLoadingEntry::InvokeResourceLoadedCallbacks() {
  EntityObject* root = loadedObject ? &loadedObject->Root() : nullptr;
  // Indexed, with the size read again each time, because a callback may add another one and the
  // vector may reallocate; the added one is called in the same pass.
  for (size_t i = 0; i < resLoadedCallbacks.size(); ++i)
    resLoadedCallbacks[i]->Invoke(root);
}

void ResourceLoadingEntry::InvokeFailed() {
  // Taken out first, so a request queued from within Fail lands in the emptied list and is not
  // failed by this loop.
  InstantiateList list = std::move(*instantiateEntries);
  instantiateEntries->clear();
  for (auto& entry : list)
    if (entry->IsAlive())
      entry->Fail();
  auto callbacks = std::move(resLoadedCallbacks);
  resLoadedCallbacks.clear();
  for (auto& callback : callbacks)
    if (callback->IsAlive())
      callback->Invoke(nullptr);
}

std::string ResourceLoadingEntry_Prod::NotFoundMessage(std::string_view path) {
  return "Resource of type 'Entity' is not found. Path: '" + std::string(path) + "'.";
}

Engine::Resources& ResourceLoadingEntry_Prod::EngineResources(std::string_view path) {
  Engine::Resources* resources = Engine::Resources::Current();
  if (resources == nullptr)
    throw CoreGame::NullReferenceException("No engine runs: " + NotFoundMessage(path));
  return *resources;
}

void ResourceLoadingEntry_Prod::StartAsyncLoad() {
  resourceRequest = EngineResources(path_).LoadTemplateAsync(path_);
  if (!resourceRequest)
    throw CoreGame::NullReferenceException(NotFoundMessage(path_));
  isLoading = true;
}

// True means still loading or just loaded, and IsLoaded tells which. Success also releases the
// request, so a further call returns false although the template is there.
bool ResourceLoadingEntry_Prod::UpdateLoading() {
  if (!resourceRequest)
    return false;
  if (!resourceRequest->IsDone())
    return true;
  loadedObject = resourceRequest->Loaded();
  // The reason and kind are read before the request is released below.
  const std::string reason = resourceRequest->Error();
  const auto kind = resourceRequest->ErrorKind();
  resourceRequest.reset();
  if (loadedObject)
    return true;
  // Never left empty here, since an empty FailReason stands for a load that has not failed.
  failReason = reason.empty() ? std::string("no template") : reason;
  const Engine::TemplateError error(kind.value_or(Engine::TemplateError::Kind::NotFound),
                                    failReason);
  ResourceManager::Logger().Error(NotFoundMessage(path_), error);
  return false;
}

void ResourceLoadingEntry_Prod::SyncLoad() {
  try {
    loadedObject = EngineResources(path_).LoadTemplate(path_);
  } catch (const Engine::TemplateError& e) {
    // A missing template is the manager's not-found error; a refused path
    // or broken data keeps the engine's own, more telling, error.
    if (e.GetKind() != Engine::TemplateError::Kind::NotFound)
      throw;
    // Falls through to the check below, so a missing template and an empty result raise the same
    // error.
    loadedObject.reset();
  }
  if (!loadedObject)
    throw CoreGame::NullReferenceException(NotFoundMessage(path_));
}

}  // namespace CoreGameImpl
