/*
 * Turns an analytics event with typed parameters into a log entry and wraps an entry in a request.
 * The two functions share no state: the caller tests the optional from the first before moving its
 * entry into the second.
 */
#include "schemas/service_rules/FinLogEntryBuilder.h"

#include "schemas/value_rules/LogOpEvents.h"

namespace ServiceRules {

std::optional<logs::FinLogEntry> BuildFinLogEntry(
    std::string_view analyticsEvent,
    std::string_view sessionId,
    uint32_t serverTimeSeconds,
    const std::vector<std::pair<std::string, FinLogParam>>& params) {
  const auto op = ValueRules::LogOpForAnalyticsEvent(analyticsEvent);
  if (!op)
    return std::nullopt;
  logs::FinLogEntry entry;
  entry.set_eventtype(ValueRules::LogOpEventType(*op));
  entry.set_valuetypeid(std::string(sessionId));
  entry.set_time(serverTimeSeconds);
  // Later values win within a type: int32 5, then int32 7, leaves 7.
  for (const auto& [name, value] : params) {
    if (const auto* i = std::get_if<int32_t>(&value)) {
      entry.set_valueamount(*i);
    } else if (const auto* u = std::get_if<uint32_t>(&value)) {
      entry.set_remainingvalueamount(*u);
    } else {
      // With both integer types ruled out, only the string is left. A fourth type added to
      // FinLogParam would make this get throw, so it needs its own branch.
      entry.set_valueitemid(std::get<std::string>(value));
    }
  }
  return entry;
}

logs::SaveFinLogRequest SaveFinLogRequestOf(logs::FinLogEntry entry) {
  logs::SaveFinLogRequest request;
  *request.add_events() = std::move(entry);
  return request;
}

}  // namespace ServiceRules
