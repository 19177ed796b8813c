/*
 * Advances frame time and, for the manual clock, UTC with it.
 */
#include <cmath>

#include "engine/platform/Clock.h"

namespace Engine {

float FrameClock::BeginFrame(float deltaSeconds) {
  // A negative or NaN delta counts as 0, yet the frame is still counted.
  unscaledDelta_ = deltaSeconds > 0.0f ? deltaSeconds : 0.0f;
  delta_ = unscaledDelta_ * scale_;
  ++frames_;
  sinceStart_ += static_cast<double>(delta_);
  unscaledSinceStart_ += static_cast<double>(unscaledDelta_);
  return unscaledDelta_;
}

void ManualClock::AdvanceFrame(float deltaSeconds) {
  // UTC is real time: it moves by the unscaled delta.
  fractionMs_ += static_cast<double>(BeginFrame(deltaSeconds)) * 1000.0;
  // Only whole milliseconds move UTC; the rest carries over, so two frames of 16.667 ms add 16,
  // then 17.
  const double whole = std::floor(fractionMs_);
  utcMs_ += static_cast<int64_t>(whole);
  fractionMs_ -= whole;
}

}  // namespace Engine
