#pragma once
// The ease table of the tweens, by number, and the standard easing equations
// of those names.
//
// Numbers are data (effect records and animation assets store them):
//   0 Unset (the default ease applies: OutQuad), 1 Linear, then In, Out and
//   InOut of Sine 2-4, Quad 5-7, Cubic 8-10, Quart 11-13, Quint 14-16,
//   Expo 17-19, Circ 20-22, Elastic 23-25, Back 26-28, Bounce 29-31;
//   Flash 32, InFlash 33, OutFlash 34, InOutFlash 35; 36 (InternalZero:
//   always at the end) and 37 (InternalCustom: linear unless a curve is set).
//
// EvaluateEase(ease, time, duration, overshootOrAmplitude, period) returns
// the progress (0 at time 0, 1 at the end for every ease but the flashes,
// which end where their last flash does). overshootOrAmplitude is the
// overshoot of Back (1.70158 by default), the amplitude of Elastic, and the
// number of flashes of the Flash eases; period is the Elastic period (0:
// 0.3 of the duration, 0.45 for InOut) and the Flash weighting (0: none,
// above 0 the flashes fade out, below 0 they grow). A duration of 0 or less
// reads as finished. Single precision throughout; pure functions.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

enum class Ease : int32_t {
  Unset = 0,
  Linear = 1,
  InSine = 2,
  OutSine = 3,
  InOutSine = 4,
  InQuad = 5,
  OutQuad = 6,
  InOutQuad = 7,
  InCubic = 8,
  OutCubic = 9,
  InOutCubic = 10,
  InQuart = 11,
  OutQuart = 12,
  InOutQuart = 13,
  InQuint = 14,
  OutQuint = 15,
  InOutQuint = 16,
  InExpo = 17,
  OutExpo = 18,
  InOutExpo = 19,
  InCirc = 20,
  OutCirc = 21,
  InOutCirc = 22,
  InElastic = 23,
  OutElastic = 24,
  InOutElastic = 25,
  InBack = 26,
  OutBack = 27,
  InOutBack = 28,
  InBounce = 29,
  OutBounce = 30,
  InOutBounce = 31,
  Flash = 32,
  InFlash = 33,
  OutFlash = 34,
  InOutFlash = 35,
  InternalZero = 36,
  InternalCustom = 37,
};

inline constexpr Ease cDefaultEase = Ease::OutQuad;
inline constexpr float cDefaultOvershoot = 1.70158f;
inline constexpr float cDefaultPeriod = 0.0f;

float EvaluateEase(Ease ease,
                   float time,
                   float duration,
                   float overshootOrAmplitude = cDefaultOvershoot,
                   float period = cDefaultPeriod);

// The ease of a number read from data; none outside 0..37.
std::optional<Ease> EaseFromNumber(int64_t number);
// The ease of its name ("OutBack"; exact, case-sensitive); none if unknown.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace Engine
