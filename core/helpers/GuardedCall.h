#pragma once
// Runs one call of listener or lifecycle code: an exception is logged at
// error level with the fixed message and the error attached, then swallowed,
// so the surrounding walk goes on.
#include <exception>
#include <stdexcept>

#include "core/logging/ILog.h"

namespace CoreGame {

template <class F>
void GuardedCall(ILog& log, const char* message, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    log.Error(message, e);
  } catch (...) {
    log.Error(message, std::runtime_error("unknown exception"));
  }
}

}  // namespace CoreGame
