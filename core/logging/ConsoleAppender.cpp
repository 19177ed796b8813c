#include "core/logging/ConsoleAppender.h"

#include <chrono>
#include <cstdio>
#include <iostream>

namespace CoreGame {

ConsoleAppender::ConsoleAppender() : out_(std::cerr) {}

std::string ConsoleAppender::Layout(const LogEvent& event) {
  using namespace std::chrono;
  std::int64_t localMs =
      event.time.utcMilliseconds + std::int64_t(event.time.utcOffsetMinutes) * 60000;
  std::int64_t dayMs = ((localMs % 86400000) + 86400000) % 86400000;
  sys_days day{days{(localMs - dayMs) / 86400000}};
  year_month_day ymd{day};
  int offset = event.time.utcOffsetMinutes;
  char offsetSign = offset < 0 ? '-' : '+';
  if (offset < 0)
    offset = -offset;
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d-%02u-%02u %02lld:%02lld:%02lld.%03lld%c%02d:%02d",
                int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()),
                static_cast<long long>(dayMs / 3600000), static_cast<long long>(dayMs / 60000 % 60),
                static_cast<long long>(dayMs / 1000 % 60), static_cast<long long>(dayMs % 1000),
                offsetSign, offset / 60, offset % 60);
  std::string line = stamp;
  line += " [";
  line += event.threadName;
  line += "] ";
  line += LevelName(event.level);
  line += ' ';
  line += event.loggerName;
  line += " - ";
  event.message.RenderTo(line);
  return line;
}

void ConsoleAppender::DoAppend(const LogEvent& event) {
  std::string line = Layout(event);
  line += '\n';
  if (event.exceptionText) {
    line += *event.exceptionText;
    line += '\n';
  }
  out_ << line << std::flush;
}

}  // namespace CoreGame
