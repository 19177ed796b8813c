/*
 * Selects the clock that Time reads: the one set through an unowned pointer, or a system clock
 * built on first use.
 */
#include "engine/Clock.h"

namespace Engine {

IClock* Time::current_ = nullptr;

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

Time::Scoped::Scoped(IClock& clock) : previous_(current_) {
  current_ = &clock;
}

Time::Scoped::~Scoped() {
  current_ = previous_;
}

}  // namespace Engine
