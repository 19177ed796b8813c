/*
 * Three independent builders translate plain client values into auth messages and share no state.
 * A null SocialCredentials pointer means a sign-in or sign-up without a social account, while
 * linking takes a reference because it makes no sense without one.
 */
#include "schemas/service_rules/SignInRequests.h"

namespace ServiceRules {
namespace {

void FillDeviceInfo(const DeviceDescription& description, auth::DeviceInfo& info) {
  auto& map = *info.mutable_deviceinfo();
  for (const auto& [key, value] : description)
    map[key] = value;
}

}  // namespace

auth::AuthRequest BuildAuthRequest(std::string_view deviceId,
                                   const DeviceDescription& deviceInfo,
                                   std::string_view deviceToken,
                                   const SocialCredentials* social) {
  auth::AuthRequest request;
  request.set_deviceid(std::string(deviceId));
  // The mutable accessor itself marks the message as present, which is why DeviceInfo is sent even
  // for an empty description.
  FillDeviceInfo(deviceInfo, *request.mutable_deviceinfo());
  // Credentials win over the device token: with both given, deviceToken is ignored.
  if (social) {
    auto* entry = request.mutable_social();
    entry->set_socialtype(social->socialType);
    entry->set_socialtoken(social->socialToken);
    // The guard keeps GC absent for credentials without a record; mutable_gc() would otherwise add
    // an empty one.
    if (social->gameCenter)
      *entry->mutable_gc() = *social->gameCenter;
  } else {
    // Device becomes present even when the token is empty.
    request.mutable_device()->set_devicetoken(std::string(deviceToken));
  }
  return request;
}

auth::RegisterRequest BuildRegisterRequest(std::string_view deviceId,
                                           const DeviceDescription& deviceInfo,
                                           std::string_view region,
                                           std::string_view advertisingId,
                                           const SocialCredentials* social) {
  auth::RegisterRequest request;
  request.set_deviceid(std::string(deviceId));
  FillDeviceInfo(deviceInfo, *request.mutable_deviceinfo());
  request.set_region(std::string(region));
  // Calling mutable_idfa() with an empty id would still put an empty Idfa on the wire.
  if (!advertisingId.empty())
    request.mutable_idfa()->set_id(std::string(advertisingId));
  // A Game Center record held by the credentials is not copied here, unlike in BuildAuthRequest.
  if (social) {
    auto* entry = request.mutable_social();
    entry->set_socialtype(social->socialType);
    entry->set_socialtoken(social->socialToken);
  }
  return request;
}

auth::LinkSocialRequest BuildLinkSocialRequest(const SocialCredentials& social) {
  auth::LinkSocialRequest request;
  request.set_socialtype(social.socialType);
  request.set_socialtoken(social.socialToken);
  return request;
}

}  // namespace ServiceRules
