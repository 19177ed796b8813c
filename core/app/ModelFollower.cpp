/*
 * Ties a mount and a release function to the reload events through two storages: reloadCallbacks
 * lasts from Follow to Stop, while modelCallbacks is emptied at each desync.
 */
#include "core/app/ModelFollower.h"

#include <utility>

#include "core/app/AppState.h"

namespace CoreGame {

void ModelFollower::Follow(std::function<void()> mount,
                           std::function<void()> release,
                           Mount first) {
  Stop();
  mountModel = std::move(mount);
  releaseModel = std::move(release);
  AppState::StateEnterToDesyncEvent().AddListener(reloadCallbacks,
                                                  [this](AppState*, eDesyncStateReason) {
                                                    // Cleared before the release, so no old subscription
                                                    // fires during it. This also drops a main-part
                                                    // listener still armed by an interrupted reload,
                                                    // which would otherwise mount a second time.
                                                    modelCallbacks.Clear();
                                                    if (releaseModel)
                                                      releaseModel();
                                                    awaitsMainPart = true;
                                                  });
  AppState::StateStartLoadingEvent().AddListener(reloadCallbacks, [this](AppState*) {
    // A loading that no desync preceded must not arm a mount.
    if (!awaitsMainPart)
      return;
    awaitsMainPart = false;
    AppState::StateMainPartLoadingEvent().AddListener(modelCallbacks, [this](AppState*) {
      if (mountModel)
        mountModel();
    });
  });
  if (first == Mount::AtOnce && mountModel)
    mountModel();
}

void ModelFollower::Stop() {
  reloadCallbacks.Clear();
  modelCallbacks.Clear();
  awaitsMainPart = false;
  mountModel = nullptr;
  releaseModel = nullptr;
}

}  // namespace CoreGame
