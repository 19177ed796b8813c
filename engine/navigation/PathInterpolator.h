#pragma once
// PathInterpolator: a cursor along a polyline (a path's points), measured in
// a movement plane (only the plane coordinates count for distances).
//
// - SetPath(points): at least two points make it valid; fewer empty it.
// - Position(): the current point on the polyline; EndPoint(): its last one;
//   RemainingDistance(): along the polyline from the cursor to the end;
//   Tangent(): direction of the current segment.
// - MoveToLocallyClosestPoint(p): slides the cursor forwards and backwards
//   along the segments while that brings it closer to p (a local minimum,
//   not the global one: a path that loops back is not jumped across).
// - MoveToCircleIntersection(c, r): moves the cursor forwards to where the
//   polyline leaves the circle of radius r around c, or to the end when the
//   rest lies inside; never backwards.
// The points are copied into storage that is reused, so following paths of
// similar length allocates nothing.
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/GridGraph.h"

namespace Engine {

class PathInterpolator {
 public:
  void SetPath(const std::vector<glm::vec3>& points, const MovementPlane& plane = {});
  void Clear();
  bool Valid() const { return valid_; }

  // Inline: an agent reads them every frame.
  glm::vec3 Position() const {
    if (!valid_)
      return glm::vec3(0.0f);
    const size_t s = static_cast<size_t>(segment_);
    return points_[s] + (points_[s + 1] - points_[s]) * t_;
  }
  glm::vec3 EndPoint() const { return valid_ ? points_.back() : glm::vec3(0.0f); }
  glm::vec3 Tangent() const;
  float RemainingDistance() const {
    if (!valid_)
      return 0.0f;
    const size_t s = static_cast<size_t>(segment_);
    return length_[s] * (1.0f - t_) + after_[s];
  }
  int SegmentIndex() const { return segment_; }
  // How far along the current segment the cursor is (0..1).
  float SegmentFraction() const { return t_; }

  void MoveToLocallyClosestPoint(const glm::vec3& p,
                                 bool allowForwards = true,
                                 bool allowBackwards = true);
  void MoveToCircleIntersection(const glm::vec3& center, float radius);

 private:
  // Parameter of the point of segment i closest to q (0..1).
  float ClosestOnSegment(int i, const glm::vec2& q) const;

  std::vector<glm::vec3> points_;
  std::vector<glm::vec2> plane2_;
  std::vector<float> length_;  // of each segment, in the plane
  std::vector<float> after_;   // of the segments after each one
  MovementPlane plane_;
  bool valid_ = false;
  int segment_ = 0;
  float t_ = 0.0f;  // 0..1 along the current segment
};

// Inlined into an agent's step (forced, as the steering routines): it moves
// its cursor every frame.
[[gnu::always_inline]] inline void PathInterpolator::MoveToCircleIntersection(
    const glm::vec3& center,
    float radius) {
  if (!valid_)
    return;
  const glm::vec2 c = plane_.ToPlane(center);
  const float r2 = radius * radius;
  const int last = static_cast<int>(points_.size()) - 2;
  for (int i = segment_; i <= last; ++i) {
    const glm::vec2 a = plane2_[static_cast<size_t>(i)], b = plane2_[static_cast<size_t>(i + 1)];
    const float from = i == segment_ ? t_ : 0.0f;
    const glm::vec2 start = a + (b - a) * from;
    const glm::vec2 d = b - start;
    // Leaving point: the larger root of |start + d s - c|^2 = r^2, s in [0, 1].
    const glm::vec2 f = start - c;
    const float A = glm::dot(d, d);
    if (glm::dot(b - c, b - c) > r2) {
      float s = 0.0f;
      if (A > 0.0f) {
        const float B = 2.0f * glm::dot(f, d);
        const float C = glm::dot(f, f) - r2;
        const float disc = B * B - 4.0f * A * C;
        s = disc >= 0.0f ? (-B + std::sqrt(disc)) / (2.0f * A) : 0.0f;
        s = std::clamp(s, 0.0f, 1.0f);
      }
      segment_ = i;
      t_ = from + (1.0f - from) * s;
      return;
    }
  }
  segment_ = last;
  t_ = 1.0f;
}

}  // namespace Engine
