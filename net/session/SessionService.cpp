/*
 * Keeps the player's tokens and social identity, in memory and in app storage, and decides which
 * auth call brings up a session. InitSession and RefreshSession lead to AuthorizeWithSocialData,
 * which registers, links or authenticates; the answer handlers update the members, store them and
 * report through onSessionInfoResult_. A link is only a step on the way, since its answer leads
 * back to AuthorizeWithSocialData. SetAuth must come before a sign-in, because without an auth
 * service the request is silently dropped.
 */
#include "net/session/SessionService.h"

#include "core/logging/LogManager.h"
#include "net/appservices/IAppStorage.h"
#include "net/appservices/NetApp.h"
#include "net/contracts/ISocialDataProvider.h"
#include "net/session/PrefsKeys.h"

namespace KelvraLib::Impl {

SessionService::SessionService() : _log(CoreGame::LogManager::GetLogger("Kelvra.SessionService")) {
  IAppStorage& storage = NetApp::Storage();
  deviceToken_ = storage.Get(PrefsKeys::KeyDeviceToken, "");
  userId_ = storage.Get(PrefsKeys::KeyUserId, "");
  sessionToken_ = storage.Get(PrefsKeys::KeySessionToken, "");
  socialType_ = storage.Get(PrefsKeys::KeySocialType, "");
  socialUserId_ = storage.Get(PrefsKeys::KeySocialUserId, "");
}

// Tells a social data callback that arrives late not to touch this object.
SessionService::~SessionService() {
  *alive_ = false;
  Dispose();
}

void SessionService::SetAuth(AuthService& authService) {
  authCallbacks_.Clear();
  auth_ = &authService;
  auth_->OnAuthenticateResult().AddListener(
      authCallbacks_, [this](const AuthCallResult<auth::AuthResponse>& r) { OnAuthenticate(r); });
  auth_->OnRegisterResult().AddListener(
      authCallbacks_, [this](const AuthCallResult<auth::RegisterResponse>& r) { OnRegister(r); });
  auth_->OnLinkSocialResult().AddListener(
      authCallbacks_, [this](const AuthCallResult<auth::LinkSocialResponse>& r) { OnLink(r); });
  auth_->OnUnlinkSocialResult().AddListener(
      authCallbacks_, [this](const AuthCallResult<auth::UnlinkSocialResponse>& r) { OnUnlink(r); });
}

void SessionService::SetConfig(MetadataEvent& onGetMetadataResult) {
  configCallbacks_.Clear();
  config_ = &onGetMetadataResult;
  config_->AddListener(configCallbacks_,
                       [this](int32_t code, const config::GetMetadataResponse* answer) {
                         OnMetadata(code, answer);
                       });
}

void SessionService::InitSession(ISocialDataProvider* socialDataProvider, bool forceRegistration) {
  // An empty device token is what makes AuthorizeWithSocialData register. The stored token stays
  // until a registration succeeds and overwrites it.
  if (forceRegistration)
    deviceToken_.clear();
  if (socialDataProvider != nullptr) {
    std::weak_ptr<bool> alive = alive_;
    socialDataProvider->InitSocialData([this, alive](std::optional<SocialData> data) {
      // The provider may answer after this service is gone, so the flag is checked before any
      // member is used.
      auto lock = alive.lock();
      if (!lock || !*lock)
        return;
      onSocialDataInfoResult_.Invoke(data);
      AuthorizeWithSocialData(data);
    });
    return;
  }
  onSocialDataInfoResult_.Invoke(std::nullopt);
  AuthorizeWithSocialData(std::nullopt);
}

void SessionService::RefreshSession() {
  // The sign-in under way will report its own result, so a second one is not queued.
  if (signInPending_)
    return;
  AuthorizeWithSocialData(std::nullopt);
}

void SessionService::AuthorizeWithSocialData(const std::optional<SocialData>& socialData) {
  if (auth_ == nullptr)
    return;
  if (deviceToken_.empty()) {
    signInPending_ = true;
    auth_->Register(socialData);
    return;
  }
  // First social account for a known device: link it, then sign in. For example, with a device
  // token, an empty socialType_ and data for user "7", LinkSocial is sent; on 200 OnLink stores
  // the type and "7" and calls this again, where the ids now match and a plain Authenticate
  // follows.
  if (socialType_.empty() && socialData) {
    pendingSocialData_ = socialData;
    auth_->LinkSocial(*socialData, false);
    return;
  }
  if (socialData && (socialUserId_.empty() || socialUserId_ != socialData->SocialUserId())) {
    signInPending_ = true;
    auth_->Authenticate(deviceToken_, socialData);
    return;
  }
  signInPending_ = true;
  auth_->Authenticate(deviceToken_, std::nullopt);
}

void SessionService::UpdateTokensInAppStorage() {
  IAppStorage& storage = NetApp::Storage();
  storage.Add(PrefsKeys::KeyDeviceToken, deviceToken_);
  storage.Add(PrefsKeys::KeySessionToken, sessionToken_);
  storage.Add(PrefsKeys::KeyUserId, userId_);
  storage.Add(PrefsKeys::KeySocialType, socialType_);
  storage.Add(PrefsKeys::KeySocialUserId, socialUserId_);
}

void SessionService::OnAuthenticate(const AuthCallResult<auth::AuthResponse>& result) {
  // Cleared before the events, so a listener may call RefreshSession at once.
  signInPending_ = false;
  if (result.answer != nullptr) {
    deviceToken_ = result.answer->devicetoken();
    sessionToken_ = result.answer->sessiontoken();
    userId_ = result.answer->userid();
    // A sign-in without social data returns empty values; these must not erase the account already
    // linked.
    if (!result.socialType.empty())
      socialType_ = result.socialType;
    if (!result.socialUserId.empty())
      socialUserId_ = result.socialUserId;
    UpdateTokensInAppStorage();
    onSessionInfoResult_.Invoke(true, result.code);
    return;
  }
  // Drops the whole identity, so the next authorization registers anew. Other failures keep the
  // tokens for another try.
  if (result.code == 601) {
    deviceToken_.clear();
    userId_.clear();
    sessionToken_.clear();
    socialType_.clear();
    socialUserId_.clear();
  }
  onSessionInfoResult_.Invoke(false, result.code);
}

void SessionService::OnRegister(const AuthCallResult<auth::RegisterResponse>& result) {
  signInPending_ = false;
  if (result.answer != nullptr) {
    deviceToken_ = result.answer->devicetoken();
    sessionToken_ = result.answer->sessiontoken();
    userId_ = result.answer->userid();
    // Unlike in OnAuthenticate, empty values are taken over too: a new registration replaces the
    // earlier social identity.
    socialType_ = result.socialType;
    socialUserId_ = result.socialUserId;
    onSessionRegisterEvent_.Invoke(*result.answer);
    UpdateTokensInAppStorage();
    onSessionInfoResult_.Invoke(true, result.code);
    return;
  }
  onSessionInfoResult_.Invoke(false, result.code);
}

void SessionService::OnLink(const AuthCallResult<auth::LinkSocialResponse>& result) {
  if (result.code != 200) {
    // A failed link does not block the session; sign-in goes on with the device token alone.
    AuthorizeWithSocialData(std::nullopt);
    return;
  }
  // Must be set before authorizing again: with socialType_ still empty another link would be
  // chosen, and AuthService refuses it while this event is running.
  socialType_ = result.socialType;
  socialUserId_ = result.socialUserId;
  UpdateTokensInAppStorage();
  AuthorizeWithSocialData(pendingSocialData_);
}

void SessionService::OnUnlink(const AuthCallResult<auth::UnlinkSocialResponse>& result) {
  if (result.code != 200)
    return;
  // The session itself stays as it is; social data offered at a later sign-in will be linked
  // again.
  socialType_.clear();
  socialUserId_.clear();
  UpdateTokensInAppStorage();
}

void SessionService::OnMetadata(int32_t, const config::GetMetadataResponse* answer) {
  if (answer != nullptr)
    configVersion_ = answer->version();
}

void SessionService::Dispose() {
  // With auth_ null, later sign-in requests end in AuthorizeWithSocialData without a call or a
  // session result.
  authCallbacks_.Clear();
  auth_ = nullptr;
  configCallbacks_.Clear();
  config_ = nullptr;
}

}  // namespace KelvraLib::Impl
