#pragma once
// KelvraLoggingEvent: one shipped record, its keys in insertion order (a
// key set again keeps its first position).
#include "core/logging/LogFieldMap.h"

namespace KelvraLib {

struct KelvraLoggingEvent {
  CoreGame::LogFieldMap LogData;
  friend bool operator==(const KelvraLoggingEvent&, const KelvraLoggingEvent&) = default;
};

}  // namespace KelvraLib
