#pragma once
// SessionService: the installation's identity towards the back end: the
// device token, the session token, the user id, the linked social account
// and the config version. It decides how to sign in (register, link a
// social account first, or authenticate), keeps the values in the local
// store between runs and announces every sign-in result.
//
// Decision (first match wins):
//   no device token                       -> register (with the social data)
//   no social type stored, social data    -> link (ForceLink false), then
//                                            authenticate whatever its result
//   social data of another social user    -> authenticate with the social data
//   otherwise                             -> authenticate by device token
// RefreshSession is the decision without social data. While a register or
// authenticate it queued is still unanswered, RefreshSession queues no
// second one: that answer brings the new token, so a burst of 403s causes
// one sign-in, not one per refusal.
//
// Results: an answer stores the tokens (the five keys, in order) and raises
// OnSessionInfoResult(true, code); no answer raises (false, code), and an
// authenticate answered 601 first forgets the in-memory values (the store
// keeps them until a registration succeeds).
// The device and session tokens are credentials: never logged.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "config/config.pb.h"

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "core/logging/ILog.h"
#include "net/contracts/ISession.h"
#include "net/contracts/SocialData.h"
#include "net/session/AuthService.h"

namespace KelvraLib::Impl {

class SessionService final : public ISession {
 public:
  using MetadataEvent = CoreGame::IWeakEventArgs2<int32_t, const config::GetMetadataResponse*>;

  SessionService();
  ~SessionService() override;

  CoreGame::IWeakEventArgs2<bool, int32_t>& OnSessionInfoResult() { return onSessionInfoResult_; }
  CoreGame::IWeakEventArgs1<const auth::RegisterResponse&>& OnSessionRegisterEvent() override {
    return onSessionRegisterEvent_;
  }
  CoreGame::IWeakEventArgs1<const std::optional<SocialData>&>& OnSocialDataInfoResult() {
    return onSocialDataInfoResult_;
  }

  const std::string& SessionToken() const override { return sessionToken_; }
  const std::string& DeviceToken() const override { return deviceToken_; }
  const std::string& UserID() const override { return userId_; }
  const std::string& SocialType() const override { return socialType_; }
  const std::string& SocialUserId() const { return socialUserId_; }
  const std::string& ConfigVersion() const override { return configVersion_; }

  void SetAuth(AuthService& authService);
  // The config client's metadata answers.
  void SetConfig(MetadataEvent& onGetMetadataResult);

  void InitSession(ISocialDataProvider* socialDataProvider, bool forceRegistration) override;
  void RefreshSession() override;
  void Dispose() override;

  bool IsSignInPending() const { return signInPending_; }

 private:
  void AuthorizeWithSocialData(const std::optional<SocialData>& socialData);
  void UpdateTokensInAppStorage();
  void OnAuthenticate(const AuthCallResult<auth::AuthResponse>& result);
  void OnRegister(const AuthCallResult<auth::RegisterResponse>& result);
  void OnLink(const AuthCallResult<auth::LinkSocialResponse>& result);
  void OnUnlink(const AuthCallResult<auth::UnlinkSocialResponse>& result);
  void OnMetadata(int32_t code, const config::GetMetadataResponse* answer);

  std::unique_ptr<CoreGame::ILog> _log;
  CoreGame::WeakEventArgs2<bool, int32_t> onSessionInfoResult_;
  CoreGame::WeakEventArgs1<const auth::RegisterResponse&> onSessionRegisterEvent_;
  CoreGame::WeakEventArgs1<const std::optional<SocialData>&> onSocialDataInfoResult_;
  AuthService* auth_ = nullptr;
  MetadataEvent* config_ = nullptr;
  std::string sessionToken_;
  std::string deviceToken_;
  std::string userId_;
  std::string socialType_;
  std::string socialUserId_;
  std::string configVersion_;
  std::optional<SocialData> pendingSocialData_;
  bool signInPending_ = false;
  CoreGame::WeakCallbacksStorage authCallbacks_;
  CoreGame::WeakCallbacksStorage configCallbacks_;
  // Ends the provider's callback when the service goes first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace KelvraLib::Impl
