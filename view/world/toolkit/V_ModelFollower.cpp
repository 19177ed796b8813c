/*
 * Mounts a model at once and again after a desync reload, releasing it in between. The desync
 * listener sets awaitsMainPart, and the next loading start uses it up to arm the mount for main
 * part loading.
 */
#include "view/world/toolkit/V_ModelFollower.h"

#include <utility>

#include "core/app/AppState.h"

void V_ModelFollower::Follow(std::function<void()> mount, std::function<void()> release) {
  Stop();
  mountModel = std::move(mount);
  releaseModel = std::move(release);
  using CoreGame::AppState;
  AppState::StateEnterToDesyncEvent().AddListener(reloadCallbacks,
                                                  [this](AppState*, CoreGame::eDesyncStateReason) {
                                                    // Drops the listener armed by the previous reload;
                                                    // otherwise a second reload would mount twice.
                                                    modelCallbacks.Clear();
                                                    if (releaseModel)
                                                      releaseModel();
                                                    awaitsMainPart = true;
                                                  });
  AppState::StateStartLoadingEvent().AddListener(reloadCallbacks, [this](AppState*) {
    if (!awaitsMainPart)
      return;
    awaitsMainPart = false;
    AppState::StateMainPartLoadingEvent().AddListener(modelCallbacks, [this](AppState*) {
      if (mountModel)
        mountModel();
    });
  });
  if (mountModel)
    mountModel();
}

// Does not call releaseModel, so a model mounted at this point stays mounted.
void V_ModelFollower::Stop() {
  reloadCallbacks.Clear();
  modelCallbacks.Clear();
  awaitsMainPart = false;
  mountModel = nullptr;
  releaseModel = nullptr;
}
