#pragma once
// AuthService: the client of the back end's auth service: register,
// authenticate, link and unlink a social account, and look up the account
// that owns a social account. Each call goes over HTTP; register and
// authenticate go to the head of the queue (a sign-in overtakes the calls
// waiting for it). Each answer raises one event; the answer is present only
// when the call succeeded.
//
// A link or unlink while one is under way is refused ("link/unlink social
// is already running") and never answered. The remembered social values
// belong to the kind of call and are forgotten after the event's handlers
// returned. The requests carry tokens: nothing here logs them, and the
// carrier's error texts of these routes never show the bodies.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "auth/auth.pb.h"

#include "core/events/WeakEvent.h"
#include "core/logging/ILog.h"
#include "net/contracts/SocialData.h"
#include "net/services/ServiceAbstract.h"

namespace KelvraLib {

// One auth answer as its event carries it. `answer` is null unless the
// call succeeded; valid only during the event.
template <class T>
struct AuthCallResult {
  int32_t code = 0;
  std::string socialType;
  std::string socialUserId;
  const T* answer = nullptr;
};

class IAuthService {
 public:
  virtual ~IAuthService() = default;
  virtual CoreGame::IWeakEventArgs1<const AuthCallResult<auth::AuthResponse>&>&
  OnAuthenticateResult() = 0;
  virtual CoreGame::IWeakEventArgs1<const AuthCallResult<auth::RegisterResponse>&>&
  OnRegisterResult() = 0;
};

}  // namespace KelvraLib

namespace KelvraLib::Impl {

class AuthService final : public ServiceAbstract, public IAuthService {
 public:
  static constexpr std::string_view RegisterMethod = "/auth/register";
  static constexpr std::string_view AuthenticateMethod = "/auth/authenticate";
  static constexpr std::string_view LinkSocialMethod = "/auth/LinkSocial";
  static constexpr std::string_view UnlinkSocialMethod = "/auth/UnlinkSocial";
  static constexpr std::string_view GetSocialInfoMethod = "/auth/GetSocialInfo";

  AuthService(Core::Networks::IWebSocket* socket,
              RequestsWorker* requests,
              ISession* sessionService,
              int32_t serviceGroupIndex);

  CoreGame::IWeakEventArgs1<const AuthCallResult<auth::AuthResponse>&>& OnAuthenticateResult()
      override {
    return onAuthenticateResult_;
  }
  CoreGame::IWeakEventArgs1<const AuthCallResult<auth::RegisterResponse>&>& OnRegisterResult()
      override {
    return onRegisterResult_;
  }
  CoreGame::IWeakEventArgs1<const AuthCallResult<auth::LinkSocialResponse>&>& OnLinkSocialResult() {
    return onLinkSocialResult_;
  }
  CoreGame::IWeakEventArgs1<const AuthCallResult<auth::UnlinkSocialResponse>&>&
  OnUnlinkSocialResult() {
    return onUnlinkSocialResult_;
  }
  CoreGame::IWeakEventArgs2<int32_t, const auth::GetSocialInfoResponse*>& OnGetSocialResult() {
    return onGetSocialResult_;
  }

  void Register(const std::optional<SocialData>& socialData);
  void Authenticate(const std::string& deviceToken, const std::optional<SocialData>& socialData);
  void LinkSocial(const SocialData& socialData, bool forceLink);
  void UnlinkSocial(const std::string& socialType);
  void GetSocialInfo(const SocialData& socialData);

  void Notify(IRequest& request) override;
  void Notify(const events::Event& serverEvent) override;

 private:
  using SocialValues = std::pair<std::string, std::string>;

  std::unique_ptr<CoreGame::ILog> _log;
  std::optional<SocialValues> authenticateSocial_;
  std::optional<SocialValues> registerSocial_;
  std::optional<SocialValues> linkSocial_;
  CoreGame::WeakEventArgs1<const AuthCallResult<auth::AuthResponse>&> onAuthenticateResult_;
  CoreGame::WeakEventArgs1<const AuthCallResult<auth::RegisterResponse>&> onRegisterResult_;
  CoreGame::WeakEventArgs1<const AuthCallResult<auth::LinkSocialResponse>&> onLinkSocialResult_;
  CoreGame::WeakEventArgs1<const AuthCallResult<auth::UnlinkSocialResponse>&> onUnlinkSocialResult_;
  CoreGame::WeakEventArgs2<int32_t, const auth::GetSocialInfoResponse*> onGetSocialResult_;
};

}  // namespace KelvraLib::Impl
