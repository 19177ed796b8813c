/*
 * Ties a loading step to the cutscene manager's completion flag: the start subscribes to the flag
 * and then calls Prepare, and the flag turning true marks the step loaded.
 */
#include "app/states/SubState_LoadScripts.h"

#include "app/states/AppState.h"
#include "view/ui/shell/ICS_Manager.h"

namespace CoreGame::App {

SubState_LoadScripts::SubState_LoadScripts(AppState& state) : appState(&state) {}

void SubState_LoadScripts::OnLoadStart() {
  AppState* state = appState.Target();
  ICS_Manager* cutscenes = state != nullptr ? state->Services().cutscenes : nullptr;
  // Without a manager nothing could report completion, so the step finishes at once.
  if (cutscenes == nullptr) {
    SetLoaded(true);
    return;
  }
  auto& completed = cutscenes->IsPrepareCompleted();
  completed.ChangeEvent().AddListener(WeakCallbacks(), [this, &completed](auto* property) {
    if (!property->Value())
      return;
    // Dropping the listener first keeps later changes of the flag from reaching this step.
    WeakCallbacks().ClearListeners(completed.ChangeEvent());
    SetLoaded(true);
  });
  cutscenes->Prepare();
}

}  // namespace CoreGame::App
