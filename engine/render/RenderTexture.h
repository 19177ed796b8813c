#pragma once
// RenderTexture: the RGBA8 picture a target camera draws into, with the
// software renderer that draws it. Its size is fixed at creation; the
// renderer keeps its buffers between frames, so drawing the same size
// again allocates nothing. Pixels() finishes the queued drawing first.
// Main thread only.
#include <glm/glm.hpp>

#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Texture.h"

namespace Engine {

class RenderTexture {
 public:
  RenderTexture(int width, int height) : width_(width), height_(height) {}
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  SoftwareRenderer& Renderer() { return renderer_; }
  const SoftwareRenderer& Renderer() const { return renderer_; }
  const Texture& Pixels() const { return renderer_.Target(); }
  // What the picture shows where nothing is drawn (transparent by default,
  // so a raw image over a backdrop shows the backdrop there).
  glm::vec4 clearColor{0.0f};

 private:
  int width_;
  int height_;
  SoftwareRenderer renderer_;
};

}  // namespace Engine
