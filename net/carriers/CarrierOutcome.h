#pragma once
// CarrierOutcome: the code and success of one ended HTTP attempt, shared by
// the HTTP carriers (BestHttpRequest, EngineWebRequest); each adds its own
// failure text.
//
// Success only when the attempt ended whole (finished, no transport error)
// with status 200: code 200 and the body. Otherwise a failure whose code is
// the answer's status when it has one other than 200, else 408 when the
// time-out ended the attempt, else 0; a failed call never reports 200 and
// its body is not kept. The headers are kept either way.
#include <cstdint>
#include <optional>
#include <string>

#include "net/contracts/Headers.h"
#include "net/contracts/ResultEntry.h"

namespace CoreImpl::Networks {

struct AttemptEnd {
  bool whole = false;
  // None when no answer counts (nothing arrived, or the time-out cut it).
  std::optional<int64_t> status;
  bool timedOut = false;
  std::string body;
  Core::Networks::Headers headers;
};

ResultEntry CarrierOutcome(AttemptEnd end);

}  // namespace CoreImpl::Networks
