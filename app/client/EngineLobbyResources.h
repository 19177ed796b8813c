#pragma once
// EngineLobbyResources: the scene and object loading services on the
// engine alone, for a client without the shell's template loaders.
//
// - Static scenes: those the settings asset "App/SingletonsData/LobbyScenes"
//   lists under "staticScenes", loaded additively and asynchronously; a
//   scene already loaded counts down at once; the game components of a
//   scene that arrives are initialised (create, construct, init) after its
//   count went down. A scene that cannot load is logged and still counts
//   down, so loading goes on without it.
// - The template loader lists are empty: their counters start at 0.
// - Pools are registered by path with the largest minimum asked for.
// - Preload loads a template and keeps it for the run; a template that
//   cannot be loaded is logged on "ResourceManager".
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/services/ILobbyResources.h"
#include "core/components/SettingsAssetSingleton.h"

namespace Engine {
class Template;
}

namespace CoreGame::App {

class LobbyScenes final : public SettingsAssetSingleton<LobbyScenes> {
 public:
  const std::vector<std::string>& StaticScenes() const { return staticScenes; }
  void ReadJson(const nlohmann::json& json) override;

 private:
  std::vector<std::string> staticScenes;
};

class EngineLobbyResources final : public ILobbyResources {
 public:
  std::shared_ptr<Counter> LoadAllStaticScenes(WeakCallbacksStorage& callbacksStorage) override;
  std::shared_ptr<Counter> StartLoadStartedPrefabs(WeakCallbacksStorage& callbacksStorage) override;
  std::shared_ptr<Counter> StartLoadDynamicPrefabs(WeakCallbacksStorage& callbacksStorage) override;
  void StartUnloadAll() override {}
  void AddToPoolControl(std::string_view path, int32_t minCount, int32_t preferablyCount) override;
  void Preload(std::string_view path) override;

  // Minimum count by template path.
  const std::map<std::string, int32_t, std::less<>>& Pools() const { return pools_; }
  std::size_t PreloadedCount() const { return preloaded_.size(); }

 private:
  std::map<std::string, int32_t, std::less<>> pools_;
  std::map<std::string, std::shared_ptr<Engine::Template>, std::less<>> preloaded_;
};

}  // namespace CoreGame::App
