/*
 * Passes the loading steps' requests straight to the shell's static loaders and its resource
 * manager. The class has no data of its own, so any number of instances would act on the same
 * loaders and pools.
 */
#include "app/services/ShellLobbyResources.h"

#include "shell/resources/PrefabLoader.h"
#include "shell/resources/ResourceManager.h"
#include "shell/resources/SceneLoader.h"

namespace CoreGame::App {

std::shared_ptr<ILobbyResources::Counter> ShellLobbyResources::LoadAllStaticScenes(
    WeakCallbacksStorage& callbacksStorage) {
  return CoreGameImpl::SceneLoader::LoadAllStaticScenes(callbacksStorage);
}

std::shared_ptr<ILobbyResources::Counter> ShellLobbyResources::StartLoadStartedPrefabs(
    WeakCallbacksStorage& callbacksStorage) {
  return CoreGameImpl::PrefabLoader::StartLoadStartedPrefabs(callbacksStorage);
}

std::shared_ptr<ILobbyResources::Counter> ShellLobbyResources::StartLoadDynamicPrefabs(
    WeakCallbacksStorage& callbacksStorage) {
  return CoreGameImpl::PrefabLoader::StartLoadDynamicPrefabs(callbacksStorage);
}

void ShellLobbyResources::StartUnloadAll() {
  // Only the template loader is called: scenes, pools and preloads get no request from here.
  CoreGameImpl::PrefabLoader::StartUnloadAll();
}

void ShellLobbyResources::AddToPoolControl(std::string_view path,
                                           int32_t minCount,
                                           int32_t preferablyCount) {
  // The pool manager is fetched on each call, so no reference to it is held between calls.
  CoreGameImpl::ResourceManager::PoolManager().AddToPoolControl(path, minCount, preferablyCount);
}

void ShellLobbyResources::Preload(std::string_view path) {
  CoreGameImpl::ResourceManager::Preload(path);
}

}  // namespace CoreGame::App
