#include "app/client/HeadlessLoadingScreen.h"

#include "app/states/AppState.h"
#include "engine/platform/Clock.h"
#include "shell/settings/AppSettings.h"

namespace CoreGame::App {

HeadlessLoadingScreen::HeadlessLoadingScreen(std::ostream& out) : out_(out) {
  // The UI's loading screen shows (and so starts the pass) on the same event.
  AppState::StatePrepareToDesyncEvent().AddListener(
      listeners_, [this](CoreGame::AppState*, eDesyncStateReason reason) {
        out_ << "desync: " << ToString(reason) << "\n";
      });
  AppState::SubStateStartLoadingEvent().AddListener(listeners_, [this](SubState* subState) {
    const AppState* state = AppState::StateInstance().Value();
    const std::size_t count = state != nullptr ? state->SubStatesCount() : 0;
    out_ << "loading " << (state != nullptr ? state->LoadedSubStatesCount() + 1 : 0) << "/" << count
         << ": " << ToString(subState->SubStateTypeId()) << " (id "
         << static_cast<int>(subState->SubStateTypeId()) << ")\n";
  });
  AppState::StateCompleteLoadingEvent().AddListener(
      listeners_,
      [this](CoreGame::AppState* raised) {
        // Only the app's state machine raises it.
        const auto* state = static_cast<const AppState*>(raised);
        isShowing_ = false;
        out_ << "loaded " << state->LoadedSubStatesCount() << "/" << state->SubStatesCount()
             << " after " << (Engine::Time::FrameCount() - passStartFrame_) << " frames\n";
      },
      false);
}

void HeadlessLoadingScreen::Show(eDesyncStateReason reason) {
  const bool repeat = isShowing_ && reason != eDesyncStateReason::AppWasNotActive;
  isShowing_ = true;
  const int64_t cooldownMs =
      repeat ? int64_t{AppSettings::Instance().ResyncLoadingConfig().RepeatLoadingCooldown()} * 1000
             : 0;
  startAtMs_ = Engine::Time::UtcNowMs() + cooldownMs;
}

void HeadlessLoadingScreen::Update() {
  if (!startAtMs_ || Engine::Time::UtcNowMs() < *startAtMs_)
    return;
  AppState* state = AppState::StateInstance().Value();
  if (state == nullptr || !state->IsStarted() || !AppState::IsStateUnloadedAndReadyToLoad().Value())
    return;
  startAtMs_.reset();
  ++loadingPasses_;
  passStartFrame_ = Engine::Time::FrameCount();
  state->StartStatesLoading();
}

}  // namespace CoreGame::App
