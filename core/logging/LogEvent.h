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

// Event time: UTC milliseconds since the Unix epoch and the local offset.
struct LogTime {
  std::int64_t utcMilliseconds = 0;
  std::int32_t utcOffsetMinutes = 0;
  friend bool operator==(const LogTime&, const LogTime&) = default;
};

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
