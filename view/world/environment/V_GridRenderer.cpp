/*
 * Builds a flat mesh of separate quads and recolours cells by moving their texture coordinates
 * along the atlas. Create must come first, since it sizes the coordinate array that ChangeUV
 * writes; the array stays here as the working copy, and RefreshGridUVs passes it to the mesh.
 */
#include "view/world/environment/V_GridRenderer.h"

#include <string>

#include "engine/render/Mesh.h"

V_GridRenderer::V_GridRenderer() = default;

V_GridRenderer::~V_GridRenderer() {
  Dispose();
}

void V_GridRenderer::Create(glm::ivec2 size, float cell) {
  // A negative size becomes 0, which gives a mesh without cells.
  gridSize = glm::max(size, glm::ivec2(0));
  tileSize = cell;
  Dispose();
  mesh = std::make_shared<Engine::Mesh>("GeneratedMesh_" + std::to_string(gridSize.x) + "_" +
                                        std::to_string(gridSize.y) + "_" +
                                        std::to_string(meshUidCounter));
  ++meshUidCounter;

  const size_t sx = static_cast<size_t>(gridSize.x);
  const size_t sy = static_cast<size_t>(gridSize.y);
  const size_t cells = sx * sy;
  // Neighbouring cells share no vertices, because each cell needs texture coordinates of its own.
  std::vector<glm::vec3> vertices(cells * 4);
  std::vector<int32_t> triangles(cells * 6);
  uvs.assign(cells * 4, glm::vec2(0.0f));
  const float t = tileSize;
  for (size_t j = 0; j < sy; ++j) {
    for (size_t i = 0; i < sx; ++i) {
      const size_t q = j * sx + i;
      // Example: 4 cells of size 0.5 start at x = -1, -0.5, 0 and 0.5, and the last ends at 1, so
      // the row is centred.
      const float x = -(t * (static_cast<float>(sx) * 0.5f)) + static_cast<float>(i) * t;
      const float z = -(t * (static_cast<float>(sy) * 0.5f)) + static_cast<float>(j) * t;
      vertices[q * 4 + 0] = {x, 0.0f, z};
      vertices[q * 4 + 1] = {x, 0.0f, z + t};
      vertices[q * 4 + 2] = {x + t, 0.0f, z + t};
      vertices[q * 4 + 3] = {x + t, 0.0f, z};
      for (size_t k = 0; k < 4; ++k)
        uvs[q * 4 + k] = baseUvOffsets[k];
      const auto v = static_cast<int32_t>(q * 4);
      int32_t* tri = &triangles[q * 6];
      tri[0] = v;
      tri[1] = v + 1;
      tri[2] = v + 2;
      tri[3] = v;
      tri[4] = v + 2;
      tri[5] = v + 3;
    }
  }
  mesh->SetVertices(std::move(vertices));
  // Passed without a move, unlike the other arrays, because ChangeUV goes on editing it.
  mesh->SetUVs(uvs);
  mesh->SetTriangles(std::move(triangles));
}

void V_GridRenderer::ChangeUV(int32_t x, int32_t y, eTileState state) {
  if (x < 0 || y < 0 || x >= gridSize.x || y >= gridSize.y)
    return;
  const auto index = static_cast<size_t>(state);
  // An index past the table falls back to column 0. Index 2 gives u = 0.5, so the quad spans 0.5
  // to 0.75 of the atlas width.
  const float u = index < tileStepUvOffsets.size() ? tileStepUvOffsets[index] : 0.0f;
  const size_t q =
      static_cast<size_t>(y) * static_cast<size_t>(gridSize.x) + static_cast<size_t>(x);
  for (size_t k = 0; k < 4; ++k)
    uvs[q * 4 + k] = baseUvOffsets[k] + glm::vec2(u, 0.0f);
}

// The max corner is exclusive: (0, 0) to (2, 3) rewrites 6 cells, followed by a single upload.
void V_GridRenderer::SetUV(glm::ivec2 min, glm::ivec2 max, eTileState state) {
  for (int32_t x = min.x; x < max.x; ++x)
    for (int32_t y = min.y; y < max.y; ++y)
      ChangeUV(x, y, state);
  RefreshGridUVs();
}

void V_GridRenderer::RefreshGridUVs() {
  if (mesh != nullptr)
    mesh->SetUVs(uvs);
}

void V_GridRenderer::Dispose() {
  if (mesh == nullptr)
    return;
  // ViewMesh hands out shared pointers, so dropping this one alone might not end the mesh.
  mesh->Destroy();
  mesh.reset();
}
