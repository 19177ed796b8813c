#pragma once
// The envelope of a call on the WebSocket and the match of its answer.
// - BuildRequestEvent: only "POST" is carried (any other method gives the
//   error "unsupported method" and no event). Type ETRequest, Path the route
//   without its leading "/" characters, Payload the serialized request
//   (empty: absent), RequestID the call's "X-Request-Id" value, Headers
//   exactly those of "X-Client-Time", "X-Timeout", "x-ab-tag" and
//   "x-config-version" that the call's header set holds. Version and
//   StatusCode stay 0, so they are not on the wire.
// - IsAnswerTo: type ETResponse and RequestID equal to the call's id byte
//   for byte (letter case counts).
// - TravelsOverHttp: the routes that are plain HTTP calls; every other
//   route goes in the envelope.
// - EnvelopeTimeoutMs: the "X-Timeout" of a call; the call's deadline is
//   this plus kDeadlineSlackMs.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "events/base_events.pb.h"

namespace ServiceRules {

inline constexpr std::string_view kUnsupportedMethodError = "unsupported method";
inline constexpr std::string_view kRequestIdHeader = "X-Request-Id";
inline constexpr std::string_view kClientTimeHeader = "X-Client-Time";
inline constexpr std::string_view kTimeoutHeader = "X-Timeout";
inline constexpr std::string_view kAbTagHeader = "x-ab-tag";
inline constexpr std::string_view kConfigVersionHeader = "x-config-version";
inline constexpr std::string_view kServerTimeHeader = "x-server-time";

inline constexpr unsigned kDefaultTimeoutMs = 5000;
inline constexpr unsigned kExternalPurchaseTimeoutMs = 15000;
inline constexpr unsigned kDeadlineSlackMs = 2000;

struct RequestEventResult {
  std::optional<events::Event> event;
  // Empty on success.
  std::string error;
};

// "/tavrel/StartCooking" -> "tavrel/StartCooking"; only leading slashes go.
std::string_view TrimRoute(std::string_view route);

RequestEventResult BuildRequestEvent(
    std::string_view method,
    std::string_view route,
    std::string_view serializedRequest,
    const std::map<std::string, std::string, std::less<>>& callHeaders);

bool IsAnswerTo(const events::Event& event, std::string_view requestId);

bool TravelsOverHttp(std::string_view route);

unsigned EnvelopeTimeoutMs(std::string_view route);

}  // namespace ServiceRules
