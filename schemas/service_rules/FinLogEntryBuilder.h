#pragma once
// The financial log entry of an analytics event that the logs service
// stores. EventType is the lower-case name of the event's log operation,
// ValueTypeID the session id, Time the server time in whole seconds. Each
// parameter lands by the type of its value: signed 32-bit into ValueAmount,
// unsigned 32-bit into RemainingValueAmount, text into ValueItemID; a later
// one of the same type overwrites an earlier one. Parameter names are not
// sent. Events without a log operation make no entry (nullopt). Parameters
// of other types cannot be expressed here, so they cannot be dropped in
// silence.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "logs/logs.pb.h"

namespace ServiceRules {

using FinLogParam = std::variant<int32_t, uint32_t, std::string>;

std::optional<logs::FinLogEntry> BuildFinLogEntry(
    std::string_view analyticsEvent,
    std::string_view sessionId,
    uint32_t serverTimeSeconds,
    const std::vector<std::pair<std::string, FinLogParam>>& params);

// The request that carries one entry.
logs::SaveFinLogRequest SaveFinLogRequestOf(logs::FinLogEntry entry);

}  // namespace ServiceRules
