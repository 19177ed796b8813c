/*
 * Builds the auth requests, queues them, and turns each finished call into one event. What a
 * caller needs back but the answer does not carry, the social type and user id, is remembered per
 * kind of call before queueing and joined to the result in Notify. Link and unlink share one such
 * memory, which doubles as their busy flag. Calls that start a session jump the queue, while the
 * others wait at the tail and require a session token.
 */
#include "net/session/AuthService.h"

#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "net/appservices/IAppData.h"
#include "net/appservices/IAppSinglePoint.h"
#include "net/appservices/IDeviceIdProvider.h"
#include "net/appservices/NetApp.h"
#include "schemas/service_rules/SignInRequests.h"

namespace KelvraLib::Impl {

namespace {

RequestMetadata AuthMetadata(std::string_view route, bool requiredSessionToken, float timeout) {
  return RequestMetadata(std::string(route), requiredSessionToken, 3, 1.0f, timeout, "POST",
                         RequestType::SendViaBestHttp, 0);
}

ServiceRules::SocialCredentials CredentialsOf(const SocialData& data) {
  // The social user id is not part of the credentials; callers keep it separately for the result
  // event.
  ServiceRules::SocialCredentials credentials;
  credentials.socialType = data.SocialType();
  credentials.socialToken = data.SocialToken();
  credentials.gameCenter = data.GC();
  return credentials;
}

ServiceRules::DeviceDescription DeviceInfoOf(const IAppData& data) {
  ServiceRules::DeviceDescription description;
  for (const auto& [key, value] : data.DeviceInfo())
    description.emplace(key, value);
  return description;
}

template <class T>
AuthCallResult<T> ResultOf(int32_t code,
                           const std::optional<std::pair<std::string, std::string>>& social,
                           const T* answer) {
  AuthCallResult<T> result;
  result.code = code;
  // Without remembered values both strings stay empty, which listeners can read as a call made
  // without a social account.
  if (social) {
    result.socialType = social->first;
    result.socialUserId = social->second;
  }
  // Points into the caller's local answer, so it must not outlive the Invoke that receives this
  // result.
  result.answer = answer;
  return result;
}

}  // namespace

AuthService::AuthService(Core::Networks::IWebSocket* socket_,
                         RequestsWorker* requests_,
                         ISession* sessionService,
                         int32_t serviceGroupIndex)
    : ServiceAbstract(socket_, requests_, sessionService, serviceGroupIndex),
      _log(CoreGame::LogManager::GetLogger("Kelvra.AuthService")) {}

void AuthService::Register(const std::optional<SocialData>& socialData) {
  IAppData& data = NetApp::SinglePoint().AppData();
  std::string adid;
  try {
    adid = NetApp::DeviceIds().GetAndroidAdvertisingId();
  } catch (const std::exception& e) {
    // A missing advertising id does not stop registration; the request is built with an empty one.
    _log->Error(std::string("can not get adid: ") + e.what());
    adid.clear();
  }
  std::optional<ServiceRules::SocialCredentials> credentials;
  if (socialData) {
    registerSocial_ = SocialValues(socialData->SocialType(), socialData->SocialUserId());
    credentials = CredentialsOf(*socialData);
  }
  auth::RegisterRequest request =
      ServiceRules::BuildRegisterRequest(data.DeviceId(), DeviceInfoOf(data), data.RegionName(),
                                         adid, credentials ? &*credentials : nullptr);
  if (socialData && socialData->GC())
    *request.mutable_social()->mutable_gc() = *socialData->GC();
  Queue(AuthMetadata(RegisterMethod, false, 15.0f), &request, true);
}

void AuthService::Authenticate(const std::string& deviceToken,
                               const std::optional<SocialData>& socialData) {
  IAppData& data = NetApp::SinglePoint().AppData();
  std::optional<ServiceRules::SocialCredentials> credentials;
  if (socialData) {
    // Kept apart from registerSocial_, so a register and an authenticate queued together do not
    // mix up their accounts.
    authenticateSocial_ = SocialValues(socialData->SocialType(), socialData->SocialUserId());
    credentials = CredentialsOf(*socialData);
  }
  auth::AuthRequest request = ServiceRules::BuildAuthRequest(
      data.DeviceId(), DeviceInfoOf(data), deviceToken, credentials ? &*credentials : nullptr);
  Queue(AuthMetadata(AuthenticateMethod, false, 15.0f), &request, true);
}

void AuthService::LinkSocial(const SocialData& socialData, bool forceLink) {
  // Also set by UnlinkSocial: one link or unlink at a time, whichever came first. The refused
  // caller gets no event.
  if (linkSocial_) {
    _log->Warn("link/unlink social is already running");
    return;
  }
  // Must be stored before Queue: this call goes to the tail, and a full worker aborts it at once,
  // so Notify can run with code -4 before Queue returns and needs these values.
  linkSocial_ = SocialValues(socialData.SocialType(), socialData.SocialUserId());
  auth::LinkSocialRequest request = ServiceRules::BuildLinkSocialRequest(CredentialsOf(socialData));
  request.set_forcelink(forceLink);
  if (socialData.GC())
    *request.mutable_gc() = *socialData.GC();
  Queue(AuthMetadata(LinkSocialMethod, true, 15.0f), &request, false);
}

void AuthService::UnlinkSocial(const std::string& socialType) {
  if (linkSocial_) {
    _log->Warn("link/unlink social is already running");
    return;
  }
  // Only the type is known here; the empty user id just fills the pair. Storing it marks the
  // operation as running.
  linkSocial_ = SocialValues(socialType, std::string());
  auth::UnlinkSocialRequest request;
  request.set_socialtype(socialType);
  Queue(AuthMetadata(UnlinkSocialMethod, true, 5.0f), &request, false);
}

void AuthService::GetSocialInfo(const SocialData& socialData) {
  // Nothing is remembered and no busy check is made, so several lookups may be queued, and each
  // raises its own event.
  auth::GetSocialInfoRequest request;
  request.set_socialtype(socialData.SocialType());
  request.set_socialtoken(socialData.SocialToken());
  if (socialData.GC())
    *request.mutable_gc() = *socialData.GC();
  Queue(AuthMetadata(GetSocialInfoMethod, true, 5.0f), &request, false);
}

void AuthService::Notify(IRequest& request) {
  // The base step comes first, so on code 406 listeners hear that the configs are obsolete before
  // they get the auth result.
  ServiceAbstract::Notify(request);
  const std::string& method = request.Method();
  int32_t code = 0;
  if (method == AuthenticateMethod) {
    auto answer = ParseAnswer<auth::AuthResponse>(request, code);
    // The values are moved out and the member emptied before the event, so a handler may start a
    // new authenticate and the values it stores are not wiped afterwards.
    auto social = std::move(authenticateSocial_);
    authenticateSocial_.reset();
    onAuthenticateResult_.Invoke(ResultOf(code, social, answer ? &*answer : nullptr));
  } else if (method == RegisterMethod) {
    auto answer = ParseAnswer<auth::RegisterResponse>(request, code);
    auto social = std::move(registerSocial_);
    registerSocial_.reset();
    onRegisterResult_.Invoke(ResultOf(code, social, answer ? &*answer : nullptr));
  } else if (method == LinkSocialMethod) {
    auto answer = ParseAnswer<auth::LinkSocialResponse>(request, code);
    // Here the member is emptied only after the event, so a link or unlink started from inside a
    // handler is still refused as running.
    onLinkSocialResult_.Invoke(ResultOf(code, linkSocial_, answer ? &*answer : nullptr));
    linkSocial_.reset();
  } else if (method == UnlinkSocialMethod) {
    auto answer = ParseAnswer<auth::UnlinkSocialResponse>(request, code);
    AuthCallResult<auth::UnlinkSocialResponse> result;
    result.code = code;
    // Only the type is copied; socialUserId stays empty in an unlink result.
    if (linkSocial_)
      result.socialType = linkSocial_->first;
    result.answer = answer ? &*answer : nullptr;
    onUnlinkSocialResult_.Invoke(result);
    linkSocial_.reset();
  } else if (method == GetSocialInfoMethod) {
    auto answer = ParseAnswer<auth::GetSocialInfoResponse>(request, code);
    onGetSocialResult_.Invoke(code, answer ? &*answer : nullptr);
  } else {
    _log->WarnFormat("unknown auth method {0}", {method});
  }
}

// The base class requires this overload; the auth client ignores pushed events.
void AuthService::Notify(const events::Event&) {}

}  // namespace KelvraLib::Impl
