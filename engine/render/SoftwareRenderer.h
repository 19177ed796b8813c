#pragma once
// SoftwareRenderer: draws into an RGBA8 image in memory (Target(), top row
// first as PNG files are). Textures are sampled nearest; blending is
// source-over in 8-bit integers. A frame's size is set by BeginFrame; the
// image keeps its buffer between frames of one size, so steady frames
// allocate nothing.
//
// World triangles fill the pixels whose centres they cover (an edge shared
// by two triangles belongs to one of them: the top-left rule), each tested
// against a depth buffer that the frame's first world triangle clears, so a
// frame without a world pays nothing for it. The depth is interpolated
// linearly in screen space, exact for projected depth.
#include <vector>

#include <glm/gtc/type_precision.hpp>

#include "engine/render/IRenderer.h"

namespace Engine {

class SoftwareRenderer final : public IRenderer {
 public:
  void BeginFrame(int width, int height, glm::vec4 clearColor) override;
  void DrawQuad(const Quad& quad) override;
  void DrawCoverage(const CoverageBitmap& bitmap,
                    int left,
                    int top,
                    glm::vec4 color,
                    const ClipRect& clip) override;
  void DrawWorldTriangle(const WorldTriangle& triangle) override;
  void EndFrame() override {}

  const Texture& Target() const { return target_; }
  // The pixel at (x, y), y from the bottom (screen space).
  glm::u8vec4 PixelAt(int x, int y) const;

 private:
  void Blend(int x, int y, uint32_t r, uint32_t g, uint32_t b, uint32_t a);
  Texture target_;
  std::vector<float> depth_;  // one per pixel, top row first as the image
  bool depthCleared_ = false;
};

}  // namespace Engine
