#pragma once
// EngineDebugAppender: the rendered event to the engine's console, ERROR and
// FATAL as errors, WARN as a warning, other levels as plain messages.
#include "core/logging/AppenderSkeleton.h"

namespace CoreGame {

class EngineDebugAppender : public AppenderSkeleton {
 protected:
  void Append(const LogEvent& event) override;
};

}  // namespace CoreGame
