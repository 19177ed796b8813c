#pragma once
// What the player's group lists deliver to the groups client.
// - ReadGroupsSelfList: no entry means the player has no group. Otherwise
//   only the first entry counts: its Group record, its State as received
//   (a MemberType number; values outside the enum are kept), and the group
//   document under ProfileTypeGroup (1) parsed as PDataGroup with that
//   entry's Version, from which pushed group diffs continue. Entries under
//   other profile types travel unread. A first group without a document
//   entry is held with an empty document at version 0 (hasDocument false),
//   so the next pushed diff that does not follow makes the client list its
//   groups again; a document that does not parse is BadDocument and the
//   groups load fails.
// - MembersOf: one member per entry, in the answer's order, each with its
//   State as received; an answer without entries leaves no group to hold
//   (nullopt), not a group without members.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "groups/groups.pb.h"
#include "pdata/pdata_group.pb.h"

namespace ServiceRules {

struct HeldGroup {
  groups::Group group;
  pdata::PDataGroup document;
  uint64_t version = 0;
  bool hasDocument = false;
  uint32_t memberType = 0;
};

enum class SelfListOutcome { NoGroup, Held, BadDocument };

struct SelfListReading {
  SelfListOutcome outcome = SelfListOutcome::NoGroup;
  std::optional<HeldGroup> held;
};

SelfListReading ReadGroupsSelfList(const groups::GroupsSelfListResponse& response);

struct GroupMember {
  std::string userId;
  uint32_t memberType = 0;
};

std::optional<std::vector<GroupMember>> MembersOf(const groups::GroupUsersListResponse& response);

}  // namespace ServiceRules
