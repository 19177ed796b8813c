/*
 * Starts a platform sign-in and hands the resulting credentials, or none, to the single pending
 * callback before raising the event with the elapsed time.
 */
#include "net/social/GooglePlayGamesSocialProvider.h"

#include "engine/platform/Clock.h"
#include "net/social/IGameServicesSignIn.h"
#include "net/social/SocialType.h"

namespace KelvraLib::Impl {

GooglePlayGamesSocialProvider::GooglePlayGamesSocialProvider(IGameServicesSignIn& signIn)
    : signIn_(signIn) {
  signIn_.InitializeWithIdTokenRequest();
  signIn_.EnableDebugLog();
}

GooglePlayGamesSocialProvider::~GooglePlayGamesSocialProvider() {
  *alive_ = false;
  Dispose();
}

void GooglePlayGamesSocialProvider::Reset() {
  pending_ = nullptr;
}

void GooglePlayGamesSocialProvider::Dispose() {
  pending_ = nullptr;
}

void GooglePlayGamesSocialProvider::InitSocialData(SocialDataCallback callback) {
  if (pending_)
    return;
  stopwatchStart_ = Engine::Time::UtcNowMs();
  signIn_.Activate();
  // Stored before Authenticate, which may answer at once; OnAuthenticated would otherwise find no
  // callback.
  pending_ = std::move(callback);
  std::weak_ptr<bool> alive = alive_;
  signIn_.Authenticate([this, alive](bool success, const std::string& message) {
    auto lock = alive.lock();
    if (lock && *lock)
      OnAuthenticated(success, message);
  });
}

void GooglePlayGamesSocialProvider::OnAuthenticated(bool success, const std::string& message) {
  std::optional<SocialData> data;
  if (success && signIn_.IsAuthenticated())
    data.emplace(SocialTypesConsts::ToSocialTypeString(SocialType::Google), signIn_.IdToken(),
                 signIn_.UserId());
  // Emptied before it is called, so the callback can start a new InitSocialData without being
  // ignored as a second one.
  SocialDataCallback callback = std::move(pending_);
  pending_ = nullptr;
  if (callback)
    callback(std::move(data));
  // Raised even if Reset dropped the callback. Started at 1000 and answered at 1250, it reports
  // 250 ms.
  onAuthenticateEvent_.Invoke(success, message, Engine::Time::UtcNowMs() - stopwatchStart_);
}

}  // namespace KelvraLib::Impl
