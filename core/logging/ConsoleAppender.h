#pragma once
// ConsoleAppender: writes each event as one line to a stream (standard error
// by default):
//   2026-05-01 12:00:00.000+02:00 [thread] LEVEL logger - {msg=text}
// followed, when an error was attached, by its text on the next line.
#include <iosfwd>

#include "core/logging/ILogAppender.h"

namespace CoreGame {

class ConsoleAppender : public ILogAppender {
 public:
  ConsoleAppender();
  explicit ConsoleAppender(std::ostream& out) : out_(out) {}

  void DoAppend(const LogEvent& event) override;

  // The line above without the line break, for reuse by text appenders.
  static std::string Layout(const LogEvent& event);

 private:
  std::ostream& out_;
};

}  // namespace CoreGame
