#include <cmath>

#include "engine/platform/Random.h"

namespace Engine {

uint64_t MtRandom::Below(uint64_t bound) {
  // Reject the top partial block so every residue is equally likely.
  const uint64_t limit = UINT64_MAX - (UINT64_MAX % bound);
  uint64_t x = engine_();
  while (x >= limit)
    x = engine_();
  return x % bound;
}

int32_t MtRandom::Range(int32_t minInclusive, int32_t maxExclusive) {
  if (maxExclusive <= minInclusive)
    return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int32_t>(static_cast<int64_t>(minInclusive) +
                              static_cast<int64_t>(Below(span)));
}

int64_t MtRandom::Range64(int64_t minInclusive, int64_t maxExclusive) {
  if (maxExclusive <= minInclusive)
    return minInclusive;
  const uint64_t span = static_cast<uint64_t>(maxExclusive) - static_cast<uint64_t>(minInclusive);
  return static_cast<int64_t>(static_cast<uint64_t>(minInclusive) + Below(span));
}

float MtRandom::Value() {
  return static_cast<float>(engine_() >> 40) * (1.0f / 16777216.0f);  // 24 bits
}

double MtRandom::NextDouble() {
  return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);  // 53 bits
}

float MtRandom::Range(float minInclusive, float maxExclusive) {
  if (!(maxExclusive > minInclusive))
    return minInclusive;
  const float v = minInclusive + (maxExclusive - minInclusive) * Value();
  // Rounding may land on the upper bound for wide ranges; keep it exclusive.
  return v < maxExclusive ? v : std::nextafter(maxExclusive, minInclusive);
}

float MtRandom::RangeInclusive(float minInclusive, float maxInclusive) {
  if (!(maxInclusive > minInclusive))
    return minInclusive;
  // 24 bits over [0, 2^24]: both 0 and the full span are drawn.
  const uint64_t steps = Below((uint64_t{1} << 24) + 1);
  const float t = static_cast<float>(steps) * (1.0f / 16777216.0f);
  const float v = minInclusive + (maxInclusive - minInclusive) * t;
  return v < maxInclusive ? v : maxInclusive;
}

}  // namespace Engine
