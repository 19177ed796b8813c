#pragma once
// Analytics events that are also sent to the back end's logs service. Only
// six event names have a log operation; the entry's event type is the
// operation's name in lower case ("offer_show" -> OfferShow -> "offershow").
#include <optional>
#include <string>
#include <string_view>

#include "config_common/config_logs.pb.h"

namespace ValueRules {

// The operation of an analytics event, or nullopt: the event is not logged.
std::optional<config_common::LogOp> LogOpForAnalyticsEvent(std::string_view eventName);

// The lower-case name of the operation as the logs service knows it
// (LogOpInvites, renamed in the schema for a name clash, is "invites");
// empty for a number outside the enumeration.
std::string LogOpEventType(config_common::LogOp op);

}  // namespace ValueRules
