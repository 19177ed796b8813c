/*
 * Turns a screen size into a canvas scale, either fixed or blended from the width and height
 * ratios.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/FieldVisitor.h"

namespace Engine {

void CanvasScaler::Describe(FieldVisitor& visitor) {
  visitor.Field("uiScaleMode", mode_);
  visitor.Field("referenceResolution", referenceResolution_);
  visitor.Field("matchWidthOrHeight", match_);
  visitor.Field("scaleFactor", scaleFactor_);
}

float CanvasScaler::ComputeScale(float screenWidth, float screenHeight) const {
  if (mode_ == ScaleMode::ConstantPixelSize)
    return scaleFactor_ > 0.0f ? scaleFactor_ : 1.0f;
  // Rules out division by zero and logs of zero or less.
  if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f || screenWidth <= 0.0f ||
      screenHeight <= 0.0f)
    return 1.0f;
  const float logWidth = std::log2(screenWidth / referenceResolution_.x);
  const float logHeight = std::log2(screenHeight / referenceResolution_.y);
  const float m = std::clamp(match_, 0.0f, 1.0f);
  // Width ratio 2 and height ratio 1 at match 0.5 give 2 ^ 0.5, about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * m);
}

}  // namespace Engine
