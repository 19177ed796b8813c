/*
 * Converts two group list answers into plain structs that own copies of the data, so the results
 * stay valid after the response is gone.
 */
#include "schemas/service_rules/GroupsListReading.h"

namespace ServiceRules {

SelfListReading ReadGroupsSelfList(const groups::GroupsSelfListResponse& response) {
  SelfListReading reading;
  if (response.groups_size() == 0)
    return reading;
  const auto& first = response.groups(0);
  HeldGroup held;
  held.group = first.group();
  held.memberType = first.state();
  auto profile = first.group().profiles().find(groups::ProfileTypeGroup);
  if (profile != first.group().profiles().end()) {
    // Parsing goes into the local held, which is dropped on failure, so a BadDocument reading has
    // no held group, not even its record or member type.
    if (!held.document.ParseFromString(profile->second.payload())) {
      reading.outcome = SelfListOutcome::BadDocument;
      return reading;
    }
    // Set only after a successful parse, so a nonzero version always comes with a document.
    held.version = profile->second.version();
    held.hasDocument = true;
  }
  reading.outcome = SelfListOutcome::Held;
  reading.held = std::move(held);
  return reading;
}

std::optional<std::vector<GroupMember>> MembersOf(const groups::GroupUsersListResponse& response) {
  if (response.users_size() == 0)
    return std::nullopt;
  std::vector<GroupMember> members;
  members.reserve(static_cast<size_t>(response.users_size()));
  for (const auto& user : response.users())
    members.push_back({user.userid(), user.state()});
  return members;
}

}  // namespace ServiceRules
