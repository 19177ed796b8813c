#pragma once
// ILogContext: a logger that gathers fields for one message.
//
// WithField adds a field (or replaces the value of an existing key, which
// keeps its position) and returns the context itself, so calls chain. The
// level call puts its text under "msg" (last, unless "msg" was set before)
// and sends the whole field map as the event's message. A context belongs to
// the thread that builds it; reusing it logs the earlier fields again.
#include <string_view>

#include "core/logging/ILog.h"

namespace CoreGame {

class ILogContext : public ILog {
 public:
  virtual ILogContext& WithField(std::string_view key, LogValue value) = 0;
};

}  // namespace CoreGame
