#pragma once
// Runs one call of listener or lifecycle code: an exception is logged at
// error level with the fixed message and the error attached (a thrown value
// that is no std::exception as UnknownException), then swallowed, so the
// surrounding walk goes on.
#include <exception>

#include "core/Exceptions.h"
#include "core/logging/ILog.h"

namespace CoreGame {

template <class F>
void GuardedCall(ILog& log, const char* message, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    log.Error(message, e);
  } catch (...) {
    log.Error(message, UnknownException());
  }
}

}  // namespace CoreGame
