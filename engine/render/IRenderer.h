#pragma once
// IRenderer: the drawing seam. Whoever draws (the UI drawer, later the
// world) hands a renderer a frame of primitives in screen pixels (origin
// bottom-left, like every screen space here); the renderer decides how they
// reach pixels. Primitives:
//   quad      an axis-aligned rectangle, filled with a colour or a texture
//             region (uv with v up) tinted by the colour, optionally shaped
//             by a coverage test (a filled image's fill), clipped; the
//             texture is sampled nearest, or bilinearly when the quad asks
//             (a sprite drawn larger or smaller than its pixels);
//   coverage  an 8-bit coverage bitmap (a glyph) drawn in a colour, its
//             top-left at a pixel, clipped;
//   world triangle  a projected triangle of the world picture (WorldDrawer)
//             in one flat colour, depth-tested against the frame's earlier
//             world triangles (nearer wins; an equal depth lets the later
//             one win). A renderer that draws no world ignores them.
// Colours are unpremultiplied RGBA in 0..1 and blend source-over.
// NullRenderer draws nothing and counts (CI, layout tests).
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace Engine {

struct ClipRect {
  float x0 = -1e30f, y0 = -1e30f, x1 = 1e30f, y1 = 1e30f;
  ClipRect Intersect(const ClipRect& o) const {
    return {x0 > o.x0 ? x0 : o.x0, y0 > o.y0 ? y0 : o.y0, x1 < o.x1 ? x1 : o.x1,
            y1 < o.y1 ? y1 : o.y1};
  }
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

struct Quad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen pixels, x0 < x1, y0 < y1
  glm::vec4 color{1.0f};
  const Texture* texture = nullptr;      // null: a plain colour
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1 in the texture, v up
  bool bilinear = false;                 // the four nearest texels weighted, clamped at the edges
  // Optional shape: called with the point's position in the quad (0..1).
  bool (*covers)(const void* context, glm::vec2 local) = nullptr;
  const void* coverContext = nullptr;
  ClipRect clip;
};

// x, y in screen pixels; z the depth, 0 at the near plane to 1 at the far.
struct WorldTriangle {
  glm::vec3 a{0.0f}, b{0.0f}, c{0.0f};
  glm::vec4 color{1.0f};
};

struct CoverageBitmap {
  int width = 0, height = 0;
  const uint8_t* coverage = nullptr;  // width * height, top row first
};

class IRenderer {
 public:
  virtual ~IRenderer() = default;
  virtual void BeginFrame(int width, int height, glm::vec4 clearColor) = 0;
  virtual void DrawQuad(const Quad& quad) = 0;
  // Top-left of the bitmap at pixel (left, top), y up: rows go downwards.
  virtual void DrawCoverage(const CoverageBitmap& bitmap,
                            int left,
                            int top,
                            glm::vec4 color,
                            const ClipRect& clip) = 0;
  virtual void DrawWorldTriangle(const WorldTriangle& triangle) { (void)triangle; }
  virtual void EndFrame() = 0;
};

class NullRenderer final : public IRenderer {
 public:
  void BeginFrame(int, int, glm::vec4) override { quads = glyphs = triangles = 0; }
  void DrawQuad(const Quad&) override { ++quads; }
  void DrawCoverage(const CoverageBitmap&, int, int, glm::vec4, const ClipRect&) override {
    ++glyphs;
  }
  void DrawWorldTriangle(const WorldTriangle&) override { ++triangles; }
  void EndFrame() override {}
  int quads = 0, glyphs = 0, triangles = 0;
};

}  // namespace Engine
