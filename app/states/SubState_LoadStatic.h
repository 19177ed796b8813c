#pragma once
// SubState_LoadStatic: loads the static scenes and the object templates of
// the reload list and is loaded once both counters of running loads are at
// 0 (inside its start call when nothing is to load). Scenes stay loaded
// across desyncs; the reload list is unloaded by the app state. The
// counters' listeners end when loading is done; the counters themselves are
// let go at the next start or unload, never inside their own event.
// Main thread only.
#include <memory>

#include "app/services/ILobbyResources.h"
#include "app/states/SubState.h"
#include "core/events/WeakRef.h"

namespace CoreGame::App {

class AppState;

class SubState_LoadStatic final : public SubState {
 public:
  explicit SubState_LoadStatic(AppState& appState);

  eSubStateTypeId SubStateTypeId() const override { return eSubStateTypeId::LoadStatic; }
  void LoadStatusCheck();

 protected:
  void OnLoadStart() override;
  void OnUnloadStart() override;

 private:
  WeakRef<AppState> appState;
  std::shared_ptr<ILobbyResources::Counter> staticScenesLoadProgress;
  std::shared_ptr<ILobbyResources::Counter> staticPrefabsLoadProgress;
  bool isDone = false;
};

}  // namespace CoreGame::App
