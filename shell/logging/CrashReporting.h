#pragma once
// CrashReporting: the installed crash reporter (non-owning; null: none, and
// the crash-report appenders drop their events).
#include "shell/logging/ICrashReporter.h"

namespace CoreGame {

class CrashReporting {
 public:
  static ICrashReporter* Current();
  static void SetCurrent(ICrashReporter* reporter);
};

}  // namespace CoreGame
