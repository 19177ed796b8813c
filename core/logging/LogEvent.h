#pragma once
// LogEvent: one event of the logging back end, as appenders see it.
//
// Valid only during the appender's DoAppend call: it refers to the caller's
// field map and to the repository's properties without copying them.
// Appenders copy what they keep.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "core/logging/Level.h"
#include "core/logging/LogFieldMap.h"

namespace CoreGame {

// Event time: UTC milliseconds since the Unix epoch, the local offset, and
// the 100 ns ticks within the millisecond (0..9999), so a time carries the
// seven fraction digits of the shipped record.
struct LogTime {
  std::int64_t utcMilliseconds = 0;
  std::int32_t utcOffsetMinutes = 0;
  std::int32_t subMillisecondTicks = 0;

  // 100 ns ticks since the Unix epoch, UTC.
  std::int64_t UtcTicks() const { return utcMilliseconds * 10000 + subMillisecondTicks; }
  static LogTime FromUtcTicks(std::int64_t ticks, std::int32_t offsetMinutes);

  friend bool operator==(const LogTime&, const LogTime&) = default;
};

// The local time in ISO 8601 with seven fraction digits and the offset:
// "2020-05-01T12:30:45.1234567+03:00".
std::string FormatIso8601Local(const LogTime& time);
// "2020-05-01 12:30:45.123+03:00": the local time to the millisecond.
std::string FormatLocalMilliseconds(const LogTime& time);

struct LogEvent {
  LogTime time;
  std::string_view loggerName;
  Level level = Level::OFF;
  std::string_view threadName;
  const LogFieldMap& message;
  // The attached error's text (type and message); null when none was passed.
  const std::string* exceptionText = nullptr;
  const LogFieldMap& properties;

  std::string RenderedMessage() const { return message.Render(); }
};

// "Type: message" of an error, the type name in its readable form.
std::string ExceptionText(const std::exception& exception);

}  // namespace CoreGame
