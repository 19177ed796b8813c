#include "net/social/SocialService.h"

#include "core/logging/ILogContext.h"
#include "core/logging/LogManager.h"
#include "net/contracts/ISession.h"
#include "net/profiles/ProfileService.h"
#include "net/session/AuthService.h"

namespace KelvraLib::Impl {

SocialService::SocialService(Core::Networks::IWebSocket* socket_,
                             RequestsWorker* requests_,
                             ISession* sessionService,
                             int32_t serviceGroupIndex)
    : ServiceAbstract(socket_, requests_, sessionService, serviceGroupIndex),
      _log(CoreGame::LogManager::GetLogger("Kelvra.SocialService")) {}

void SocialService::Link(const std::string& socialType,
                         const std::string& socialToken,
                         const std::string& socialUserId,
                         Decision forceLinkToThisAccount,
                         ResultCallback callback) {
  if (callback_) {
    _log->Warn("link is already running");
    if (callback)
      callback(false);
    return;
  }
  decision_ = std::move(forceLinkToThisAccount);
  callback_ = callback ? std::move(callback) : [](bool) {};
  socialData_.emplace(socialType, socialToken, socialUserId);
  if (auth_ == nullptr) {
    FinalizeLinking(false);
    return;
  }
  auth_->OnGetSocialResult().AddListener(
      lookup_, [this](int32_t code, const auth::GetSocialInfoResponse* answer) {
        OnSocialInfo(code, answer);
      });
  auth_->GetSocialInfo(*socialData_);
}

void SocialService::OnSocialInfo(int32_t code, const auth::GetSocialInfoResponse* answer) {
  lookup_.Clear();
  if (code == 200 && answer != nullptr) {
    const std::string current = session != nullptr ? session->UserID() : std::string();
    _log->WarnFormat("current user id {0} another userid {1}", {current, answer->userid()});
    if (current == answer->userid()) {
      FinalizeLinking(true);
      return;
    }
    if (profiles_ == nullptr) {
      FinalizeLinking(false);
      return;
    }
    const std::string other = answer->userid();
    profiles_->GetUsersDetails(other,
                               [this, other](int32_t, const profiles::GetUsersSettingsResponse* r) {
                                 OnUsersSettings(other, r);
                               });
    return;
  }
  if (code == 601) {
    LinkSocial(false);
    return;
  }
  _log->GetContext()
      ->WithField("code", static_cast<int64_t>(code))
      .Error("failed to get social info");
  FinalizeLinking(false);
}

void SocialService::OnUsersSettings(const std::string& otherUserId,
                                    const profiles::GetUsersSettingsResponse* answer) {
  if (answer == nullptr) {
    _log->GetContext()->WithField("resp.UserID", otherUserId).Error("failed to get user settings");
    FinalizeLinking(false);
    return;
  }
  const ForceLinkResult decision = decision_ ? decision_(*answer) : ForceLinkResult::Cancel;
  switch (decision) {
    case ForceLinkResult::LoginToOtherAccount:
      auth_->OnAuthenticateResult().AddListener(
          otherAccount_, [this](const AuthCallResult<auth::AuthResponse>& result) {
            otherAccount_.Clear();
            if (result.answer == nullptr)
              _log->Error("on auth other account and complete result");
            FinalizeLinking(result.answer != nullptr);
          });
      // No device token: the request carries the social credentials alone.
      auth_->Authenticate(std::string(), socialData_);
      return;
    case ForceLinkResult::LinkToThisAccount:
      LinkSocial(true);
      return;
    case ForceLinkResult::Cancel:
      FinalizeLinking(false);
      return;
    case ForceLinkResult::LinkOrLoadAccount:
      LinkSocial(false);
      return;
  }
  // A value outside the decisions would otherwise leave the link under way
  // for good, refusing every later link.
  _log->Error("invalid force link result");
  FinalizeLinking(false);
}

void SocialService::LinkSocial(bool forceLink) {
  auth_->OnLinkSocialResult().AddListener(
      link_, [this](const AuthCallResult<auth::LinkSocialResponse>& result) {
        link_.Clear();
        if (result.answer == nullptr)
          _log->Error("on social link result");
        FinalizeLinking(result.answer != nullptr);
      });
  auth_->LinkSocial(*socialData_, forceLink);
}

void SocialService::Unlink(const std::string& socialType, ResultCallback callback) {
  if (callback_) {
    _log->Warn("unlink is already running");
    if (callback)
      callback(false);
    return;
  }
  callback_ = callback ? std::move(callback) : [](bool) {};
  socialData_.emplace(socialType, std::string(), std::string());
  if (auth_ == nullptr) {
    FinalizeLinking(false);
    return;
  }
  auth_->OnUnlinkSocialResult().AddListener(
      unlink_, [this](const AuthCallResult<auth::UnlinkSocialResponse>& result) {
        unlink_.Clear();
        if (result.answer == nullptr)
          _log->Error("on unlink");
        FinalizeLinking(result.answer != nullptr);
      });
  auth_->UnlinkSocial(socialType);
}

void SocialService::FinalizeLinking(bool success) {
  if (callback_)
    callback_(success);
  decision_ = nullptr;
  socialData_.reset();
  callback_ = nullptr;
}

void SocialService::Dispose() {
  ServiceAbstract::Dispose();
  lookup_.Clear();
  link_.Clear();
  otherAccount_.Clear();
  unlink_.Clear();
  auth_ = nullptr;
}

}  // namespace KelvraLib::Impl
