/*
 * Two helpers add the squares of a component pair, one in float and one in double; the functions
 * below choose the components and the helper.
 */
#include "view/world/environment/VectorExtensions.h"

#include <cmath>

namespace VectorExtensions {
namespace {

float Sqr2(float u, float w) {
  return u * u + w * w;
}

// Widens before multiplying: 1e20 squared overflows a float, but its 1e40 fits a double.
double Sqr2d(float u, float w) {
  const double du = u;
  const double dw = w;
  return du * du + dw * dw;
}

}  // namespace

float SqrDistanceXY(const glm::vec3& a, const glm::vec3& b) {
  return Sqr2(a.x - b.x, a.y - b.y);
}
float SqrDistanceXZ(const glm::vec3& a, const glm::vec3& b) {
  return Sqr2(a.x - b.x, a.z - b.z);
}
float SqrDistanceYZ(const glm::vec3& a, const glm::vec3& b) {
  return Sqr2(a.y - b.y, a.z - b.z);
}
float DistanceXY(const glm::vec3& a, const glm::vec3& b) {
  // For (1, 2, 9) and (4, 6, 0) the differences are -3 and -4, the sum is 25 and the result 5; z
  // plays no part.
  return std::sqrt(SqrDistanceXY(a, b));
}
float DistanceXZ(const glm::vec3& a, const glm::vec3& b) {
  return std::sqrt(SqrDistanceXZ(a, b));
}
float DistanceYZ(const glm::vec3& a, const glm::vec3& b) {
  return std::sqrt(SqrDistanceYZ(a, b));
}

float SqrDistanceXY(const glm::vec3& v) {
  return static_cast<float>(Sqr2d(v.x, v.y));
}
float SqrDistanceXZ(const glm::vec3& v) {
  return static_cast<float>(Sqr2d(v.x, v.z));
}
float SqrDistanceYZ(const glm::vec3& v) {
  return static_cast<float>(Sqr2d(v.y, v.z));
}
float DistanceXY(const glm::vec3& v) {
  // The root is taken in double and narrowed last, so (1e20, 0, 0) still gives about 1e20.
  return static_cast<float>(std::sqrt(Sqr2d(v.x, v.y)));
}
float DistanceXZ(const glm::vec3& v) {
  return static_cast<float>(std::sqrt(Sqr2d(v.x, v.z)));
}
float DistanceYZ(const glm::vec3& v) {
  return static_cast<float>(std::sqrt(Sqr2d(v.y, v.z)));
}

}  // namespace VectorExtensions
