#pragma once
// ILogAppender: a sink of log events attached to back-end loggers.
//
// DoAppend runs synchronously within the logging call, one event at a time
// (the repository serialises delivery). The event is valid only during the
// call. An exception from DoAppend is swallowed by the repository: logging
// never fails its caller.
#include "core/logging/LogEvent.h"

namespace CoreGame {

class ILogAppender {
 public:
  virtual ~ILogAppender() = default;
  virtual void DoAppend(const LogEvent& event) = 0;
};

}  // namespace CoreGame
