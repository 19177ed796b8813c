/*
 * Decodes the invites document inside a profile answer and returns it with its own version, or
 * nothing when either is unavailable.
 */
#include "schemas/service_rules/InvitesProfileReading.h"

namespace ServiceRules {

std::optional<InvitesData> ReadInvitesProfile(const invites::GetProfileResponse& response) {
  if (!response.has_profileentry())
    return std::nullopt;
  pdata::PDataInvites document;
  // Parsing must come first, as has_version looks at the parsed document.
  if (!document.ParseFromString(response.profileentry().profile()) || !document.has_version())
    return std::nullopt;
  InvitesData data;
  data.invites = document.invites();
  data.version = document.version().ver();
  return data;
}

}  // namespace ServiceRules
