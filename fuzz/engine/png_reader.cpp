// Sprite files from content: whatever the bytes, the PNG reader returns an
// image whose buffer matches its size within the pixel cap, or an error,
// and never both.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/render/PngCodec.h"
#include "fuzz/support/FuzzCheck.h"

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr int64_t kCap = 1 << 20;
  std::string error;
  auto image = Engine::PngCodec::ReadPng(std::span<const uint8_t>(data, size), error, kCap);
  if (image) {
    Check(error.empty(), "an image comes without an error");
    Check(image->width > 0 && image->height > 0, "an image has a size");
    Check(static_cast<int64_t>(image->width) * image->height <= kCap, "the cap holds");
    Check(image->rgba.size() ==
              static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4u,
          "the buffer matches the size");
  } else {
    Check(!error.empty(), "a refusal says why");
  }
  return 0;
}
