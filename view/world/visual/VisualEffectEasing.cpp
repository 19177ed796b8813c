#include "view/world/visual/VisualEffectEasing.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float cPi = 3.14159265358979f;
constexpr float cBack = 1.70158f;

float OutBounce(float t) {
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

float InElastic(float t) {
  if (t <= 0.0f || t >= 1.0f)
    return t;
  const float p = 0.3f;
  return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.0f - p / 4.0f) * (2.0f * cPi) / p);
}

float OutElastic(float t) {
  if (t <= 0.0f || t >= 1.0f)
    return t;
  const float p = 0.3f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - p / 4.0f) * (2.0f * cPi) / p) + 1.0f;
}

// In and Out of a family from its In curve.
template <class F>
float Out(F in, float t) {
  return 1.0f - in(1.0f - t);
}
template <class F>
float InOut(F in, float t) {
  return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float Power(float t, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i)
    r *= t;
  return r;
}

}  // namespace

float EvaluateVisualEffectEase(VisualEffectEase ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const auto sine = [](float x) { return 1.0f - std::cos(x * cPi * 0.5f); };
  const auto quad = [](float x) { return Power(x, 2); };
  const auto cubic = [](float x) { return Power(x, 3); };
  const auto quart = [](float x) { return Power(x, 4); };
  const auto quint = [](float x) { return Power(x, 5); };
  const auto expo = [](float x) { return x <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (x - 1.0f)); };
  const auto circ = [](float x) { return 1.0f - std::sqrt(1.0f - x * x); };
  const auto back = [](float x) { return x * x * ((cBack + 1.0f) * x - cBack); };
  const auto bounce = [](float x) { return 1.0f - OutBounce(1.0f - x); };
  using E = VisualEffectEase;
  switch (ease) {
    case E::Unset:
      return Out(quad, t);
    case E::InSine:
      return sine(t);
    case E::OutSine:
      return Out(sine, t);
    case E::InOutSine:
      return InOut(sine, t);
    case E::InQuad:
      return quad(t);
    case E::OutQuad:
      return Out(quad, t);
    case E::InOutQuad:
      return InOut(quad, t);
    case E::InCubic:
      return cubic(t);
    case E::OutCubic:
      return Out(cubic, t);
    case E::InOutCubic:
      return InOut(cubic, t);
    case E::InQuart:
      return quart(t);
    case E::OutQuart:
      return Out(quart, t);
    case E::InOutQuart:
      return InOut(quart, t);
    case E::InQuint:
      return quint(t);
    case E::OutQuint:
      return Out(quint, t);
    case E::InOutQuint:
      return InOut(quint, t);
    case E::InExpo:
      return t >= 1.0f ? 1.0f : expo(t);
    case E::OutExpo:
      return t >= 1.0f ? 1.0f : Out(expo, t);
    case E::InOutExpo:
      return t >= 1.0f ? 1.0f : InOut(expo, t);
    case E::InCirc:
      return circ(t);
    case E::OutCirc:
      return Out(circ, t);
    case E::InOutCirc:
      return InOut(circ, t);
    case E::InElastic:
      return InElastic(t);
    case E::OutElastic:
      return OutElastic(t);
    case E::InOutElastic:
      return InOut(InElastic, t);
    case E::InBack:
      return back(t);
    case E::OutBack:
      return Out(back, t);
    case E::InOutBack:
      return InOut(back, t);
    case E::InBounce:
      return bounce(t);
    case E::OutBounce:
      return OutBounce(t);
    case E::InOutBounce:
      return InOut(bounce, t);
    case E::Linear:
    case E::Flash:
    case E::InFlash:
    case E::OutFlash:
    case E::InOutFlash:
    case E::INTERNAL_Zero:
    case E::INTERNAL_Custom:
      break;
  }
  return t;
}
