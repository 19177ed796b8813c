/*
 * Both passes clear the callback storage before their hook, because the hooks register new
 * listeners in that same storage.
 */
#include "app/states/SubState.h"

namespace CoreGame::App {

SubState::SubState() = default;

SubState::~SubState() {
  KillLifeToken();
}

void SubState::StartLoad() {
  weakCallbacks.Clear();
  OnLoadStart();
}

void SubState::StartUnload() {
  weakCallbacks.Clear();
  OnUnloadStart();
}

}  // namespace CoreGame::App
