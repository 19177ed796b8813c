#pragma once
// V_GridRenderer: the generated mesh of a placement grid, one quad per
// cell in the grid's local x-z plane centred on its origin, textured from
// a four-column atlas whose column tells the cell's tile state (Free and
// Nothing column 0, Occupied 1, Allow 2, Wrong 3).
//
// Cell (i, j) is quad q = j * sx + i: vertices 4q..4q+3 at (x, 0, z),
// (x, 0, z + t), (x + t, 0, z + t), (x + t, 0, z) with x = -t * sx / 2
// + i * t and z = -t * sy / 2 + j * t; triangles (4q, 4q+1, 4q+2) and
// (4q, 4q+2, 4q+3). Meshes are named "GeneratedMesh_{sx}_{sy}_{n}", n a
// counter shared by all renderers.
//
// ChangeUV rewrites one cell's coordinates in place; the mesh sees them only
// at RefreshGridUVs, which hands the whole array over once. A cell outside
// the grid is ignored. Dispose destroys the mesh (its filters then show
// none). Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "view/world/environment/eTileState.h"

namespace Engine {
class Mesh;
}

class V_GridRenderer {
 public:
  V_GridRenderer();
  ~V_GridRenderer();
  V_GridRenderer(const V_GridRenderer&) = delete;
  V_GridRenderer& operator=(const V_GridRenderer&) = delete;

  static constexpr std::array<glm::vec2, 4> baseUvOffsets = {
      glm::vec2(0.0f, 0.0f), glm::vec2(0.0f, 1.0f), glm::vec2(0.25f, 1.0f), glm::vec2(0.25f, 0.0f)};
  static constexpr std::array<float, 5> tileStepUvOffsets = {0.0f, 0.25f, 0.5f, 0.75f, 0.0f};

  void Create(glm::ivec2 gridSize, float tileSize);
  void ChangeUV(int32_t x, int32_t y, eTileState state);
  void SetUV(glm::ivec2 min, glm::ivec2 max, eTileState state);
  void RefreshGridUVs();
  void Dispose();

  const std::shared_ptr<Engine::Mesh>& ViewMesh() const { return mesh; }
  glm::ivec2 GridSize() const { return gridSize; }
  float TileSize() const { return tileSize; }
  const std::vector<glm::vec2>& UVs() const { return uvs; }

  // The counter the next mesh's name takes.
  static uint32_t MeshUidCounter() { return meshUidCounter; }

 private:
  static inline uint32_t meshUidCounter = 0;
  std::shared_ptr<Engine::Mesh> mesh;
  glm::ivec2 gridSize{0};
  float tileSize = 0.0f;
  std::vector<glm::vec2> uvs;
};
