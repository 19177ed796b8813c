#pragma once
// The player's invites data from an invites profile answer. The document
// travels encoded in ProfileEntry.Profile; its own Version.Ver (widened to
// 64 bits) is the version of the data, and ProfileEntry.Version is not
// read. An answer without ProfileEntry, a document that does not parse or
// one without Version gives nullopt: there is no versioned data to keep.
#include <cstdint>
#include <optional>

#include "invites/invites.pb.h"
#include "pdata/pdata_invites.pb.h"

namespace ServiceRules {

struct InvitesData {
  pdata::Invites invites;
  uint64_t version = 0;
};

std::optional<InvitesData> ReadInvitesProfile(const invites::GetProfileResponse& response);

}  // namespace ServiceRules
