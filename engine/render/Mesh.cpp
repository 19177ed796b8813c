/*
 * Keeps a mesh's arrays in step as they are replaced, so a stored triangle index can be used on
 * the positions without another check. Positions go in first: coordinates and indices are tested
 * against the vertices held at that moment, and later positions drop whichever no longer fits.
 */
#include "engine/render/Mesh.h"

namespace Engine {

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
  vertices_ = std::move(vertices);
  if (vertices_.empty()) {
    bounds_ = Bounds();
  } else {
    glm::vec3 mn = vertices_.front(), mx = vertices_.front();
    for (const glm::vec3& v : vertices_) {
      mn = glm::min(mn, v);
      mx = glm::max(mx, v);
    }
    bounds_ = Bounds::FromMinMax(mn, mx);
  }
  // Indices or coordinates that no longer fit would read past the end.
  if (!uv_.empty() && uv_.size() != vertices_.size())
    uv_.clear();
  for (int32_t i : triangles_) {
    // One index out of range drops the whole list: going from 4 vertices to 3 keeps a lone
    // triangle 0, 1, 2 but clears 0, 1, 2, 0, 2, 3.
    if (static_cast<size_t>(i) >= vertices_.size()) {
      triangles_.clear();
      break;
    }
  }
  ++version_;
}

bool Mesh::SetUVs(const std::vector<glm::vec2>& uv) {
  if (!uv.empty() && uv.size() != vertices_.size())
    return false;
  // In place: a steady repaint reuses the array's storage.
  uv_.assign(uv.begin(), uv.end());
  ++version_;
  return true;
}

bool Mesh::SetTriangles(std::vector<int32_t> triangles) {
  if (triangles.size() % 3 != 0)
    return false;
  for (int32_t i : triangles) {
    if (i < 0 || static_cast<size_t>(i) >= vertices_.size())
      return false;
  }
  triangles_ = std::move(triangles);
  ++version_;
  return true;
}

void Mesh::Clear() {
  vertices_.clear();
  uv_.clear();
  triangles_.clear();
  bounds_ = Bounds();
  ++version_;
}

}  // namespace Engine
