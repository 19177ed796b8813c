/*
 * Starts the transport and sorts the outcome into three ends: loaded, a system alert that leaves
 * the step loading, or a desync raised through the app state. The transport and the app state are
 * held weakly and looked up at each use; when one is gone, the handler returns and the step stays
 * unloaded.
 */
#include "app/states/SubState_Connect.h"

#include <string>
#include <string_view>

#include "app/states/AppState.h"
#include "core/text/CompositeFormatter.h"
#include "engine/platform/Application.h"
#include "requests/transports/INetTransport.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/settings/AppSettings.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame::App {
namespace {

using Kelvra::Game::LocalizationManager;

std::string Text(std::string_view id) {
  return LocalizationManager::GetText(id);
}

}  // namespace

SubState_Connect::SubState_Connect(NetTransports::INetTransport& transport, AppState& state)
    : netTransport(&transport), appState(&state) {}

void SubState_Connect::OnLoadStart() {
  NetTransports::INetTransport* transport = netTransport.Target();
  if (transport == nullptr)
    return;
  if (transport->IsStarted()) {
    SetLoaded(true);
    return;
  }
  // Both listeners are in place before StartUp, so an outcome raised inside that call still
  // reaches this step.
  transport->StartedUpEvent().AddListener(WeakCallbacks(),
                                          [this](bool state) { OnStartedUp(state); });
  transport->ConnectionFailedEvent().AddListener(
      WeakCallbacks(), [this](int32_t errCode) { OnConnectionFailed(errCode); });
  transport->StartUp();
}

void SubState_Connect::OnStartedUp(bool /*state*/) {
  SetLoaded(true);
}

void SubState_Connect::OnConnectionFailed(int32_t errCode) {
  AppState* state = appState.Target();
  if (state == nullptr)
    return;
  IUI_Manager* ui = state->Services().ui;
  // These two codes return without a desync, so the chain neither moves on nor restarts from here.
  // With no UI service nothing is shown, and the step just stays unloaded.
  if (errCode == 412 || errCode == 602) {
    const bool update = errCode == 412;
    const std::string header =
        Text(update ? "ui_update_version_alert_header" : "ui_user_banned_alert_header");
    const std::string message =
        Text(update ? "ui_update_version_alert_message" : "ui_user_banned_alert_message");
    const std::string button =
        Text(update ? "ui_update_version_alert_btn" : "ui_user_banned_alert_btn");
    if (ui != nullptr) {
      // The button's callback captures only the flag and is made through this step's callback
      // storage, so it dies with the pass that showed the alert.
      ui->ShowSystemErrorWidget(
          header, message, button, false, WeakCallbacks().CreateDelegate<>([update] {
            Engine::Application::OpenURL(update ? AppSettings::AppStoreURL()
                                                : std::string(AppSettings::TechSupportURL));
          }));
    }
    return;
  }
  if (errCode == 503) {
    state->EnableDesyncState(eDesyncStateReason::ConnectError,
                             DesyncStateError{Text("ui_maintenance_alert_header"),
                                              Text("ui_maintenance_alert_message")});
    return;
  }
  // The code goes into the text as an argument: with 500, a {0} in the message becomes 500.
  state->EnableDesyncState(
      eDesyncStateReason::ConnectError,
      DesyncStateError{
          Text("ui_common_connect_error_alert_header"),
          CompositeFormatter::Format(Text("ui_common_connect_error_alert_message"), {errCode})});
}

}  // namespace CoreGame::App
