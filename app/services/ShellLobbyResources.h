#pragma once
// ShellLobbyResources: the loading steps' resource services as the shell
// provides them: the scene loaders of the loaded scenes, the object-template
// loaders' reload and start lists, the resource manager's pools and
// preloads. Main thread only.
#include "app/services/ILobbyResources.h"

namespace CoreGame::App {

class ShellLobbyResources final : public ILobbyResources {
 public:
  std::shared_ptr<Counter> LoadAllStaticScenes(WeakCallbacksStorage& callbacksStorage) override;
  std::shared_ptr<Counter> StartLoadStartedPrefabs(WeakCallbacksStorage& callbacksStorage) override;
  std::shared_ptr<Counter> StartLoadDynamicPrefabs(WeakCallbacksStorage& callbacksStorage) override;
  void StartUnloadAll() override;
  void AddToPoolControl(std::string_view path, int32_t minCount, int32_t preferablyCount) override;
  void Preload(std::string_view path) override;
};

}  // namespace CoreGame::App
