/*
 * Turns events of the app's loading chain into lines of text and a count of passes, all from
 * listeners added in the constructor. The start of a pass stores the frame number, which the
 * listener for its end subtracts.
 */
#include "app/client/HeadlessLoadingScreen.h"

#include "app/states/AppState.h"
#include "engine/platform/Clock.h"

namespace CoreGame::App {

HeadlessLoadingScreen::HeadlessLoadingScreen(std::ostream& out) : out_(out) {
  // The UI's loading screen shows (and so starts the pass) on the same event.
  AppState::StatePrepareToDesyncEvent().AddListener(
      listeners_, [this](CoreGame::AppState*, eDesyncStateReason reason) {
        out_ << "desync: " << ToString(reason) << "\n";
      });
  AppState::SubStateStartLoadingEvent().AddListener(listeners_, [this](SubState* subState) {
    // The state may be null here, in which case the line reads "loading 0/0".
    const AppState* state = AppState::StateInstance().Value();
    const std::size_t count = state != nullptr ? state->SubStatesCount() : 0;
    // The one added is the sub-state now starting: with 2 of 5 loaded, the line begins "loading
    // 3/5".
    out_ << "loading " << (state != nullptr ? state->LoadedSubStatesCount() + 1 : 0) << "/" << count
         << ": " << ToString(subState->SubStateTypeId()) << " (id "
         << static_cast<int>(subState->SubStateTypeId()) << ")\n";
  });
  AppState::StateStartLoadingEvent().AddListener(
      listeners_,
      [this](CoreGame::AppState*) {
        ++loadingPasses_;
        passStartFrame_ = Engine::Time::FrameCount();
      },
      false);
  AppState::StateCompleteLoadingEvent().AddListener(
      listeners_,
      [this](CoreGame::AppState* raised) {
        // Only the app's state machine raises it.
        const auto* state = static_cast<const AppState*>(raised);
        // A pass started at frame 100 and completed at 340 is written as 240 frames.
        out_ << "loaded " << state->LoadedSubStatesCount() << "/" << state->SubStatesCount()
             << " after " << (Engine::Time::FrameCount() - passStartFrame_) << " frames\n";
      },
      false);
}

}  // namespace CoreGame::App
