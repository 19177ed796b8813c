#include <cmath>

#include "engine/platform/Clock.h"

namespace Engine {

void ManualClock::AdvanceFrame(float deltaSeconds) {
  delta_ = deltaSeconds > 0.0f ? deltaSeconds : 0.0f;
  ++frames_;
  fractionMs_ += static_cast<double>(delta_) * 1000.0;
  const double whole = std::floor(fractionMs_);
  utcMs_ += static_cast<int64_t>(whole);
  fractionMs_ -= whole;
}

}  // namespace Engine
