/*
 * Turns PNG bytes into RGBA8 textures and back through libpng. Reading uses the simplified
 * png_image calls, which report failure by return value; writing uses the row interface, whose
 * errors jump back into WriteRows. Encoded bytes pass through a sink into the caller's vector, and
 * writing a file is that same encoding followed by one write.
 */
#include "engine/render/PngCodec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <png.h>

namespace Engine {

std::optional<Texture> PngCodec::ReadPng(std::span<const uint8_t> bytes,
                                         std::string& error,
                                         int64_t maxPixels) {
  error.clear();
  // The length is tested first because the signature check reads eight bytes.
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
  // The sides are tested before the product, which is made in 64 bits. With the default limit 8192
  // x 8192 passes the side test but its 67108864 pixels exceed 16777216.
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || w * h > maxPixels) {
    error = "PNG image of " + std::to_string(w) + " x " + std::to_string(h) +
            " pixels is larger than the limit";
    png_image_free(&image);
    return std::nullopt;
  }
  // Must be set before the finishing read, which converts to this layout; the row stride of 0
  // given there means rows packed without gaps.
  image.format = PNG_FORMAT_RGBA;
  Texture t(static_cast<int>(w), static_cast<int>(h));
  if (png_image_finish_read(&image, nullptr, t.rgba.data(), 0, nullptr) == 0) {
    error = std::string("broken PNG: ") + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  return t;
}

namespace {

// Where the encoder's bytes go: `out` grows as needed, `size` counts them.
struct PngSink {
  std::vector<uint8_t>* out;
  size_t size;
  char message[160];
};

void SinkWrite(png_structp png, png_bytep data, size_t n) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  // At least doubling keeps the number of copies low: with 4000 of 4096 bytes used, 200 more grow
  // the vector to 8192. A chunk too big for that gets just the size it needs.
  if (sink->size + n > sink->out->size())
    sink->out->resize(std::max(sink->out->size() * 2, sink->size + n));
  std::memcpy(sink->out->data() + sink->size, data, n);
  sink->size += n;
}

void SinkFlush(png_structp) {}

void OnPngError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
  std::snprintf(sink->message, sizeof sink->message, "%s", message);
  // libpng requires that an error handler does not return; the message is copied first, as the
  // sink outlives the jump.
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// libpng reports errors by a long jump back here, so nothing in this frame
// has a destructor. One filter for every row (the difference to the pixel
// on the left): flat-shaded frames compress about as well as with libpng's
// per-row search over all five, in a fraction of the time.
bool WriteRows(png_structp png, png_infop info, const Texture& t) {
  if (setjmp(png_jmpbuf(png)))
    return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(t.width), static_cast<png_uint_32>(t.height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_write_info(png, info);
  const size_t stride = static_cast<size_t>(t.width) * 4u;
  for (size_t y = 0; y < static_cast<size_t>(t.height); ++y)
    png_write_row(png, &t.rgba[y * stride]);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool PngCodec::EncodePng(const Texture& t, std::vector<uint8_t>& out, std::string& error) {
  error.clear();
  if (t.Empty() ||
      t.rgba.size() != static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4u) {
    error = "no image to write";
    return false;
  }
  // Lives in this frame, outside the one the jump lands in, so its message and byte count can be
  // read after a failure.
  PngSink sink{&out, 0, {}};
  // Until the final resize the vector's size is room to write into, not the number of bytes
  // encoded. Growing to the existing capacity reuses storage from an earlier call.
  out.resize(std::max(out.capacity(), static_cast<size_t>(4096)));
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnPngError, OnPngWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    // Copes with either pointer being null, so one call serves both failures.
    png_destroy_write_struct(&png, &info);
    error = "PNG write failed: out of memory";
    out.clear();
    return false;
  }
  png_set_write_fn(png, &sink, SinkWrite, SinkFlush);
  const bool ok = WriteRows(png, info, t);
  png_destroy_write_struct(&png, &info);
  if (!ok) {
    error = std::string("PNG write failed: ") + sink.message;
    out.clear();
    return false;
  }
  out.resize(sink.size);
  return true;
}

bool PngCodec::WritePng(const Texture& t, const std::filesystem::path& path, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!EncodePng(t, bytes, error))
    return false;
  // Opened only once encoding has succeeded, since opening empties an existing file.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // Closing flushes buffered bytes, so the one test after it catches a failed open, write or
  // flush.
  file.close();
  if (!file) {
    error = "PNG write failed: cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace Engine
