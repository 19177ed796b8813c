#pragma once
// ILogAppender: a sink of log events attached to back-end loggers.
//
// DoAppend runs synchronously within the logging call, one event at a time
// (the repository serialises delivery). The event is valid only during the
// call. An exception from DoAppend is swallowed by the repository (and
// reported to its internal log): logging never fails its caller. Close
// releases what the appender holds (files, sockets); the repository calls it
// at shutdown.
#include "core/logging/LogEvent.h"

namespace CoreGame {

class ILogAppender {
 public:
  virtual ~ILogAppender() = default;
  virtual void DoAppend(const LogEvent& event) = 0;
  virtual void Close() {}
};

}  // namespace CoreGame
