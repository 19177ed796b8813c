/*
 * Reads calendar time from system_clock and elapsed time from steady_clock, which clock
 * adjustments do not move.
 */
#include <chrono>

#include "engine/platform/Clock.h"

namespace Engine {

int64_t SystemClock::UtcNowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void SystemClock::AdvanceFrame(float deltaSeconds) {
  BeginFrame(deltaSeconds);
}

// The epoch is unspecified, so only differences between readings mean anything.
double SystemClock::MonotonicSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace Engine
