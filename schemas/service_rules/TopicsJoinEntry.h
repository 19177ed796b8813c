#pragma once
// The one entry of a topic join, named by what the topic belongs to: a
// direct topic when another user's id is given, else a group's topic when a
// group id is given, else a room when a name is given. All three texts are
// copied whatever the type. With all three empty there is nothing to join:
// nullopt, and no request is sent.
// IsOnline: only UserStatusOnline counts; any other number, including one
// outside the enum, is not online.
#include <optional>
#include <string_view>

#include "topics/topics.pb.h"

namespace ServiceRules {

std::optional<topics::TopicsJoinRequest> BuildTopicsJoinRequest(std::string_view groupId,
                                                                std::string_view userId,
                                                                std::string_view roomName);

bool IsOnline(const topics::GetPresencesResponse::Entry& presence);

}  // namespace ServiceRules
