/*
 * Builds keyed curves from a key list, two end points or JSON and evaluates them at a given time.
 * Evaluate finds its segment by binary search and so depends on sorted keys, an order the
 * constructor and AddKey keep between them.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldVisitor.h"

namespace Engine {

void Keyframe::Describe(FieldVisitor& visitor) {
  visitor.Field("time", time);
  visitor.Field("value", value);
  visitor.Field("inTangent", inTangent);
  visitor.Field("outTangent", outTangent);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Flat(float t0, float v0, float t1, float v1) {
  return AnimationCurve({Keyframe{t0, v0, 0.0f, 0.0f}, Keyframe{t1, v1, 0.0f, 0.0f}});
}

void AnimationCurve::AddKey(const Keyframe& key) {
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  // The match is exact. Where several keys share a time, only the first of them is replaced.
  if (at != keys_.end() && at->time == key.time) {
    *at = key;
    return;
  }
  keys_.insert(at, key);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // From (0, 0) to (2, 4) the slope is 2; equal times give 0 instead of a division by zero.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty())
    return 0.0f;
  if (time <= keys_.front().time)
    return keys_.front().value;
  if (time >= keys_.back().time)
    return keys_.back().value;
  // First key after `time`; the one before it starts the segment.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  // For a time between the first and last key, next is neither begin nor end, so both neighbours
  // exist.
  const Keyframe& k0 = *(next - 1);
  const Keyframe& k1 = *next;
  const float dt = k1.time - k0.time;
  // An infinite slope would turn the sum below into infinity or NaN. The step lands at k1's own
  // time, where the value is k1's.
  if (dt <= 0.0f || std::isinf(k0.outTangent) || std::isinf(k1.inTangent))
    return k0.value;
  const float s = (time - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& json) {
  std::vector<Keyframe> keys;
  if (json.is_object() && json.contains("keys")) {
    for (const auto& k : json.at("keys")) {
      Keyframe key;
      key.time = k.value("time", 0.0f);
      key.value = k.value("value", 0.0f);
      key.inTangent = k.value("inTangent", 0.0f);
      key.outTangent = k.value("outTangent", 0.0f);
      keys.push_back(key);
    }
  }
  return AnimationCurve(std::move(keys));
}

}  // namespace Engine
