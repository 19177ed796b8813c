/*
 * Pairs each mount with one release through the mounted flag, whether the release comes from the
 * follower or from Stop.
 */
#include "view/ui/framework/UI_ModelWidget.h"

#include <utility>

#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"

namespace CoreGame {

void UI_ModelMount::Start(std::function<void(GameModels::BM_Root&)> mount,
                          std::function<void()> release) {
  // A second Start must release the earlier mount with its own callback before that callback is
  // overwritten.
  Stop();
  mountModel = std::move(mount);
  releaseModel = std::move(release);
  follower.Follow([this] { Mount(); }, [this] { Release(); });
}

void UI_ModelMount::Stop() {
  follower.Stop();
  Release();
  mountModel = nullptr;
  releaseModel = nullptr;
}

void UI_ModelMount::Mount() {
  GameModels::GameModelsRoot* holder = GameModels::GameModelsRoot::Instance();
  GameModels::BM_Root* model = holder != nullptr ? holder->BaseModelRoot().Value().get() : nullptr;
  if (model == nullptr || !mountModel)
    return;
  // Counted as mounted before the mount runs: a mount that throws half way
  // is still released.
  mounted = true;
  mountModel(*model);
}

void UI_ModelMount::Release() {
  if (!mounted)
    return;
  // The flag drops first, so a nested Release returns at once. The subscriptions end before
  // releaseModel drops what their handlers may read.
  mounted = false;
  Callbacks().Clear();
  if (releaseModel)
    releaseModel();
}

}  // namespace CoreGame
