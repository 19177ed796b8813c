#pragma once
// CanvasScaler: sets its root canvas's scale factor at each canvas update.
//
// ConstantPixelSize: scaleFactor as set. ScaleWithScreenSize: the screen is
// compared with the reference resolution on a log scale, so
// matchWidthOrHeight 0 fits the width, 1 the height and values between blend
// them: scale = 2 ^ lerp(log2(w / refW), log2(h / refH), match).
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace Engine {

enum class ScaleMode : int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class CanvasScaler : public Component {
 public:
  ScaleMode UiScaleMode() const { return mode_; }
  void SetUiScaleMode(ScaleMode mode) { mode_ = mode; }
  glm::vec2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(glm::vec2 r) { referenceResolution_ = r; }
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m) { match_ = m; }
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float s) { scaleFactor_ = s; }

  // The scale for a screen of that size.
  float ComputeScale(float screenWidth, float screenHeight) const;

  // uiScaleMode, referenceResolution, matchWidthOrHeight, scaleFactor
  void Describe(FieldVisitor& visitor) override;

 private:
  ScaleMode mode_ = ScaleMode::ConstantPixelSize;
  glm::vec2 referenceResolution_{1080.0f, 1920.0f};
  float match_ = 0.0f;
  float scaleFactor_ = 1.0f;
};

}  // namespace Engine
