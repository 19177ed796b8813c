#pragma once
// What the appenders that pass log lines on to other sinks share: the levels
// that count as errors, and a rendered line without its line break.
#include <string>

#include "core/logging/Level.h"

namespace CoreGame {

inline bool IsErrorLevel(Level level) {
  return level == Level::ERROR || level == Level::FATAL;
}

inline std::string WithoutLineBreak(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    text.pop_back();
  return text;
}

}  // namespace CoreGame
