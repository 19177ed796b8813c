/*
 * Gates loading on the player's consent. The start checks the profile and otherwise opens a
 * widget, whose answer goes to OnPrivacyPolicyAnswer; acceptance becomes a queued request, and its
 * completion decides whether the step is loaded. The request is held as a member until the next
 * start or unload.
 */
#include "app/states/SubState_PrivacyPolicy.h"

#include "pdata/pdata_shared.pb.h"
#include "profiles/profiles.pb.h"

#include "app/states/AppState_Lobby.h"
#include "requests/Requester.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame::App {

SubState_PrivacyPolicy::SubState_PrivacyPolicy(AppState& state) : appState(&state) {}

void SubState_PrivacyPolicy::OnLoadStart() {
  agreementRequest.reset();
  const AppState_Lobby* lobby = AppState_Lobby::Instance();
  const pdata::PDataShared* profile = lobby != nullptr ? lobby->ProfileData() : nullptr;
  if (profile != nullptr && profile->settings().gdprdata().agreement()) {
    SetLoaded(true);
    return;
  }
  AppState* state = appState.Target();
  if (state == nullptr || state->Services().ui == nullptr)
    return;
  state->Services().ui->ShowPrivacyPolicyWidget(WeakCallbacks().CreateDelegate<bool>(
      [this](bool accepted) { OnPrivacyPolicyAnswer(accepted); }));
}

void SubState_PrivacyPolicy::OnPrivacyPolicyAnswer(bool accepted) {
  // A refusal queues nothing and leaves the step unloaded.
  if (!accepted)
    return;
  Requests::Requester* requester = Requests::Requester::Instance();
  if (requester == nullptr)
    return;
  profiles::AgreeWithGDPRRequest request;
  request.set_agreement(true);
  agreementRequest = requester->Add(std::move(request));
  agreementRequest->CompleteEvent().AddListener(WeakCallbacks(), [this](Requests::IRequest& r) {
    // Completion also covers failure, so success is tested before the step is marked loaded.
    if (r.IsSuccess())
      SetLoaded(true);
  });
}

void SubState_PrivacyPolicy::OnUnloadStart() {
  agreementRequest.reset();
  SetLoaded(false);
}

}  // namespace CoreGame::App
