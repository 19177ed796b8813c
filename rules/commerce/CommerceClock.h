#pragma once
// Whole UTC seconds of an injected clock, the unit of every sale window and
// event time in the commerce configs. Rounds toward the past, so a moment
// never reads as later than it is.
#include <cstdint>

#include "engine/platform/Clock.h"

namespace ConfigRules {

inline int64_t UtcSecondsOf(const Engine::IClock& clock) {
  const int64_t ms = clock.UtcNowMs();
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

}  // namespace ConfigRules
