/*
 * Carries calls between the loading screen and the current app state, which is looked up afresh on
 * each call and never kept. With no app state the counts are 0, nothing is ready and a start does
 * nothing.
 */
#include "app/client/ClientOverlays.h"

#include "app/states/AppState.h"

namespace CoreGame::App {

ClientLoadingChain::ClientLoadingChain() {
  AppState::SubStateStartLoadingEvent().AddListener(listeners_, [this](SubState* subState) {
    subStateStarted_.Invoke(static_cast<int32_t>(subState->SubStateTypeId()));
  });
  SetInstance(this);
}

ClientLoadingChain::~ClientLoadingChain() {
  // A chain installed after this one stays in place when this one is destroyed; only its own
  // registration is cleared.
  if (Instance() == this)
    SetInstance(nullptr);
  listeners_.Dispose();
}

bool ClientLoadingChain::IsReadyToLoad() const {
  const AppState* state = AppState::StateInstance().Value();
  return state != nullptr && state->IsStarted() &&
         AppState::IsStateUnloadedAndReadyToLoad().Value();
}

void ClientLoadingChain::StartStatesLoading() {
  if (AppState* state = AppState::StateInstance().Value())
    state->StartStatesLoading();
}

size_t ClientLoadingChain::SubStatesCount() const {
  const AppState* state = AppState::StateInstance().Value();
  return state != nullptr ? state->SubStatesCount() : 0;
}

size_t ClientLoadingChain::LoadedSubStatesCount() const {
  const AppState* state = AppState::StateInstance().Value();
  return state != nullptr ? state->LoadedSubStatesCount() : 0;
}

}  // namespace CoreGame::App
