/*
 * Moves a value over time by working it out from a start value and handing it to a setter. Startup
 * must run before Apply, because it reads the getter and derives what Apply needs: the change for
 * a value tween, the running lengths for a path. A punch builds its stroke table in the
 * constructor and reads just its start later. Apply works from the time it is given and stores no
 * progress of its own.
 */
#include "engine/tween/Tweeners.h"

#include <cmath>

namespace Engine {

namespace {

// fmod keeps the sign and leaves less than a full turn, so one correction is enough: 350 becomes
// -10 and -270 becomes 90, while exactly 180 or -180 stays.
float WrapAngle(float degrees) {
  degrees = std::fmod(degrees, 360.0f);
  if (degrees > 180.0f)
    degrees -= 360.0f;
  else if (degrees < -180.0f)
    degrees += 360.0f;
  return degrees;
}

glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength) {
  const float length = glm::length(v);
  if (length > maxLength && length > 0.0f)
    return v * (maxLength / length);
  return v;
}

}  // namespace

template <class V>
ValueTween<V>::ValueTween(Getter getter, Setter setter, V end, float duration)
    : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

template <class V>
ValueTween<V>& ValueTween<V>::From(V start) {
  start_ = start;
  hasStart_ = true;
  return *this;
}

template <class V>
ValueTween<V>& ValueTween<V>::SetShortestRotation(bool shortest) {
  shortest_ = shortest;
  return *this;
}

template <class V>
void ValueTween<V>::Startup() {
  if (!hasStart_ && getter_)
    start_ = getter_();
  change_ = end_ - start_;
  if constexpr (std::is_same_v<V, glm::vec3>) {
    // The short way alters the change, not the stored end: from 350 to 10 the change is -340,
    // wrapped to 20, so the tween finishes at 370, the same angle as 10.
    if (shortest_) {
      for (int i = 0; i < 3; ++i)
        change_[i] = WrapAngle(change_[i]);
    }
  }
}

template <class V>
void ValueTween<V>::Apply(int loopIndex, float time) {
  V base = start_;
  if (GetLoopType() == LoopType::Incremental)
    base = base + change_ * static_cast<float>(loopIndex);
  const float progress = Evaluate(time);
  if (setter_)
    setter_(base + change_ * progress);
}

// The template bodies are in this file and the header declares these as extern, so another V needs
// a line in both places.
template class ValueTween<float>;
template class ValueTween<glm::vec2>;
template class ValueTween<glm::vec3>;
template class ValueTween<glm::vec4>;

PunchTween::PunchTween(Getter getter,
                       Setter setter,
                       glm::vec3 direction,
                       float duration,
                       int vibrato,
                       float elasticity)
    : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)) {
  SetEase(Ease::OutQuad);
  elasticity = elasticity > 1.0f ? 1.0f : (elasticity < 0.0f ? 0.0f : elasticity);
  float strength = glm::length(direction);
  // At least two strokes; at most cMaxPunchStrokes, so data cannot ask for
  // an unbounded table (or an int out of range).
  const float wanted = static_cast<float>(vibrato) * Duration(false);
  int strokes = 2;
  if (wanted >= static_cast<float>(cMaxPunchStrokes))
    strokes = cMaxPunchStrokes;
  else if (wanted >= 2.0f)
    strokes = static_cast<int>(wanted);
  const float decay = strength / static_cast<float>(strokes);
  float sum = 0.0f;
  durations_.resize(static_cast<size_t>(strokes));
  for (int i = 0; i < strokes; ++i) {
    const float share = static_cast<float>(i + 1) / static_cast<float>(strokes);
    durations_[static_cast<size_t>(i)] = Duration(false) * share;
    sum += durations_[static_cast<size_t>(i)];
  }
  // Shares grow evenly and are then scaled to fit: four strokes over a duration of 1 get 0.25,
  // 0.5, 0.75 and 1, sum 2.5, so they last 0.1, 0.2, 0.3 and 0.4.
  const float scale = sum > 0.0f ? Duration(false) / sum : 0.0f;
  for (float& d : durations_)
    d *= scale;
  offsets_.resize(static_cast<size_t>(strokes));
  for (int i = 0; i < strokes; ++i) {
    glm::vec3& to = offsets_[static_cast<size_t>(i)];
    if (i == strokes - 1) {
      to = glm::vec3(0.0f);
      continue;
    }
    // With a direction of length 10, four strokes and elasticity 0.5, the strength drops by 2.5 a
    // stroke, giving reaches of 10, -3.75, 5 and 0.
    if (i == 0)
      to = direction;
    else if (i % 2 != 0)
      to = -ClampMagnitude(direction, strength * elasticity);
    else
      to = ClampMagnitude(direction, strength);
    strength -= decay;
  }
}

void PunchTween::Startup() {
  if (getter_)
    start_ = getter_();
}

void PunchTween::Apply(int /*loopIndex*/, float time) {
  if (time >= Duration(false)) {
    // Exactly home: the strokes' durations need not sum to the bit.
    if (setter_)
      setter_(start_ + offsets_.back());
    return;
  }
  glm::vec3 from = start_;
  float at = 0.0f;
  for (size_t i = 0; i < durations_.size(); ++i) {
    const float d = durations_[i];
    const glm::vec3 to = start_ + offsets_[i];
    // The last stroke also takes any time left over from rounding, with local capped at d below.
    if (time <= at + d || i + 1 == durations_.size()) {
      const float local = time - at;
      const float p = GetEase().Evaluate(local < d ? local : d, d);
      if (setter_)
        setter_(from + (to - from) * p);
      return;
    }
    from = to;
    at += d;
  }
  if (setter_)
    setter_(start_);
}

PathTween::PathTween(Getter getter, Setter setter, PathPoints wayPoints, float duration)
    : Tween(duration),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      wayPoints_(std::move(wayPoints)) {}

void PathTween::Startup() {
  start_ = getter_ ? getter_() : glm::vec3(0.0f);
  lengths_.clear();
  // Sized once: a path restarted keeps its storage.
  lengths_.reserve(wayPoints_.size() + 1);
  float total = 0.0f;
  lengths_.push_back(0.0f);
  for (size_t i = 1; i <= wayPoints_.size(); ++i) {
    total += glm::length(Point(i) - Point(i - 1));
    lengths_.push_back(total);
  }
}

void PathTween::Apply(int /*loopIndex*/, float time) {
  if (!setter_)
    return;
  const float total = lengths_.back();
  const size_t count = wayPoints_.size() + 1;
  // With no way points, or all points in one place, there is no length to travel, so the value
  // goes straight to the last point.
  if (count < 2 || total <= 0.0f) {
    setter_(Point(count - 1));
    return;
  }
  const float distance = Evaluate(time) * total;
  // The segment holding `distance`; beyond either end, the end segment.
  size_t seg = 1;
  while (seg + 1 < count && distance > lengths_[seg])
    ++seg;
  const float segLength = lengths_[seg] - lengths_[seg - 1];
  // Left unclamped so that an overshooting ease runs on. With lengths 0, 3, 7, a distance of 5
  // falls in segment 2 at (5 - 3) / 4 = 0.5.
  const float local = segLength > 0.0f ? (distance - lengths_[seg - 1]) / segLength : 1.0f;
  setter_(Point(seg - 1) + (Point(seg) - Point(seg - 1)) * local);
}

}  // namespace Engine
