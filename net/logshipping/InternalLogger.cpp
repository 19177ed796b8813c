/*
 * Builds a time-stamped line from a format and its arguments, then passes it to the sink or to
 * standard error, one line at a time.
 */
#include "net/logshipping/InternalLogger.h"

#include <ctime>
#include <iostream>

#include "core/text/CompositeFormatter.h"
#include "engine/platform/Clock.h"

namespace KelvraLib {

InternalLogger::InternalLogger(Sink sink) : sink_(std::move(sink)) {}

void InternalLogger::Log(std::string_view format, std::initializer_list<CoreGame::TextValue> args) {
  const int64_t ms = Engine::Time::UtcNowMs();
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[16];
  std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
  // The added 1000 keeps the remainder positive for times before 1970: -250 becomes 750, giving
  // "75".
  const int64_t hundredths = (ms % 1000 + 1000) % 1000 / 10;
  std::string line = stamp;
  line += '.';
  line += static_cast<char>('0' + hundredths / 10);
  line += static_cast<char>('0' + hundredths % 10);
  line += " - KelvraLog - ";
  line += CoreGame::CompositeFormatter::Format(format, args);
  // The sink runs under this lock, so it must not call Log itself.
  std::lock_guard lock(mutex_);
  if (sink_)
    sink_(line);
  else
    std::cerr << line << '\n';
}

}  // namespace KelvraLib
