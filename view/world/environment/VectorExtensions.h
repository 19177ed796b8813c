#pragma once
// VectorExtensions: planar distances on 3-vectors, over the two named
// components.
// - The two-point forms square the single-precision differences.
// - The one-vector forms sum the squares in double precision and return the
//   result (or its square root) in single precision.
#include <glm/vec3.hpp>

namespace VectorExtensions {

float SqrDistanceXY(const glm::vec3& a, const glm::vec3& b);
float SqrDistanceXZ(const glm::vec3& a, const glm::vec3& b);
float SqrDistanceYZ(const glm::vec3& a, const glm::vec3& b);
float DistanceXY(const glm::vec3& a, const glm::vec3& b);
float DistanceXZ(const glm::vec3& a, const glm::vec3& b);
float DistanceYZ(const glm::vec3& a, const glm::vec3& b);

float SqrDistanceXY(const glm::vec3& v);
float SqrDistanceXZ(const glm::vec3& v);
float SqrDistanceYZ(const glm::vec3& v);
float DistanceXY(const glm::vec3& v);
float DistanceXZ(const glm::vec3& v);
float DistanceYZ(const glm::vec3& v);

}  // namespace VectorExtensions
