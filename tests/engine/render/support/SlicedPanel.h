#pragma once
// A panel sprite like the shipped one (32 x 32 texels, soft transparent
// corners, a flat white middle, 10-texel borders) and the nine filtered
// quads a sliced image of it draws over a rectangle, borders `scale`
// pixels a texel.
#include <array>
#include <cstdint>

#include "engine/render/IRenderer.h"
#include "engine/render/Texture.h"

namespace TestSupport {

inline Engine::Texture PanelTexture() {
  Engine::Texture t(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int dx = x < 6 ? 6 - x : (x > 25 ? x - 25 : 0);
      const int dy = y < 6 ? 6 - y : (y > 25 ? y - 25 : 0);
      const int d = dx * dx + dy * dy;
      uint8_t* p = &t.rgba[static_cast<size_t>(y * 32 + x) * 4u];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(d >= 36 ? 0 : 255 - d * 7);
    }
  return t;
}

inline std::array<Engine::Quad, 9> PanelSlices(const Engine::Texture& panel,
                                               float x0,
                                               float y0,
                                               float x1,
                                               float y1,
                                               float scale,
                                               glm::vec4 color) {
  const float border = 10.0f * scale, slice0 = 10.0f / 32.0f, slice1 = 22.0f / 32.0f;
  const float xs[4] = {x0, x0 + border, x1 - border, x1},
              ys[4] = {y0, y0 + border, y1 - border, y1};
  const float uvs[4] = {0.0f, slice0, slice1, 1.0f};
  std::array<Engine::Quad, 9> quads;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      Engine::Quad& q = quads[static_cast<size_t>(i * 3 + j)];
      q.x0 = xs[i];
      q.x1 = xs[i + 1];
      q.y0 = ys[j];
      q.y1 = ys[j + 1];
      q.uv = {uvs[i], uvs[j], uvs[i + 1], uvs[j + 1]};
      q.color = color;
      q.texture = &panel;
      q.bilinear = true;
    }
  return quads;
}

}  // namespace TestSupport
