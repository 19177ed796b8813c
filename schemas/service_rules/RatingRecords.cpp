/*
 * Scans the entries in received order and hands back a pointer into the response, valid only while
 * that response lives unchanged.
 */
#include "schemas/service_rules/RatingRecords.h"

namespace ServiceRules {

const ratings::GetRecordsResponse::Entry* OwnRecord(const ratings::GetRecordsResponse& response,
                                                    std::string_view userId) {
  for (const auto& entry : response.ratingrecorditems()) {
    if (entry.userid() == userId)
      return &entry;
  }
  return nullptr;
}

}  // namespace ServiceRules
