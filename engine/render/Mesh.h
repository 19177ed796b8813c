#pragma once
// Mesh: a generated triangle mesh, an asset (Object) shared by the mesh
// filters that show it. Positions, texture coordinates and one list of
// triangle indices (one sub-mesh); normals are not kept: whoever draws takes
// each triangle's face normal.
//
// Arrays are handed over whole. SetVertices replaces the positions and
// recomputes the local bounds; SetUVs replaces the texture coordinates and
// SetTriangles the indices. A uv array whose length is neither 0 nor the
// vertex count, and indices that are not whole triangles or point past the
// vertices, are refused (false, nothing changes), as the drawing would
// otherwise read out of range. Clear empties all three.
//
// Destroy() marks the mesh gone for every holder (filters draw nothing with
// it); the memory stays with its owners. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Bounds.h"
#include "engine/scene/Object.h"

namespace Engine {

class Mesh final : public Object {
 public:
  explicit Mesh(std::string name = {}) : Object(std::move(name)) {}
  ~Mesh() override { KillLifeToken(); }

  const std::vector<glm::vec3>& Vertices() const { return vertices_; }
  const std::vector<glm::vec2>& UVs() const { return uv_; }
  const std::vector<int32_t>& Triangles() const { return triangles_; }
  size_t VertexCount() const { return vertices_.size(); }
  // Box around the vertices in the mesh's own space (zero at the origin when empty).
  const Bounds& LocalBounds() const { return bounds_; }

  void SetVertices(std::vector<glm::vec3> vertices);
  bool SetUVs(const std::vector<glm::vec2>& uv);
  bool SetTriangles(std::vector<int32_t> triangles);
  void Clear();

  void Destroy() { MarkDestroyed(); }
  // Bumped by every change, so a drawer can tell a mesh changed.
  uint32_t Version() const { return version_; }

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<glm::vec2> uv_;
  std::vector<int32_t> triangles_;
  Bounds bounds_;
  uint32_t version_ = 0;
};

}  // namespace Engine
