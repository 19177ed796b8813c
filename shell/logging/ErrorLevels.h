#pragma once
// The levels that count as errors for the appenders that report them.
#include "core/logging/Level.h"

namespace CoreGame {

inline bool IsErrorLevel(Level level) {
  return level == Level::ERROR || level == Level::FATAL;
}

}  // namespace CoreGame
