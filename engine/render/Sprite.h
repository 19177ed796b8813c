#pragma once
// Sprite: a named region of a texture, with nine-slice borders (left,
// bottom, right, top, in pixels) for images drawn sliced. The region is in
// texture pixels, bottom-left origin like every UI space. A sprite without a
// texture still has a size (headless layouts use it).
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace Engine {

struct Sprite {
  std::string name;
  std::shared_ptr<const Texture> texture;
  float x = 0, y = 0, width = 0, height = 0;  // region in the texture
  glm::vec4 border{0.0f};

  bool HasBorder() const { return border != glm::vec4(0.0f); }
  // Alpha at normalised (u, v) in the region, v up; 255 without a texture.
  uint8_t AlphaAtUv(float u, float v) const {
    if (!texture || texture->Empty())
      return 255;
    const float px = x + u * width;
    const float py = y + v * height;
    return texture->AlphaAt(static_cast<int>(px), texture->height - 1 - static_cast<int>(py));
  }
};

}  // namespace Engine
