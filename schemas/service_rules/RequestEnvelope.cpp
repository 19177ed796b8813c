/*
 * Turns a call into a WebSocket envelope, matches an answer to its call, and picks the transport
 * and timeout by route. The request id ties both ends together: BuildRequestEvent copies it from
 * the call's headers and IsAnswerTo compares it on the way back. The route tests compare the whole
 * route with its leading slash, so a route already passed through TrimRoute matches none of them.
 */
#include "schemas/service_rules/RequestEnvelope.h"

#include <algorithm>
#include <array>

namespace ServiceRules {
namespace {

constexpr std::array<std::string_view, 4> kCarriedHeaders = {kClientTimeHeader, kTimeoutHeader,
                                                             kAbTagHeader, kConfigVersionHeader};

constexpr std::array<std::string_view, 8> kHttpRoutes = {
    "/auth/authenticate",    "/auth/register",
    "/auth/LinkSocial",      "/auth/UnlinkSocial",
    "/auth/GetSocialInfo",   "/config/GetConfig",
    "/geoip/GetGeoDataByIP", "/internationalization/GetTranslations2"};

}  // namespace

// The result is a view into the argument, so it must not outlive the route's text. "//a/b/" gives
// "a/b/" and "///" gives an empty view.
std::string_view TrimRoute(std::string_view route) {
  const size_t first = route.find_first_not_of('/');
  return first == std::string_view::npos ? std::string_view() : route.substr(first);
}

RequestEventResult BuildRequestEvent(
    std::string_view method,
    std::string_view route,
    std::string_view serializedRequest,
    const std::map<std::string, std::string, std::less<>>& callHeaders) {
  RequestEventResult result;
  // Letter case counts, so "post" is refused as well.
  if (method != "POST") {
    result.error = std::string(kUnsupportedMethodError);
    return result;
  }
  events::Event& event = result.event.emplace();
  event.set_type(events::ETRequest);
  event.set_path(std::string(TrimRoute(route)));
  event.set_payload(std::string(serializedRequest));
  // Without an id header RequestID stays empty.
  if (auto id = callHeaders.find(kRequestIdHeader); id != callHeaders.end())
    event.set_requestid(id->second);
  for (std::string_view name : kCarriedHeaders) {
    if (auto h = callHeaders.find(name); h != callHeaders.end()) {
      (*event.mutable_headers())[std::string(name)] = h->second;
    }
  }
  return result;
}

bool IsAnswerTo(const events::Event& event, std::string_view requestId) {
  return event.type() == events::ETResponse && event.requestid() == requestId;
}

bool TravelsOverHttp(std::string_view route) {
  return std::find(kHttpRoutes.begin(), kHttpRoutes.end(), route) != kHttpRoutes.end();
}

unsigned EnvelopeTimeoutMs(std::string_view route) {
  return route == "/tavrel/MakeExternalPurchase" ? kExternalPurchaseTimeoutMs : kDefaultTimeoutMs;
}

}  // namespace ServiceRules
