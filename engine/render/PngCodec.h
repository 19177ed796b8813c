#pragma once
// PNG files in and out of RGBA8 textures, through libpng.
//
// ReadPng reads bytes we were given (a sprite file from the content root):
// any PNG colour type becomes RGBA8. It refuses, with a clear error and no
// image, bytes that are no PNG, a broken file, and images wider or higher
// than kMaxSide or with more than maxPixels pixels (checked from the header,
// before anything is decoded). WritePng writes a texture to a file;
// EncodePng gives the same bytes in memory (reusing `out`'s storage).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace Engine {

class PngCodec {
 public:
  static constexpr int kMaxSide = 8192;
  static constexpr int64_t kMaxPixels = 4096LL * 4096LL;

  static std::optional<Texture> ReadPng(std::span<const uint8_t> bytes,
                                        std::string& error,
                                        int64_t maxPixels = kMaxPixels);
  static bool WritePng(const Texture& image, const std::filesystem::path& path, std::string& error);
  static bool EncodePng(const Texture& image, std::vector<uint8_t>& out, std::string& error);
};

}  // namespace Engine
