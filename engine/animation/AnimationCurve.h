#pragma once
// AnimationCurve: a keyed curve, cubic Hermite between neighbouring keys, as
// scene data sets on components (speeds by distance, tilts by zoom) and as
// tweens use for eases.
//
// Each key has a time, a value and the slopes that leave it to the left
// (inTangent) and to the right (outTangent), per unit of time. Between two
// keys the curve is the Hermite cubic through both values with the left
// key's outTangent and the right key's inTangent; an infinite tangent on
// either side holds the left value (a step). With flat tangents the value
// between (t0, v0) and (t1, v1) is v0 + (v1 - v0) * (3s^2 - 2s^3), s the
// fraction of the way from t0 to t1. Before the first key and after the last
// the curve keeps the end values; no key evaluates to 0, one key to its
// value. Keys are kept sorted by time: the constructor sorts stably (equal
// times keep their order); AddKey inserts in order and replaces a key at a
// time already keyed. Used as an ease, the curve maps normalised time 0..1
// to progress. Plain value; single precision.
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class FieldVisitor;

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
  // The members of the asset form below, for the static-data reader.
  void Describe(FieldVisitor& visitor);
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Two keys with flat tangents, the common default of scene data.
  static AnimationCurve Flat(float t0, float v0, float t1, float v1);
  // The straight line from (t0, v0) to (t1, v1), both tangents its slope.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);

  void AddKey(const Keyframe& key);
  const std::vector<Keyframe>& Keys() const { return keys_; }
  bool Empty() const { return keys_.empty(); }

  float Evaluate(float time) const;

  // Asset form: {"keys": [{"time":..,"value":..,"inTangent":..,"outTangent":..}]}
  // (members default to 0; a missing "keys" is an empty curve). Throws
  // nlohmann::json::exception on a wrongly typed member.
  static AnimationCurve FromJson(const nlohmann::json& json);

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace Engine
