#pragma once
// HeadlessLoadingScreen: the client's written account of the loading chain
// (the UI scene's UI_LoadingLevelWidget is what shows the loading screen and
// starts each loading pass).
//
// Each sub-state that starts loading is written as
// "loading <n>/<count>: <name> (id <id>)"; the end of the pass as
// "loaded <count>/<count> after <frames> frames"; a desync as
// "desync: <reason>". LoadingPasses counts the passes started.
// Main thread only.
#include <cstdint>
#include <ostream>

#include "app/states/AppStateTypes.h"
#include "core/app/AppState.h"
#include "core/events/WeakCallbacksStorage.h"

namespace CoreGame::App {

class HeadlessLoadingScreen {
 public:
  explicit HeadlessLoadingScreen(std::ostream& out);

  int LoadingPasses() const { return loadingPasses_; }

 private:
  std::ostream& out_;
  int64_t passStartFrame_ = 0;
  int loadingPasses_ = 0;
  WeakCallbacksStorage listeners_;
};

}  // namespace CoreGame::App
