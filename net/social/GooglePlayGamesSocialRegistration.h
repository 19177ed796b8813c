#pragma once
// GooglePlayGamesSocialRegistration: a polled procedure that signs the
// local user in with the Android game services and links the account
// through the social service. CompleteRegistration answers, first match:
//   a pending sign-in action    run it, false
//   linked by this object       true
//   sign-in under way           false
//   game services signed out    false
//   a social type is stored     true
//   an ID token is at hand      true
//   otherwise                   sign out, wait 5 s, then (at a later call)
//                               sign in and link; false
// The wait never blocks: it is measured on the engine clock and ends at the
// first call after it. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>

#include "net/contracts/SocialData.h"

namespace KelvraLib {
class IGameServicesSignIn;
class ISocialDataProvider;
class ISocialService;
enum class ForceLinkResult : int32_t;
}  // namespace KelvraLib

namespace profiles {
class GetUsersSettingsResponse;
}

namespace KelvraLib::Impl {

class GooglePlayGamesSocialRegistration {
 public:
  static constexpr int kSignInDelaySeconds = 5;

  // Any of the three may be null; all outlive the registration.
  GooglePlayGamesSocialRegistration(ISocialService* socialService,
                                    ISocialDataProvider* provider,
                                    IGameServicesSignIn* signIn);

  bool CompleteRegistration();

  bool IsAuthenticated() const { return authenticated_; }
  bool IsAuthenticationInProgress() const { return authenticationInProgress_; }

  static ForceLinkResult ForceLinkToThisAccount(const profiles::GetUsersSettingsResponse& response);

 private:
  void WaitAndSetupSignInAction(int seconds);
  void AuthorizeWithSocialData(const std::optional<SocialData>& socialData);
  void OnAuthenticated(bool success);

  bool authenticated_ = false;
  bool authenticationInProgress_ = false;
  std::function<void()> pendingSignInAction_;
  // When the delayed sign-in's wait ends (engine clock, ms); none otherwise.
  std::optional<int64_t> waitUntilMs_;
  ISocialService* socialService_;
  ISocialDataProvider* provider_;
  IGameServicesSignIn* signIn_;
};

}  // namespace KelvraLib::Impl
