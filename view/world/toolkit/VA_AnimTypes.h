#pragma once
// The enumerations of the UI tween animation data, and the click-effect
// record the conversation answer holds.
#include <cstdint>

#include "engine/tween/Ease.h"

namespace CoreGame {

enum class eAnimType : int32_t { In = 0, Out = 1, State = 2 };

// Ease: the named ease; AnimCurve: the record's curve.
enum class eAnimEaseType : int32_t { Ease = 0, AnimCurve = 1 };

enum class eAnimDirection : int32_t {
  Left = 0,
  Right = 1,
  Top = 2,
  Bottom = 3,
  TopLeft = 4,
  TopCenter = 5,
  TopRight = 6,
  MiddleLeft = 7,
  MiddleCenter = 8,
  MiddleRight = 9,
  BottomLeft = 10,
  BottomCenter = 11,
  BottomRight = 12,
  CustomPosition = 13,
};

// Scale down to downTransformScalePercent and darken every image under the
// button by downColorFadePercent over downDuration with downEase, then back
// over upDuration with upEase.
struct VAT_ElementClick {
  bool isActive = true;
  Engine::Ease downEase = Engine::Ease::OutCubic;
  float downTransformScalePercent = 0.9f;
  float downColorFadePercent = 0.8f;
  float downDuration = 0.1f;
  Engine::Ease upEase = Engine::Ease::InSine;
  float upDuration = 0.2f;
};

}  // namespace CoreGame
