/*
 * A polled state machine that takes a player who is signed in without an ID token through
 * sign-out, a wait, a new sign-in by the provider and a link to the account. CompleteRegistration
 * drives it and returns true when nothing is left to do. The callbacks of the provider and the
 * link change state that a later poll reads.
 */
#include "net/social/GooglePlayGamesSocialRegistration.h"

#include "engine/platform/Clock.h"
#include "net/appservices/IAppStorage.h"
#include "net/appservices/NetApp.h"
#include "net/contracts/ISocialDataProvider.h"
#include "net/session/PrefsKeys.h"
#include "net/social/IGameServicesSignIn.h"
#include "net/social/SocialService.h"
#include "net/social/SocialType.h"

namespace KelvraLib::Impl {

GooglePlayGamesSocialRegistration::GooglePlayGamesSocialRegistration(ISocialService* socialService,
                                                                     ISocialDataProvider* provider,
                                                                     IGameServicesSignIn* signIn)
    : socialService_(socialService), provider_(provider), signIn_(signIn) {}

bool GooglePlayGamesSocialRegistration::CompleteRegistration() {
  if (waitUntilMs_ && Engine::Time::UtcNowMs() >= *waitUntilMs_) {
    waitUntilMs_.reset();
    pendingSignInAction_ = [this] {
      if (provider_ == nullptr) {
        authenticationInProgress_ = false;
        return;
      }
      provider_->Reset();
      provider_->InitSocialData(
          [this](std::optional<SocialData> data) { AuthorizeWithSocialData(data); });
    };
  }
  if (pendingSignInAction_) {
    // Moved out and cleared first, so the action runs once. This poll still returns false; the
    // outcome shows in a later one.
    std::function<void()> action = std::move(pendingSignInAction_);
    pendingSignInAction_ = nullptr;
    action();
    return false;
  }
  if (authenticated_)
    return true;
  // Stays true from the sign-out until the link answers, which keeps polls from signing out a
  // second time.
  if (authenticationInProgress_)
    return false;
  if (signIn_ == nullptr || !signIn_->IsAuthenticated())
    return false;
  // A stored social type counts as done, even when the ID token is empty.
  if (!NetApp::Storage().Get(PrefsKeys::KeySocialType, "").empty())
    return true;
  if (!signIn_->IdToken().empty())
    return true;
  WaitAndSetupSignInAction(kSignInDelaySeconds);
  return false;
}

void GooglePlayGamesSocialRegistration::WaitAndSetupSignInAction(int seconds) {
  signIn_->SignOut();
  authenticationInProgress_ = true;
  // Widened to 64 bits before multiplying; with 5 seconds at time 1000 the wait ends at 6000.
  waitUntilMs_ = Engine::Time::UtcNowMs() + int64_t{seconds} * 1000;
}

void GooglePlayGamesSocialRegistration::AuthorizeWithSocialData(
    const std::optional<SocialData>& socialData) {
  if (socialData && socialService_ != nullptr) {
    socialService_->Link(socialData->SocialType(), socialData->SocialToken(),
                         socialData->SocialUserId(), &ForceLinkToThisAccount,
                         [this](bool success) { OnAuthenticated(success); });
    return;
  }
  authenticationInProgress_ = false;
}

ForceLinkResult GooglePlayGamesSocialRegistration::ForceLinkToThisAccount(
    const profiles::GetUsersSettingsResponse&) {
  return ForceLinkResult::LinkOrLoadAccount;
}

void GooglePlayGamesSocialRegistration::OnAuthenticated(bool success) {
  // Cleared on failure too, so later polls go through the checks again.
  authenticationInProgress_ = false;
  if (!success)
    return;
  authenticated_ = true;
  NetApp::Storage().Add(PrefsKeys::KeySocialType,
                        SocialTypesConsts::ToSocialTypeString(SocialType::Google));
}

}  // namespace KelvraLib::Impl
