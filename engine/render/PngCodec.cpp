#include "engine/render/PngCodec.h"

#include <algorithm>

#include <png.h>

namespace Engine {

std::optional<Texture> PngCodec::ReadPng(std::span<const uint8_t> bytes,
                                         std::string& error,
                                         int64_t maxPixels) {
  error.clear();
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    error = "not a PNG file";
    return std::nullopt;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    error = std::string("broken PNG: ") + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  const int64_t w = image.width, h = image.height;
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || w * h > maxPixels) {
    error = "PNG image of " + std::to_string(w) + " x " + std::to_string(h) +
            " pixels is larger than the limit";
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGBA;
  Texture t(static_cast<int>(w), static_cast<int>(h));
  if (png_image_finish_read(&image, nullptr, t.rgba.data(), 0, nullptr) == 0) {
    error = std::string("broken PNG: ") + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  return t;
}

bool PngCodec::WritePng(const Texture& t, const std::filesystem::path& path, std::string& error) {
  error.clear();
  if (t.Empty() ||
      t.rgba.size() != static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4u) {
    error = "no image to write";
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(t.width);
  image.height = static_cast<png_uint_32>(t.height);
  image.format = PNG_FORMAT_RGBA;
  if (png_image_write_to_file(&image, path.c_str(), 0, t.rgba.data(), 0, nullptr) == 0) {
    error = std::string("PNG write failed: ") + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

bool PngCodec::EncodePng(const Texture& t, std::vector<uint8_t>& out, std::string& error) {
  error.clear();
  if (t.Empty() ||
      t.rgba.size() != static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4u) {
    error = "no image to write";
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(t.width);
  image.height = static_cast<png_uint_32>(t.height);
  image.format = PNG_FORMAT_RGBA;
  // Into the buffer as it stands; when too small, libpng tells the size needed.
  out.resize(std::max(out.capacity(), static_cast<size_t>(1024)));
  png_alloc_size_t size = out.size();
  if (png_image_write_to_memory(&image, out.data(), &size, 0, t.rgba.data(), 0, nullptr) == 0) {
    if (size <= out.size()) {
      error = std::string("PNG write failed: ") + image.message;
      png_image_free(&image);
      out.clear();
      return false;
    }
    png_image_free(&image);
    image = png_image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(t.width);
    image.height = static_cast<png_uint_32>(t.height);
    image.format = PNG_FORMAT_RGBA;
    out.resize(size);
    if (png_image_write_to_memory(&image, out.data(), &size, 0, t.rgba.data(), 0, nullptr) == 0) {
      error = std::string("PNG write failed: ") + image.message;
      png_image_free(&image);
      out.clear();
      return false;
    }
  }
  out.resize(size);
  return true;
}

}  // namespace Engine
