#pragma once
// SubState_LoadScripts: the last loading step: has the cutscene manager
// prepare the state machine of every narrative stage and is loaded once it
// reports the preparation complete (at once when it already is).
// Main thread only.
#include "app/states/SubState.h"
#include "core/events/WeakRef.h"

namespace CoreGame::App {

class AppState;

class SubState_LoadScripts final : public SubState {
 public:
  explicit SubState_LoadScripts(AppState& appState);

  eSubStateTypeId SubStateTypeId() const override { return eSubStateTypeId::LoadScripts; }

 protected:
  void OnLoadStart() override;
  void OnUnloadStart() override { SetLoaded(false); }

 private:
  WeakRef<AppState> appState;
};

}  // namespace CoreGame::App
