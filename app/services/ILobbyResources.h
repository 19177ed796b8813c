#pragma once
// ILobbyResources: what the scene and object loading steps ask of the
// resource services: the static scenes, the two lists of object-template
// loaders, the object pools and the preloads.
//
// - LoadAllStaticScenes / StartLoadStartedPrefabs / StartLoadDynamicPrefabs:
//   start the loads and return a counter of those still running (it falls by
//   one as each is ready, possibly inside the call). Ready callbacks live in
//   `callbacksStorage`, so clearing it stops the count.
// - StartUnloadAll: unloads the templates of the reload list.
// - AddToPoolControl: a pool registration only ever raises a pool's minimum.
// - Preload: loads a template and keeps it for the run; a missing one is
//   reported, never skipped silently.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/events/WeakCallbacksStorage.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/Object.h"

namespace CoreGame::App {

class ILobbyResources {
 public:
  // A counter of running loads, as the scene and template loaders make it.
  using Counter = EventedProperty<Engine::Object, int32_t>;

  virtual ~ILobbyResources() = default;

  virtual std::shared_ptr<Counter> LoadAllStaticScenes(WeakCallbacksStorage& callbacksStorage) = 0;
  virtual std::shared_ptr<Counter> StartLoadStartedPrefabs(
      WeakCallbacksStorage& callbacksStorage) = 0;
  virtual std::shared_ptr<Counter> StartLoadDynamicPrefabs(
      WeakCallbacksStorage& callbacksStorage) = 0;
  virtual void StartUnloadAll() = 0;
  virtual void AddToPoolControl(std::string_view path,
                                int32_t minCount,
                                int32_t preferablyCount) = 0;
  virtual void Preload(std::string_view path) = 0;
};

}  // namespace CoreGame::App
