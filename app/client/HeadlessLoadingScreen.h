#pragma once
// HeadlessLoadingScreen: what the UI scene's loading screen
// (ClientLoadingScreen) drives: it starts every loading pass and writes the
// chain's progress.
//
// - Shown through the UI manager when the app state is made (reason
//   StartLoading) and at every desync. Shown again while already showing, for any reason but
//   AppWasNotActive, it waits the settings' reload cooldown before it starts
//   loading; otherwise it starts at once. Starting waits until the state has
//   started and is unloaded and ready to load.
// - Each sub-state that starts loading is written as
//   "loading <n>/<count>: <name> (id <id>)"; the end of the pass as
//   "loaded <count>/<count> after <frames> frames"; a desync as
//   "desync: <reason>".
// Main thread only.
#include <cstdint>
#include <optional>
#include <ostream>

#include "app/states/AppStateTypes.h"
#include "core/app/AppState.h"
#include "core/events/WeakCallbacksStorage.h"

namespace CoreGame::App {

class AppState;

class HeadlessLoadingScreen {
 public:
  explicit HeadlessLoadingScreen(std::ostream& out);

  // Once per frame, after the engine's frame.
  void Update();

  bool IsShowing() const { return isShowing_; }
  int LoadingPasses() const { return loadingPasses_; }
  void Show(eDesyncStateReason reason);

 private:
  std::ostream& out_;
  bool isShowing_ = false;
  std::optional<int64_t> startAtMs_;
  int64_t passStartFrame_ = 0;
  int loadingPasses_ = 0;
  WeakCallbacksStorage listeners_;
};

}  // namespace CoreGame::App
