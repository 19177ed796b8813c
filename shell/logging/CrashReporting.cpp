/*
 * Keeps the reporter pointer in a function-local static, handed out by reference so that reading
 * and setting share it.
 */
#include "shell/logging/CrashReporting.h"

namespace CoreGame {
namespace {

ICrashReporter*& Reporter() {
  static ICrashReporter* reporter = nullptr;
  return reporter;
}

}  // namespace

ICrashReporter* CrashReporting::Current() {
  return Reporter();
}

void CrashReporting::SetCurrent(ICrashReporter* reporter) {
  Reporter() = reporter;
}

}  // namespace CoreGame
