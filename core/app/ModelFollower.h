#pragma once
// ModelFollower: what a component that outlives a desync reload holds of
// the model. The scene stays loaded while the reload builds a new model, so
// a component that subscribed to the model once would go on following the
// destroyed one and never hear the new one.
//
// Follow(mount, release, first) runs mount at once, or, with
// Mount::AtTheNextMainPart, leaves the current model to its owner and first
// mounts after the next reload. At each desync it ends every subscription
// made through Callbacks() and runs release (which drops what the owner
// keeps of the old model); once the reload's main part has built the new
// model it runs mount again. The main part's event is armed only when that
// reload's loading starts: it still reports the finished load while the
// desync runs. A second desync before the main part releases again and
// waits for the next loading. Stop, a later Follow or the follower's
// destruction ends it all. Main thread only.
#include <functional>

#include "core/events/WeakCallbacksStorage.h"

namespace CoreGame {

class ModelFollower {
 public:
  enum class Mount { AtOnce, AtTheNextMainPart };

  ModelFollower() = default;
  ModelFollower(const ModelFollower&) = delete;
  ModelFollower& operator=(const ModelFollower&) = delete;

  void Follow(std::function<void()> mount,
              std::function<void()> release = {},
              Mount first = Mount::AtOnce);
  void Stop();
  // The subscriptions to the current model; ended at each desync.
  WeakCallbacksStorage& Callbacks() { return modelCallbacks; }

 private:
  std::function<void()> mountModel;
  std::function<void()> releaseModel;
  WeakCallbacksStorage modelCallbacks;
  WeakCallbacksStorage reloadCallbacks;
  bool awaitsMainPart = false;
};

}  // namespace CoreGame
