/*
 * Keeps a cursor (segment index plus fraction) on a copied polyline and slides it towards a given
 * point. SetPath stores the plane lengths up front, so the remaining distance is read without
 * walking the path. Moves are measured on the plane points, while the tangent comes from the 3-D
 * ones.
 */
#include "engine/navigation/PathInterpolator.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void PathInterpolator::SetPath(const std::vector<glm::vec3>& points, const MovementPlane& plane) {
  plane_ = plane;
  points_.assign(points.begin(), points.end());
  plane2_.resize(points_.size());
  for (size_t i = 0; i < points_.size(); ++i)
    plane2_[i] = plane_.ToPlane(points_[i]);
  const size_t segments = points_.size() > 1 ? points_.size() - 1 : 0;
  length_.resize(segments);
  after_.resize(segments);
  float sum = 0.0f;
  // Runs from the last segment back, so after_ holds the sum of the later lengths: 3, 4, 5 give 9,
  // 5, 0, and half-way along the first 1.5 + 9 = 10.5 remain.
  for (size_t i = segments; i-- > 0;) {
    length_[i] = glm::length(plane2_[static_cast<size_t>(i + 1)] - plane2_[i]);
    after_[i] = sum;
    sum += length_[i];
  }
  valid_ = points_.size() >= 2;
  segment_ = 0;
  t_ = 0.0f;
  if (!valid_)
    Clear();
}

void PathInterpolator::Clear() {
  points_.clear();
  plane2_.clear();
  length_.clear();
  after_.clear();
  valid_ = false;
  segment_ = 0;
  t_ = 0.0f;
}

glm::vec3 PathInterpolator::Tangent() const {
  if (!valid_)
    return glm::vec3(0.0f);
  return points_[static_cast<size_t>(segment_ + 1)] - points_[static_cast<size_t>(segment_)];
}

float PathInterpolator::ClosestOnSegment(int i, const glm::vec2& q) const {
  const glm::vec2 a = plane2_[static_cast<size_t>(i)], b = plane2_[static_cast<size_t>(i + 1)];
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // Two equal neighbouring points would divide by zero; the segment's start is the answer then.
  if (len2 <= 0.0f)
    return 0.0f;
  return std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f);
}

void PathInterpolator::MoveToLocallyClosestPoint(const glm::vec3& p,
                                                 bool allowForwards,
                                                 bool allowBackwards) {
  if (!valid_)
    return;
  const glm::vec2 q = plane_.ToPlane(p);
  auto distAt = [&](int i, float t) {
    return glm::length(
        q - (plane2_[static_cast<size_t>(i)] +
             (plane2_[static_cast<size_t>(i + 1)] - plane2_[static_cast<size_t>(i)]) * t));
  };
  const int last = static_cast<int>(points_.size()) - 2;
  int best = segment_;
  float bestT = ClosestOnSegment(segment_, q);
  float bestD = distAt(best, bestT);
  if (allowForwards)
    for (int i = segment_ + 1; i <= last; ++i) {
      const float t = ClosestOnSegment(i, q);
      const float d = distAt(i, t);
      // A tie moves on: at a shared corner the cursor enters the next segment at 0, and a
      // zero-length segment does not stop it.
      if (d > bestD)
        break;
      best = i;
      bestT = t;
      bestD = d;
    }
  if (allowBackwards && best == segment_)
    for (int i = segment_ - 1; i >= 0; --i) {
      const float t = ClosestOnSegment(i, q);
      const float d = distAt(i, t);
      // Going back needs a strict gain, so a cursor at a segment's start stays there on a tie.
      if (d >= bestD)
        break;
      best = i;
      bestT = t;
      bestD = d;
    }
  // The closest point may lie behind the cursor on its own segment; a forward-only move keeps the
  // old fraction.
  if (!allowBackwards && best == segment_ && bestT < t_)
    bestT = t_;
  if (!allowForwards && best == segment_ && bestT > t_)
    bestT = t_;
  segment_ = best;
  t_ = bestT;
}

}  // namespace Engine
