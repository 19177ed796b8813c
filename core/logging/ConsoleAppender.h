#pragma once
// ConsoleAppender: writes each event to a stream (standard error by
// default): through its layout when it has one, else as one line
//   2026-05-01 12:00:00.000+02:00 [thread] LEVEL logger - {msg=text}
// followed, when an error was attached, by its text on the next line.
#include <iosfwd>
#include <string>

#include "core/logging/AppenderSkeleton.h"

namespace CoreGame {

class ConsoleAppender : public AppenderSkeleton {
 public:
  ConsoleAppender();
  explicit ConsoleAppender(std::ostream& out) : out_(out) {}

  // The line above without the line break, for reuse by text appenders.
  static std::string Layout(const LogEvent& event);

 protected:
  void Append(const LogEvent& event) override;

 private:
  std::ostream& out_;
};

}  // namespace CoreGame
