#pragma once
// The sign-in, sign-up and social-link requests as the client fills them.
// - BuildAuthRequest: DeviceID and DeviceInfo (every key and value of the
//   device description; the message is present even when empty). With
//   social credentials: Social with SocialType, SocialToken and, when the
//   credentials carry one, the Game Center record as GC; no Device. Without:
//   Device with the held device token; no Social. Email, Phone and
//   SocialTokenSecret are never set.
// - BuildRegisterRequest: DeviceID, DeviceInfo (always present), Region;
//   Idfa only with a non-empty advertising id; Social (type and token only)
//   only with credentials. Email, Phone, SocialTokenSecret and GC never.
// - BuildLinkSocialRequest: SocialType and SocialToken; ForceLink false,
//   SocialTokenSecret and GC never set.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "auth/auth.pb.h"

namespace ServiceRules {

struct SocialCredentials {
  std::string socialType;
  std::string socialToken;
  std::optional<auth::GameCenter> gameCenter;
};

using DeviceDescription = std::map<std::string, std::string, std::less<>>;

auth::AuthRequest BuildAuthRequest(std::string_view deviceId,
                                   const DeviceDescription& deviceInfo,
                                   std::string_view deviceToken,
                                   const SocialCredentials* social);

auth::RegisterRequest BuildRegisterRequest(std::string_view deviceId,
                                           const DeviceDescription& deviceInfo,
                                           std::string_view region,
                                           std::string_view advertisingId,
                                           const SocialCredentials* social);

auth::LinkSocialRequest BuildLinkSocialRequest(const SocialCredentials& social);

}  // namespace ServiceRules
