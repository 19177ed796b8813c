#pragma once
// The tweeners: one value each, through a getter and a setter.
//
// - ValueTween<V> (float, vec2, vec3, vec4): from the start value (read
//   through the getter when the tween starts, or fixed now by From) to the
//   end value: start + (end - start) * ease(t). Incremental loops shift both
//   by (end - start) per loop. SetShortestRotation (vec3 Euler angles in
//   degrees) makes every axis turn the short way to its end angle.
// - PunchTween (vec3): from its start, out by `direction` and back in a
//   shrinking swing. The swing has max(2, int(vibrato * duration)) strokes;
//   stroke i lasts duration * (i + 1) / n scaled so they sum to the
//   duration; the first goes to `direction`, odd ones to -direction
//   clamped to strength * elasticity (elasticity within 0..1), even ones to
//   direction clamped to strength, the strength shrinking by |direction| / n
//   after each stroke, and the last back to the start (at most
//   cMaxPunchStrokes strokes). Each stroke is eased
//   on its own (OutQuad unless set). Offsets are relative to the start.
// - PathTween (vec3): from its start through the way points in order along
//   straight segments, at even speed: the ease maps time to the fraction of
//   the path's length (an ease beyond 0..1 runs on along the first or last
//   segment). Its way points take recycled blocks (PathPoints): a path tween
//   is made for every effect flight.
// Made through TweenManager::Create (see TweenShortcuts.h).
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/RecycledBlocks.h"
#include "engine/tween/Tween.h"

namespace Engine {

template <class V>
class ValueTween final : public Tween {
 public:
  using Getter = std::function<V()>;
  using Setter = std::function<void(const V&)>;

  ValueTween(Getter getter, Setter setter, V end, float duration);
  ~ValueTween() override { KillLifeToken(); }

  // A constant start, fixed now (not read when the tween starts).
  ValueTween& From(V start);
  ValueTween& SetShortestRotation(bool shortest);
  const V& StartValue() const { return start_; }
  const V& EndValue() const { return end_; }

 protected:
  void Startup() override;
  void Apply(int loopIndex, float time) override;

 private:
  Getter getter_;
  Setter setter_;
  V start_{};
  V end_;
  V change_{};
  bool hasStart_ = false;
  bool shortest_ = false;
};

extern template class ValueTween<float>;
extern template class ValueTween<glm::vec2>;
extern template class ValueTween<glm::vec3>;
extern template class ValueTween<glm::vec4>;

inline constexpr int cMaxPunchStrokes = 1000;

class PunchTween final : public Tween {
 public:
  using Getter = std::function<glm::vec3()>;
  using Setter = std::function<void(const glm::vec3&)>;

  PunchTween(Getter getter,
             Setter setter,
             glm::vec3 direction,
             float duration,
             int vibrato,
             float elasticity);
  ~PunchTween() override { KillLifeToken(); }

  // The strokes' ends (relative to the start) and their durations.
  const std::vector<glm::vec3>& Offsets() const { return offsets_; }
  const std::vector<float>& StrokeDurations() const { return durations_; }

 protected:
  void Startup() override;
  void Apply(int loopIndex, float time) override;

 private:
  Getter getter_;
  Setter setter_;
  glm::vec3 start_{0.0f};
  std::vector<glm::vec3> offsets_;
  std::vector<float> durations_;
};

// Way points of a path tween.
using PathPoints = std::vector<glm::vec3, RecycledAllocator<glm::vec3>>;

class PathTween final : public Tween {
 public:
  using Getter = std::function<glm::vec3()>;
  using Setter = std::function<void(const glm::vec3&)>;

  PathTween(Getter getter, Setter setter, PathPoints wayPoints, float duration);
  ~PathTween() override { KillLifeToken(); }

  const PathPoints& WayPoints() const { return wayPoints_; }

 protected:
  void Startup() override;
  void Apply(int loopIndex, float time) override;

 private:
  // Point i of the path: the start, then the way points.
  const glm::vec3& Point(size_t i) const { return i == 0 ? start_ : wayPoints_[i - 1]; }

  Getter getter_;
  Setter setter_;
  PathPoints wayPoints_;
  glm::vec3 start_{0.0f};
  std::vector<float, RecycledAllocator<float>> lengths_;  // running length at each point
};

}  // namespace Engine
