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
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/GridGraph.h"

namespace Engine {

class PathInterpolator {
 public:
  void SetPath(const std::vector<glm::vec3>& points, const MovementPlane& plane = {});
  void Clear();
  bool Valid() const { return valid_; }

  glm::vec3 Position() const;
  glm::vec3 EndPoint() const { return valid_ ? points_.back() : glm::vec3(0.0f); }
  glm::vec3 Tangent() const;
  float RemainingDistance() const;
  int SegmentIndex() const { return segment_; }
  // How far along the current segment the cursor is (0..1).
  float SegmentFraction() const { return t_; }

  void MoveToLocallyClosestPoint(const glm::vec3& p,
                                 bool allowForwards = true,
                                 bool allowBackwards = true);
  void MoveToCircleIntersection(const glm::vec3& center, float radius);

 private:
  float SegmentLength(int i) const;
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

}  // namespace Engine
