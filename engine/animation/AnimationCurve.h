#pragma once
// AnimationCurve: a keyed cubic curve, as scene data sets on components
// (speeds by distance, tilts by zoom).
//
// Evaluate(t): cubic Hermite between the two keys around t with their
// out- and in-tangents (slopes per unit of t); before the first key and
// after the last the value of that end key; no keys give 0, one key its
// value. Keys are kept sorted by time (AddKey inserts in order; a key at a
// time already keyed replaces it). With flat tangents the value between
// (t0, v0) and (t1, v1) is v0 + (v1 - v0) * (3s^2 - 2s^3), s the fraction
// of the way from t0 to t1. Single precision throughout.
#include <vector>

namespace Engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Two keys with flat tangents, the common default of scene data.
  static AnimationCurve Flat(float t0, float v0, float t1, float v1);

  void AddKey(const Keyframe& key);
  const std::vector<Keyframe>& Keys() const { return keys_; }

  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace Engine
