#pragma once
// Texture: an RGBA8 image in memory, top row first, unpremultiplied. The
// software renderer draws into one and samples sprites from them; PNG files
// read into one (PngCodec).
#include <cstdint>
#include <vector>

namespace Engine {

struct Texture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4

  Texture() = default;
  Texture(int w, int h)
      : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u, 0) {}
  bool Empty() const { return width <= 0 || height <= 0; }
  // Alpha at a pixel (clamped to the image); 0 for an empty texture.
  uint8_t AlphaAt(int x, int y) const {
    if (Empty())
      return 0;
    x = x < 0 ? 0 : (x >= width ? width - 1 : x);
    y = y < 0 ? 0 : (y >= height ? height - 1 : y);
    return rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                    4u +
                3u];
  }
};

}  // namespace Engine
