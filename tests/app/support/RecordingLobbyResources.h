#pragma once
// RecordingLobbyResources: the resource services of the app-state tests.
// The three load counters start at the counts the test sets (0: nothing
// to load) and fall when the test calls FinishScene / FinishStatic /
// FinishDynamic; pool registrations, preloads and unloads are journalled.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/services/ILobbyResources.h"

namespace AppTest {

class RecordingLobbyResources final : public CoreGame::App::ILobbyResources {
 public:
  struct Pool {
    std::string path;
    int32_t minCount;
    int32_t preferablyCount;
  };

  std::shared_ptr<Counter> LoadAllStaticScenes(CoreGame::WeakCallbacksStorage&) override {
    scenes = std::make_shared<Counter>(staticScenes, nullptr);
    return scenes;
  }
  std::shared_ptr<Counter> StartLoadStartedPrefabs(CoreGame::WeakCallbacksStorage&) override {
    staticPrefabs = std::make_shared<Counter>(reloadListPrefabs, nullptr);
    return staticPrefabs;
  }
  std::shared_ptr<Counter> StartLoadDynamicPrefabs(CoreGame::WeakCallbacksStorage&) override {
    dynamicPrefabs = std::make_shared<Counter>(startListPrefabs, nullptr);
    return dynamicPrefabs;
  }
  void StartUnloadAll() override { ++unloads; }
  void AddToPoolControl(std::string_view path, int32_t minCount, int32_t preferablyCount) override {
    pools.push_back(Pool{std::string(path), minCount, preferablyCount});
  }
  void Preload(std::string_view path) override { preloads.emplace_back(path); }

  static void Finish(const std::shared_ptr<Counter>& counter) {
    counter->SetValue(counter->Value() - 1);
  }

  int32_t staticScenes = 0;
  int32_t reloadListPrefabs = 0;
  int32_t startListPrefabs = 0;
  std::shared_ptr<Counter> scenes;
  std::shared_ptr<Counter> staticPrefabs;
  std::shared_ptr<Counter> dynamicPrefabs;
  std::vector<Pool> pools;
  std::vector<std::string> preloads;
  int unloads = 0;
};

}  // namespace AppTest
