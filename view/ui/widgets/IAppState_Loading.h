#pragma once
// IAppState_Loading: the application state's loading chain as the loading
// screen drives it. The app installs it statically (SetInstance, not owned;
// null uninstalls); with none installed the screen shows but starts
// nothing.
//
// - SubStateStartLoadingEvent: raised with a sub-state's type id just
//   before that sub-state starts loading.
// - IsReadyToLoad: an app state exists, has started, and is unloaded and
//   ready to load; StartStatesLoading starts its loading chain.
// - SubStatesCount / LoadedSubStatesCount: the chain's length and how many
//   of its sub-states are loaded (0 and 0 without a lobby state).
// Main thread only.
#include <cstddef>
#include <cstdint>

#include "core/events/IWeakEvent.h"

namespace CoreGame {

class IAppState_Loading {
 public:
  virtual ~IAppState_Loading() = default;

  static IAppState_Loading* Instance() { return instance_; }
  static void SetInstance(IAppState_Loading* chain) { instance_ = chain; }

  virtual IWeakEventArgs1<int32_t>& SubStateStartLoadingEvent() = 0;
  virtual bool IsReadyToLoad() const = 0;
  virtual void StartStatesLoading() = 0;
  virtual size_t SubStatesCount() const = 0;
  virtual size_t LoadedSubStatesCount() const = 0;

 private:
  static inline IAppState_Loading* instance_ = nullptr;
};

}  // namespace CoreGame
