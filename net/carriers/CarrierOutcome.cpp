/*
 * Builds the ResultEntry in two steps: an early return for success, then the choice of a failure
 * code.
 */
#include "net/carriers/CarrierOutcome.h"

#include <utility>

namespace CoreImpl::Networks {

ResultEntry CarrierOutcome(AttemptEnd end) {
  ResultEntry entry;
  entry.Headers = std::move(end.headers);
  if (end.whole && end.status == 200) {
    entry.Code = 200;
    entry.RawResponse = std::move(end.body);
    return entry;
  }
  entry.IsError = true;
  // A 200 on a broken attempt skips this branch and becomes 408 or 0.
  if (end.status && *end.status != 200)
    entry.Code = static_cast<uint32_t>(*end.status < 0 ? 0 : *end.status);
  else
    entry.Code = end.timedOut ? 408 : 0;
  return entry;
}

}  // namespace CoreImpl::Networks
