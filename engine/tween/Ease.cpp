/*
 * Computes eased progress from an elapsed time and a duration, and converts eases to and from
 * numbers and names. EvaluateEase handles the plain curves in its switch and passes the bounce,
 * elastic and flash families to helpers, which take unnormalised time and divide by the duration
 * themselves. Nothing is kept between calls. The name table is indexed by the enum's value, so the
 * two must change together.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

namespace Engine {

namespace {

constexpr float cPi = 3.14159265358979323846f;
constexpr float cHalfPi = cPi * 0.5f;
constexpr float cTwoPi = cPi * 2.0f;

// Four parabolas that meet at 1: the first reaches 1 at t = 1/2.75, and the later ones dip to
// 0.75, 0.9375 and 0.984375 between touches. The last comes back to 1 at the end.
float OutBounce(float t, float d) {
  t /= d;
  if (t < 1.0f / 2.75f)
    return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// The same curve mirrored in time and value: at t = 0 it reads OutBounce at its end, giving 1 - 1
// = 0.
float InBounce(float t, float d) {
  return 1.0f - OutBounce(d - t, d);
}

// The flashes fade (period > 0) or grow (period < 0) in weight step by step.
float WeightedFlash(float count, float period, int stepIndex, float dir, float res) {
  float easedRes = 0.0f;
  float finalDecimals = 0.0f;
  const int whole = static_cast<int>(count);
  // Gives a rise and its neighbouring fall one weight, so the curve does not jump at the peak or
  // trough they share. With a count of 4, steps 1 and 2 both weigh as 2; with 5, steps 2 and 3
  // both weigh as 3.
  if ((dir > 0.0f && whole % 2 == 0) || (dir < 0.0f && whole % 2 != 0))
    ++stepIndex;
  const float step = static_cast<float>(stepIndex);
  if (period > 0.0f) {
    const float truncated = std::trunc(count);
    finalDecimals = count - truncated;
    // An odd whole count has to end at 1 although its flashes fade, so this share grows with the
    // step. With a count of 5 and a period of 1, the last step weighs 0 and the share adds the
    // full 1.
    if (std::fmod(truncated, 2.0f) > 0.0f)
      finalDecimals = 1.0f - finalDecimals;
    finalDecimals = (finalDecimals * step) / count;
    easedRes = (res * (count - step)) / count;
  } else if (period < 0.0f) {
    period = -period;
    easedRes = (res * step) / count;
  }
  const float diff = easedRes - res;
  res += diff * period + finalDecimals;
  // With a period below 1 the faded value and the added share can pass 1, hence the cap.
  return res > 1.0f ? 1.0f : res;
}

// One flash family: the time folded into the current flash, then `shape`
// maps that flash's 0..1 to its progress.
template <class Shape>
float FlashOf(float t, float d, float count, float period, Shape shape) {
  if (count <= 0.0f)
    return 1.0f;
  int stepIndex = static_cast<int>(std::ceil((t / d) * count));
  // Time 0 gives a ceiling of 0, which would count as a falling step before the first.
  if (stepIndex < 1)
    stepIndex = 1;
  const float stepDuration = d / count;
  t -= stepDuration * static_cast<float>(stepIndex - 1);
  const float dir = (stepIndex % 2 != 0) ? 1.0f : -1.0f;
  if (dir < 0.0f)
    t -= stepDuration;
  t *= dir;
  return WeightedFlash(count, period, stepIndex, dir, shape(t / stepDuration));
}

// `a` is the amplitude and `p` the period in the same unit as `d`. Both ends return exact values
// early, as the decaying wave only comes close to them.
float Elastic(Ease e, float t, float d, float a, float p) {
  if (t == 0.0f)
    return 0.0f;
  if (e == Ease::InOutElastic) {
    // Time is counted in half durations, so 1 is the middle and 2 the end.
    t /= d * 0.5f;
    if (t == 2.0f)
      return 1.0f;
    if (p == 0.0f)
      p = d * (0.3f * 1.5f);
  } else {
    t /= d;
    if (t == 1.0f)
      return 1.0f;
    if (p == 0.0f)
      p = d * 0.3f;
  }
  float s;
  // asin(1 / a) needs an amplitude of at least 1. The shift `s` makes a * sin(s * 2pi / p) equal
  // 1, so OutElastic starts from 0; at a = 1 that is a quarter period.
  if (a < 1.0f) {
    a = 1.0f;
    s = p / 4.0f;
  } else {
    s = p / cTwoPi * std::asin(1.0f / a);
  }
  switch (e) {
    case Ease::InElastic:
      t -= 1.0f;
      return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t * d - s) * cTwoPi / p));
    case Ease::OutElastic:
      return a * std::pow(2.0f, -10.0f * t) * std::sin((t * d - s) * cTwoPi / p) + 1.0f;
    default:
      if (t < 1.0f) {
        t -= 1.0f;
        return -0.5f * (a * std::pow(2.0f, 10.0f * t) * std::sin((t * d - s) * cTwoPi / p));
      }
      t -= 1.0f;
      return a * std::pow(2.0f, -10.0f * t) * std::sin((t * d - s) * cTwoPi / p) * 0.5f + 1.0f;
  }
}

// Position is the ease's number. Too few names would still compile and leave empty ones at the
// end.
constexpr std::array<std::string_view, 38> cNames = {
    "Unset",        "Linear",        "InSine",  "OutSine",  "InOutSine",  "InQuad",
    "OutQuad",      "InOutQuad",     "InCubic", "OutCubic", "InOutCubic", "InQuart",
    "OutQuart",     "InOutQuart",    "InQuint", "OutQuint", "InOutQuint", "InExpo",
    "OutExpo",      "InOutExpo",     "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",
    "OutElastic",   "InOutElastic",  "InBack",  "OutBack",  "InOutBack",  "InBounce",
    "OutBounce",    "InOutBounce",   "Flash",   "InFlash",  "OutFlash",   "InOutFlash",
    "InternalZero", "InternalCustom"};

}  // namespace

float EvaluateEase(Ease ease, float t, float d, float s, float period) {
  if (d <= 0.0f)
    return 1.0f;
  // Late times count as the end. Without this the Circ roots would go negative, and the `t == d`
  // tests would miss. The flashes are left out, so their time runs on.
  if (t >= d && (ease < Ease::Flash || ease > Ease::InOutFlash))
    t = d;
  switch (ease) {
    case Ease::Unset:
      return EvaluateEase(cDefaultEase, t, d, s, period);
    case Ease::Linear:
    case Ease::InternalCustom:
      return t / d;
    case Ease::InSine:
      return -std::cos(t / d * cHalfPi) + 1.0f;
    case Ease::OutSine:
      return std::sin(t / d * cHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(cPi * t / d) - 1.0f);
    case Ease::InQuad:
      t /= d;
      return t * t;
    case Ease::OutQuad:
      t /= d;
      return -t * (t - 2.0f);
    case Ease::InOutQuad:
      // The InOut curves count time in half durations and join two halves at 0.5. Here a quarter
      // of the way gives 0.125 and three quarters gives 0.875.
      t /= d * 0.5f;
      if (t < 1.0f)
        return 0.5f * t * t;
      t -= 1.0f;
      return -0.5f * (t * (t - 2.0f) - 1.0f);
    case Ease::InCubic:
      t /= d;
      return t * t * t;
    case Ease::OutCubic:
      t = t / d - 1.0f;
      return t * t * t + 1.0f;
    case Ease::InOutCubic:
      t /= d * 0.5f;
      if (t < 1.0f)
        return 0.5f * t * t * t;
      t -= 2.0f;
      return 0.5f * (t * t * t + 2.0f);
    case Ease::InQuart:
      t /= d;
      return t * t * t * t;
    case Ease::OutQuart:
      t = t / d - 1.0f;
      // `t` runs from -1 to 0. An even power loses that sign, so this curve is negated where the
      // cubic and quintic ones are not.
      return -(t * t * t * t - 1.0f);
    case Ease::InOutQuart:
      t /= d * 0.5f;
      if (t < 1.0f)
        return 0.5f * t * t * t * t;
      t -= 2.0f;
      return -0.5f * (t * t * t * t - 2.0f);
    case Ease::InQuint:
      t /= d;
      return t * t * t * t * t;
    case Ease::OutQuint:
      t = t / d - 1.0f;
      return t * t * t * t * t + 1.0f;
    case Ease::InOutQuint:
      t /= d * 0.5f;
      if (t < 1.0f)
        return 0.5f * t * t * t * t * t;
      t -= 2.0f;
      return 0.5f * (t * t * t * t * t + 2.0f);
    case Ease::InExpo:
      // The power at time 0 is 2^-10, about 0.001, so the start is set to 0 explicitly.
      return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t / d - 1.0f));
    case Ease::OutExpo:
      return t == d ? 1.0f : -std::pow(2.0f, -10.0f * t / d) + 1.0f;
    case Ease::InOutExpo:
      if (t == 0.0f)
        return 0.0f;
      if (t == d)
        return 1.0f;
      t /= d * 0.5f;
      if (t < 1.0f)
        return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
      t -= 1.0f;
      return 0.5f * (-std::pow(2.0f, -10.0f * t) + 2.0f);
    case Ease::InCirc:
      t /= d;
      return -(std::sqrt(1.0f - t * t) - 1.0f);
    case Ease::OutCirc:
      t = t / d - 1.0f;
      return std::sqrt(1.0f - t * t);
    case Ease::InOutCirc:
      t /= d * 0.5f;
      if (t < 1.0f)
        return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
      t -= 2.0f;
      return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
      return Elastic(ease, t, d, s, period);
    case Ease::InBack:
      t /= d;
      // Goes below 0 before rising: with s = 1.70158 the halfway value is about -0.088. Callers
      // must accept progress outside 0..1.
      return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack:
      t = t / d - 1.0f;
      return t * t * ((s + 1.0f) * t + s) + 1.0f;
    case Ease::InOutBack:
      // Each half is scaled by 0.5, so a larger overshoot is needed to look the same: 1.70158
      // becomes about 2.59, which again overshoots by about 0.1.
      s *= 1.525f;
      t /= d * 0.5f;
      if (t < 1.0f)
        return 0.5f * (t * t * ((s + 1.0f) * t - s));
      t -= 2.0f;
      return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
    case Ease::InBounce:
      return InBounce(t, d);
    case Ease::OutBounce:
      return OutBounce(t, d);
    case Ease::InOutBounce:
      if (t < d * 0.5f)
        return InBounce(t * 2.0f, d) * 0.5f;
      return OutBounce(t * 2.0f - d, d) * 0.5f + 0.5f;
    case Ease::Flash:
      return FlashOf(t, d, s, period, [](float x) { return x; });
    case Ease::InFlash:
      return FlashOf(t, d, s, period, [](float x) { return x * x; });
    case Ease::OutFlash:
      return FlashOf(t, d, s, period, [](float x) { return -x * (x - 2.0f); });
    case Ease::InOutFlash:
      return FlashOf(t, d, s, period, [](float x) {
        x *= 2.0f;
        if (x < 1.0f)
          return 0.5f * x * x;
        x -= 1.0f;
        return -0.5f * (x * (x - 2.0f) - 1.0f);
      });
    case Ease::InternalZero:
      return 1.0f;
  }
  // Reached only by a value outside the enum, which then runs linearly.
  return t / d;
}

// The range is tested at 64 bits before the cast, so 4294967297 is refused rather than cut down to
// 1.
std::optional<Ease> EaseFromNumber(int64_t number) {
  if (number < 0 || number > static_cast<int64_t>(Ease::InternalCustom))
    return std::nullopt;
  return static_cast<Ease>(number);
}

std::optional<Ease> EaseFromName(std::string_view name) {
  for (size_t i = 0; i < cNames.size(); ++i) {
    if (cNames[i] == name)
      return static_cast<Ease>(i);
  }
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  // A negative value turns into a huge index, so the one upper bound covers both sides. The
  // returned view points to a literal and does not expire.
  const auto i = static_cast<size_t>(ease);
  return i < cNames.size() ? cNames[i] : std::string_view{};
}

}  // namespace Engine
