#pragma once
// IBoundsCalc: what a set of bounds targets answers as a whole.
// IBoundsCustomTarget: a target that computes its own bounds (placed
// objects, characters); used only while IsUseCustomBounds is true.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/physics/Bounds.h"
#include "engine/scene/RectTransform.h"

namespace CoreGame {

class IBoundsCalc {
 public:
  virtual ~IBoundsCalc() = default;
  virtual Engine::Rect CalcScreenBounds() = 0;
  virtual Engine::Bounds CalcWorldBounds() = 0;
  // -1 for none.
  virtual int32_t CalculateMaxUiSortingOrder() = 0;
};

class IBoundsCustomTarget {
 public:
  virtual ~IBoundsCustomTarget() = default;
  virtual bool IsUseCustomBounds() const = 0;
  virtual void CalcScreenBounds(glm::vec2& min, glm::vec2& max) = 0;
  virtual Engine::Bounds CalcWorldBounds() = 0;
};

}  // namespace CoreGame
