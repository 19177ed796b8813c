/*
 * Builds a join request with exactly one topic, whose type follows from which of the three texts
 * are filled, and tests a presence for being online.
 */
#include "schemas/service_rules/TopicsJoinEntry.h"

#include <string>

namespace ServiceRules {

std::optional<topics::TopicsJoinRequest> BuildTopicsJoinRequest(std::string_view groupId,
                                                                std::string_view userId,
                                                                std::string_view roomName) {
  topics::TopicType type;
  // The order of the tests is the precedence: userId "u1" with groupId "g1" gives TTDirect, and
  // the entry still carries both ids.
  if (!userId.empty()) {
    type = topics::TTDirect;
  } else if (!groupId.empty()) {
    type = topics::TTGroup;
  } else if (!roomName.empty()) {
    type = topics::TTRoom;
  } else {
    return std::nullopt;
  }
  topics::TopicsJoinRequest request;
  auto* entry = request.add_topics();
  entry->set_groupid(std::string(groupId));
  entry->set_userid(std::string(userId));
  entry->set_name(std::string(roomName));
  entry->set_type(type);
  return request;
}

bool IsOnline(const topics::GetPresencesResponse::Entry& presence) {
  return presence.status() == topics::UserStatusOnline;
}

}  // namespace ServiceRules
