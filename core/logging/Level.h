#pragma once
// Level: the logging levels, lowest first. A logger lets an event through
// when the event's level is at or above the logger's effective level; ALL
// lets everything through and OFF nothing. The numbers are stable.
#include <cstdint>

namespace CoreGame {

enum class Level : std::int32_t {
  ALL = 0,
  DEBUG = 1,
  INFO = 2,
  WARN = 3,
  ERROR = 4,
  FATAL = 5,
  OFF = 6,
};

// "DEBUG", "INFO", "WARN", "ERROR", "FATAL" (and "ALL", "OFF"): the names
// every rendered event carries.
constexpr const char* LevelName(Level level) {
  switch (level) {
    case Level::ALL:
      return "ALL";
    case Level::DEBUG:
      return "DEBUG";
    case Level::INFO:
      return "INFO";
    case Level::WARN:
      return "WARN";
    case Level::ERROR:
      return "ERROR";
    case Level::FATAL:
      return "FATAL";
    case Level::OFF:
      return "OFF";
  }
  return "OFF";
}

}  // namespace CoreGame
