#include "engine/ui/UiGlow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

glm::vec2 UnpackGlowPair(float packed) {
  // Every packed value is an integer below 2^24, so the float holds it exactly.
  const auto bits = static_cast<int32_t>(std::clamp(std::floor(packed), 0.0f, 16777215.0f));
  return {static_cast<float>(bits % 4096) / 4095.0f, static_cast<float>(bits / 4096) / 4095.0f};
}

}  // namespace Engine
