#include "shell/resources/SceneLoader.h"

#include "core/app/SingletonRun.h"
#include "core/components/BaseUtils.h"
#include "core/components/GameBehaviour.h"
#include "core/helpers/SceneUtils.h"
#include "core/logging/LogManager.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneManager.h"

namespace CoreGameImpl {

namespace {
CoreGame::ILog& SceneLoaderLog() {
  static const std::unique_ptr<CoreGame::ILog> log = CoreGame::LogManager::GetLogger("SceneLoader");
  return *log;
}
}  // namespace

std::vector<CoreGame::WeakRef<SceneLoader>>& SceneLoader::staticSceneLoaders() {
  static std::vector<CoreGame::WeakRef<SceneLoader>> list;
  static uint64_t run = 0;
  const uint64_t current = CoreGame::SingletonRun::Current();
  if (run != current) {
    list.clear();
    run = current;
  }
  return list;
}

std::vector<SceneLoader*> SceneLoader::StaticSceneLoaders() {
  std::vector<SceneLoader*> live;
  for (const auto& ref : staticSceneLoaders())
    if (SceneLoader* loader = ref.Target())
      live.push_back(loader);
  return live;
}

void SceneLoader::Describe(Engine::FieldVisitor& visitor) {
  Engine::Component::Describe(visitor);
  visitor.Field("sceneName", sceneName);
  visitor.Field("isLoadOnStart", isLoadOnStart);
}

void SceneLoader::Awake() {
  if (isLoadOnStart)
    staticSceneLoaders().emplace_back(this);
}

void SceneLoader::Load(CoreGame::WeakCallbacksStorage& callbacksStorage,
                       CoreGame::Callback<> readyCallback) {
  if (loadCallback && loadCallback->IsAlive())
    return;
  Engine::SceneManager* scenes = Engine::SceneManager::Current();
  if (scenes == nullptr)
    throw CoreGame::InvalidOperationException("No engine runs to load scene '" + sceneName + "'.");
  if (scenes->GetSceneByName(sceneName) != nullptr) {
    if (readyCallback)
      readyCallback();
    return;
  }
  loadCallback.emplace(callbacksStorage, std::move(readyCallback));
  if (asyncLoad)
    return;  // the running routine calls the new callback
  asyncLoad = scenes->LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
  if (!asyncLoad) {
    SceneLoaderLog().ErrorFormat("Scene '{0}' can't be loaded: nothing has that name.",
                                 {sceneName});
    loadCallback.reset();
    return;
  }
  if (!Poll())
    StartRoutine([this] { return !Poll(); });
}

bool SceneLoader::Poll() {
  if (!asyncLoad || !asyncLoad->IsDone())
    return false;
  std::shared_ptr<Engine::AsyncOperation> done = std::move(asyncLoad);
  asyncLoad.reset();
  std::optional<CoreGame::WeakDelegateArgs0> callback = std::move(loadCallback);
  loadCallback.reset();
  if (done->Failed()) {
    SceneLoaderLog().ErrorFormat("Scene '{0}' can't be loaded: {1}", {sceneName, done->Error()});
    if (callback)
      callback->Dispose();
    return true;
  }
  if (callback) {
    callback->Invoke();
    callback->Dispose();
  }
  Engine::SceneManager* scenes = Engine::SceneManager::Current();
  if (Engine::Scene* scene = scenes ? scenes->GetSceneByName(sceneName) : nullptr) {
    std::vector<CoreGame::GameBehaviour*> behaviours =
        CoreGame::SceneUtils::GetAllComponentsInScene<CoreGame::GameBehaviour>(*scene, true);
    CoreGame::BaseUtils::TryInitialize(std::span<CoreGame::GameBehaviour* const>(behaviours));
  }
  return true;
}

std::shared_ptr<SceneLoader::Progress> SceneLoader::LoadAllStaticScenes(
    CoreGame::WeakCallbacksStorage& callbacksStorage) {
  const std::vector<SceneLoader*> loaders = StaticSceneLoaders();
  auto progress = std::make_shared<Progress>(static_cast<int32_t>(loaders.size()), nullptr);
  for (SceneLoader* loader : loaders)
    loader->Load(callbacksStorage, [progress] { progress->SetValue(progress->Value() - 1); });
  return progress;
}

}  // namespace CoreGameImpl
