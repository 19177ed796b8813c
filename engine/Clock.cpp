/*
 * Supplies game time and real time, each from a replaceable clock with a system clock as the
 * fallback. Time holds plain pointers to the replacements and does not own them, so a clock must
 * outlive its use here.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cmath>

namespace Engine {

// A negative or NaN delta counts as zero, but the frame is still counted.
void ManualClock::AdvanceFrame(float deltaSeconds) {
  delta_ = deltaSeconds > 0.0f ? deltaSeconds : 0.0f;
  ++frames_;
  // The part below a millisecond is carried over, so short frames do not lose time: two frames of
  // 16.667 ms add 16 and then 17.
  fractionMs_ += static_cast<double>(delta_) * 1000.0;
  const double whole = std::floor(fractionMs_);
  utcMs_ += static_cast<int64_t>(whole);
  fractionMs_ -= whole;
}

int64_t SystemClock::UtcNowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Only the delta and the frame count change here; UtcNowMs reads the system's clock.
void SystemClock::AdvanceFrame(float deltaSeconds) {
  delta_ = deltaSeconds > 0.0f ? deltaSeconds : 0.0f;
  ++frames_;
}

// The steady clock's epoch is unspecified, so only differences between two readings mean anything.
double SystemClock::MonotonicSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

namespace {
// Taken during static initialisation, before main: the application's start.
const std::chrono::steady_clock::time_point g_processStart = std::chrono::steady_clock::now();
}  // namespace

double SystemRealtimeClock::SecondsSinceStartup() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_processStart).count();
}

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

// Scopes must end in the reverse order of their creation, since each one restores the pointer it
// found.
Time::RealtimeScoped::RealtimeScoped(IRealtimeClock& clock) : previous_(realtime_) {
  realtime_ = &clock;
}

Time::RealtimeScoped::~RealtimeScoped() {
  realtime_ = previous_;
}

Time::Scoped::Scoped(IClock& clock) : previous_(current_) {
  current_ = &clock;
}

Time::Scoped::~Scoped() {
  current_ = previous_;
}

}  // namespace Engine
