#include <chrono>

#include "engine/platform/Clock.h"

namespace Engine {

namespace {
// Taken during static initialisation, before main: the application's start.
const std::chrono::steady_clock::time_point g_processStart = std::chrono::steady_clock::now();
}  // namespace

double SystemRealtimeClock::SecondsSinceStartup() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_processStart).count();
}

}  // namespace Engine
