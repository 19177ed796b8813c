#pragma once
// SubState_Connect: the first loading step: starts the transport and turns
// a failed start into an alert or a desync.
//
// - Already started: loaded at once, StartUp not called again.
// - Otherwise it listens to StartedUpEvent (loaded, whatever the value) and
//   ConnectionFailedEvent, then calls StartUp.
// - 412 (a newer version is needed) and 602 (banned): a system alert that
//   stays on screen; its button opens the store page or the support page.
//   Connect never loads then.
// - 503: a desync (ConnectError) with the maintenance alert; any other
//   code a desync with the connect-error alert, the code as {0}.
// Main thread only.
#include <cstdint>

#include "app/states/SubState.h"
#include "core/events/WeakRef.h"

namespace CoreGame::NetTransports {
class INetTransport;
}

namespace CoreGame::App {

class AppState;

class SubState_Connect final : public SubState {
 public:
  SubState_Connect(NetTransports::INetTransport& transport, AppState& appState);

  eSubStateTypeId SubStateTypeId() const override { return eSubStateTypeId::Connect; }

  void OnStartedUp(bool state);
  void OnConnectionFailed(int32_t errCode);

 protected:
  void OnLoadStart() override;
  void OnUnloadStart() override { SetLoaded(false); }

 private:
  WeakRef<NetTransports::INetTransport> netTransport;
  WeakRef<AppState> appState;
};

}  // namespace CoreGame::App
