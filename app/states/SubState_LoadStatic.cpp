/*
 * Starts two groups of loads and waits on their shared counters. Each counter change and the end
 * of the start call run the same status check, which finishes the step once neither counter is
 * above zero. A missing counter counts as finished, so missing resources do not block loading.
 */
#include "app/states/SubState_LoadStatic.h"

#include "app/states/AppState.h"

namespace CoreGame::App {

SubState_LoadStatic::SubState_LoadStatic(AppState& state) : appState(&state) {}

void SubState_LoadStatic::OnLoadStart() {
  staticScenesLoadProgress.reset();
  staticPrefabsLoadProgress.reset();
  isDone = false;
  AppState* state = appState.Target();
  ILobbyResources* resources = state != nullptr ? state->Services().resources : nullptr;
  if (resources == nullptr) {
    LoadStatusCheck();
    return;
  }
  staticScenesLoadProgress = resources->LoadAllStaticScenes(WeakCallbacks());
  staticPrefabsLoadProgress = resources->StartLoadStartedPrefabs(WeakCallbacks());
  for (auto* counter : {staticScenesLoadProgress.get(), staticPrefabsLoadProgress.get()}) {
    if (counter != nullptr) {
      counter->ChangeEvent().AddListener(
          WeakCallbacks(), [this](ILobbyResources::Counter::EventArg) { LoadStatusCheck(); },
          false);
    }
  }
  // Covers counters that are null or already at zero, where no later change may come to trigger
  // the check.
  LoadStatusCheck();
}

void SubState_LoadStatic::LoadStatusCheck() {
  if (isDone)
    return;
  for (auto* counter : {staticScenesLoadProgress.get(), staticPrefabsLoadProgress.get()}) {
    // With scenes at 0 and prefabs at 2 the step keeps waiting; both must reach 0.
    if (counter != nullptr && counter->Value() > 0)
      return;
  }
  // Set before SetLoaded and Dispose, so a nested or late call returns at the guard above.
  isDone = true;
  SetLoaded(true);
  for (auto* counter : {staticScenesLoadProgress.get(), staticPrefabsLoadProgress.get()}) {
    if (counter != nullptr)
      counter->Dispose();
  }
}

void SubState_LoadStatic::OnUnloadStart() {
  SetLoaded(false);
  staticScenesLoadProgress.reset();
  staticPrefabsLoadProgress.reset();
}

}  // namespace CoreGame::App
