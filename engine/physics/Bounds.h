#pragma once
// Bounds: an axis-aligned box by centre and extents (half sizes), in world
// space unless said otherwise. Containment and overlap include the faces; a
// box of size zero still contains its centre. Plain value type.
//
// - ClosestPoint(p): p itself when inside, else the nearest point of the box.
// - IntersectRay(ray, distance): the entry distance along the ray (0 when the
//   origin is inside); false when missed.
// - IntersectRayPlane: where a ray meets the plane through `point` with
//   `normal`, at a distance >= 0; false when parallel or behind.
#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/glm.hpp>

#include "engine/physics/Ray.h"

namespace Engine {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};

  Bounds() = default;
  Bounds(const glm::vec3& c, const glm::vec3& size) : center(c), extents(size * 0.5f) {}
  static Bounds FromMinMax(const glm::vec3& mn, const glm::vec3& mx) {
    return Bounds((mn + mx) * 0.5f, mx - mn);
  }

  glm::vec3 Size() const { return extents * 2.0f; }
  glm::vec3 Min() const { return center - extents; }
  glm::vec3 Max() const { return center + extents; }
  void SetMinMax(const glm::vec3& mn, const glm::vec3& mx) { *this = FromMinMax(mn, mx); }

  bool Contains(const glm::vec3& p) const {
    const glm::vec3 mn = Min(), mx = Max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
  }
  bool Intersects(const Bounds& o) const {
    const glm::vec3 d = glm::abs(center - o.center);
    const glm::vec3 e = extents + o.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
  }
  void Encapsulate(const glm::vec3& p) { SetMinMax(glm::min(Min(), p), glm::max(Max(), p)); }
  void Encapsulate(const Bounds& b) {
    SetMinMax(glm::min(Min(), b.Min()), glm::max(Max(), b.Max()));
  }
  void Expand(float amount) { extents += glm::vec3(amount * 0.5f); }
  glm::vec3 ClosestPoint(const glm::vec3& p) const { return glm::clamp(p, Min(), Max()); }
  float SqrDistance(const glm::vec3& p) const {
    const glm::vec3 d = ClosestPoint(p) - p;
    return glm::dot(d, d);
  }

  bool IntersectRay(const Ray& ray, float& distance) const {
    float tMin = 0.0f;
    float tMax = std::numeric_limits<float>::infinity();
    const glm::vec3 mn = Min(), mx = Max();
    for (int a = 0; a < 3; ++a) {
      if (ray.direction[a] == 0.0f) {
        if (ray.origin[a] < mn[a] || ray.origin[a] > mx[a])
          return false;
        continue;
      }
      float t1 = (mn[a] - ray.origin[a]) / ray.direction[a];
      float t2 = (mx[a] - ray.origin[a]) / ray.direction[a];
      if (t1 > t2)
        std::swap(t1, t2);
      tMin = std::max(tMin, t1);
      tMax = std::min(tMax, t2);
      if (tMin > tMax)
        return false;
    }
    distance = tMin;
    return true;
  }

  friend bool operator==(const Bounds&, const Bounds&) = default;
};

inline bool IntersectRayPlane(const Ray& ray,
                              const glm::vec3& point,
                              const glm::vec3& normal,
                              float& distance) {
  const float denom = glm::dot(normal, ray.direction);
  if (std::abs(denom) < 1e-12f)
    return false;
  const float t = glm::dot(point - ray.origin, normal) / denom;
  if (t < 0.0f)
    return false;
  distance = t;
  return true;
}

}  // namespace Engine
