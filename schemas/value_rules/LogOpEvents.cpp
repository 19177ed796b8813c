/*
 * Maps analytics event names to log operations through a fixed table, and log operations to their
 * event type text.
 */
#include "schemas/value_rules/LogOpEvents.h"

#include <array>
#include <cctype>
#include <utility>

namespace ValueRules {

std::optional<config_common::LogOp> LogOpForAnalyticsEvent(std::string_view eventName) {
  using config_common::LogOp;
  static constexpr std::array<std::pair<std::string_view, LogOp>, 6> kEvents{{
      {"track_fps", config_common::FPS},
      {"offer_show", config_common::OfferShow},
      {"offer_accept", config_common::OfferAccept},
      {"offer_close", config_common::OfferClose},
      {"local_notifications_on", config_common::LocalNotificationsOn},
      {"local_notifications_off", config_common::LocalNotificationsOff},
  }};
  for (const auto& [name, op] : kEvents) {
    // The match is exact and case-sensitive, so "Offer_Show" finds nothing.
    if (name == eventName)
      return op;
  }
  return std::nullopt;
}

std::string LogOpEventType(config_common::LogOp op) {
  // Handled before the general path, which would give "logopinvites".
  if (op == config_common::LogOpInvites)
    return "invites";
  if (!config_common::LogOp_IsValid(op))
    return {};
  std::string name = config_common::LogOp_Name(op);
  // tolower is defined only for unsigned char values and EOF, hence the inner cast.
  for (char& c : name)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace ValueRules
