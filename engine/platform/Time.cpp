/*
 * Selects between installed clocks and built-in system ones, separately for frame time and real
 * time. The scoped types install a clock and put the former one back when they end.
 */
#include "engine/platform/Clock.h"

namespace Engine {

IClock* Time::current_ = nullptr;
IRealtimeClock* Time::realtime_ = nullptr;

namespace {
IClock& DefaultClock() {
  static SystemClock clock;
  return clock;
}
}  // namespace

IClock& Time::Clock() {
  return current_ != nullptr ? *current_ : DefaultClock();
}

void Time::SetClock(IClock* clock) {
  current_ = clock;
}

double Time::RealtimeSinceStartupAsDouble() {
  static SystemRealtimeClock systemClock;
  return realtime_ != nullptr ? realtime_->SecondsSinceStartup()
                              : systemClock.SecondsSinceStartup();
}

void Time::SetRealtimeClock(IRealtimeClock* clock) {
  realtime_ = clock;
}

Time::RealtimeScoped::RealtimeScoped(IRealtimeClock& clock) : previous_(realtime_) {
  realtime_ = &clock;
}

Time::RealtimeScoped::~RealtimeScoped() {
  realtime_ = previous_;
}

// The old pointer is saved before it is replaced, so nested scopes must end in reverse order; a
// SetClock inside one is undone at its end.
Time::Scoped::Scoped(IClock& clock) : previous_(current_) {
  current_ = &clock;
}

Time::Scoped::~Scoped() {
  current_ = previous_;
}

}  // namespace Engine
