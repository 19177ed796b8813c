/*
 * Loads the lobby's static scenes through the engine and reports progress in a counter that starts
 * at the number of names and drops by one as each scene arrives or fails. Completion callbacks may
 * run after the counter has been returned, so they reach it through a weak pointer and the
 * caller's callback storage. Pool minimums are only recorded here, while preloaded templates are
 * held by their map.
 */
#include "app/client/EngineLobbyResources.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "core/components/BaseUtils.h"
#include "core/components/GameBehaviour.h"
#include "core/events/WeakDelegate.h"
#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"

namespace CoreGame::App {
namespace {

ILog& Log() {
  static const std::unique_ptr<ILog> log = LogManager::GetLogger("ResourceManager");
  return *log;
}

void InitializeSceneComponents(const std::string& sceneName) {
  Engine::SceneManager* scenes = Engine::SceneManager::Current();
  Engine::Scene* scene = scenes != nullptr ? scenes->GetSceneByName(sceneName) : nullptr;
  if (scene == nullptr)
    return;
  std::vector<GameBehaviour*> components;
  scene->GetComponents(components, true);
  BaseUtils::TryInitialize(std::span<GameBehaviour* const>(components));
}

}  // namespace

void LobbyScenes::ReadJson(const nlohmann::json& json) {
  // A missing or non-array entry adds no scenes, and items that are not strings are skipped: ["A",
  // 3, "B"] adds A and B.
  if (auto it = json.find("staticScenes"); it != json.end() && it->is_array()) {
    for (const auto& name : *it) {
      if (name.is_string())
        staticScenes.push_back(name.get<std::string>());
    }
  }
}

std::shared_ptr<ILobbyResources::Counter> EngineLobbyResources::LoadAllStaticScenes(
    WeakCallbacksStorage& callbacksStorage) {
  const std::vector<std::string>& names = LobbyScenes::Instance().StaticScenes();
  auto counter = std::make_shared<Counter>(static_cast<int32_t>(names.size()), nullptr);
  Engine::SceneManager* scenes = Engine::SceneManager::Current();
  for (const std::string& name : names) {
    // Weak, so a pending load does not keep the counter alive; once its holders let go, a late
    // scene counts nothing down.
    std::weak_ptr<Counter> weakCounter = counter;
    auto ready = callbacksStorage.CreateDelegate<>([weakCounter] {
      if (auto held = weakCounter.lock())
        held->SetValue(held->Value() - 1);
    });
    // Without a scene manager every name counts down here and the counter returns at 0. A scene
    // already loaded is counted but not initialised again.
    if (scenes == nullptr || scenes->GetSceneByName(name) != nullptr) {
      ready.Invoke();
      continue;
    }
    auto operation = scenes->LoadSceneAsync(name, Engine::LoadSceneMode::Additive);
    if (!operation) {
      Log().ErrorFormat("Static scene '{0}' cannot be loaded; loading goes on without it.", {name});
      ready.Invoke();
      continue;
    }
    operation->OnCompleted([ready, name](Engine::AsyncOperation& done) {
      if (done.Failed()) {
        Log().ErrorFormat("Static scene '{0}' failed to load: {1}", {name, done.Error()});
      }
      // The load can finish after the caller's storage has dropped the delegate, hence the Try
      // form; the scene's components are initialised even then.
      ready.TryInvoke();
      if (!done.Failed())
        InitializeSceneComponents(name);
    });
  }
  return counter;
}

std::shared_ptr<ILobbyResources::Counter> EngineLobbyResources::StartLoadStartedPrefabs(
    WeakCallbacksStorage&) {
  return std::make_shared<Counter>(0, nullptr);
}

std::shared_ptr<ILobbyResources::Counter> EngineLobbyResources::StartLoadDynamicPrefabs(
    WeakCallbacksStorage&) {
  return std::make_shared<Counter>(0, nullptr);
}

void EngineLobbyResources::AddToPoolControl(std::string_view path,
                                            int32_t minCount,
                                            int32_t /*preferablyCount*/) {
  // Only a larger minimum replaces the stored one: 5, then 3, then 8 leaves 5, 5 and 8.
  auto it = pools_.find(path);
  if (it == pools_.end())
    pools_.emplace(std::string(path), minCount);
  else if (it->second < minCount)
    it->second = minCount;
}

void EngineLobbyResources::Preload(std::string_view path) {
  if (preloaded_.contains(path))
    return;
  Engine::Resources* resources = Engine::Resources::Current();
  if (resources == nullptr)
    return;
  try {
    // When the load throws no entry is made, so a later Preload of the same path tries again.
    preloaded_.emplace(std::string(path), resources->LoadTemplate(path));
  } catch (const std::exception& e) {
    Log().Error(CompositeFormatter::Format("Template '{0}' cannot be preloaded.", {std::string(path)}),
                e);
  }
}

}  // namespace CoreGame::App
