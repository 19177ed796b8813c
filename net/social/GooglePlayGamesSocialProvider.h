#pragma once
// GooglePlayGamesSocialProvider: social credentials from the Android game
// services. InitSocialData signs the local user in and answers once with
// ("google", the ID token, the user id) or none when the platform refused;
// a call while one is pending is ignored (its callback is never called).
// Reset and disposal drop the pending callback uncalled. Each platform
// answer raises OnAuthenticateEvent(success, message, elapsed ms).
// Main thread only.
#include <cstdint>
#include <string>

#include "core/events/WeakEvent.h"
#include "net/contracts/ISocialDataProvider.h"

namespace KelvraLib {
class IGameServicesSignIn;
}

namespace KelvraLib::Impl {

class GooglePlayGamesSocialProvider final : public ISocialDataProvider {
 public:
  // `signIn` outlives the provider.
  explicit GooglePlayGamesSocialProvider(IGameServicesSignIn& signIn);
  ~GooglePlayGamesSocialProvider() override;

  CoreGame::IWeakEventArgs3<bool, const std::string&, int64_t>& OnAuthenticateEvent() override {
    return onAuthenticateEvent_;
  }
  void Reset() override;
  void InitSocialData(SocialDataCallback callback) override;
  void Dispose();

  IGameServicesSignIn& SignIn() { return signIn_; }

 private:
  void OnAuthenticated(bool success, const std::string& message);

  CoreGame::WeakEventArgs3<bool, const std::string&, int64_t> onAuthenticateEvent_;
  SocialDataCallback pending_;
  int64_t stopwatchStart_ = 0;
  IGameServicesSignIn& signIn_;
  // Ends the platform's answer when the provider goes first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace KelvraLib::Impl
