/*
 * Writes rendered events to a stream and supplies the default line that RenderText uses when no
 * layout is set.
 */
#include "core/logging/ConsoleAppender.h"

#include <iostream>

namespace CoreGame {

ConsoleAppender::ConsoleAppender() : out_(std::cerr) {}

std::string ConsoleAppender::Layout(const LogEvent& event) {
  std::string line = FormatLocalMilliseconds(event.time);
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

void ConsoleAppender::Append(const LogEvent& event) {
  // RenderText already ends its lines, so no break is added here.
  out_ << RenderText(event) << std::flush;
}

}  // namespace CoreGame
