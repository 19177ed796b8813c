#pragma once
// The player's own record in a neighbourhood answer of the ratings service:
// the first entry whose UserID equals the player's id, or none. Every other
// entry, and every field but UserID, is the caller's to keep as received.
#include <string_view>

#include "ratings/ratings.pb.h"

namespace ServiceRules {

const ratings::GetRecordsResponse::Entry* OwnRecord(const ratings::GetRecordsResponse& response,
                                                    std::string_view userId);

}  // namespace ServiceRules
