#pragma once
// FrameScale: an RGBA8 frame (top row first) put into a window's 32-bit
// pixels in one pass: scaled bilinearly to the target's size and its
// channels moved to the bytes the window's format keeps them in.
//
// The target pixel (x, y) samples the frame at ((x + 0.5) * w / W - 0.5,
// (y + 0.5) * h / H - 0.5), clamped at the edges, with weights in 1/128:
// a frame of one colour stays that colour to the bit, and a target of the
// frame's own size is the frame's pixels unchanged (only their bytes
// moved). The fourth byte of the target's format (alpha or padding) is
// written opaque. The taps are kept while the sizes stay, so steady frames
// allocate nothing.
#include <cstdint>
#include <vector>

namespace Engine {

class FrameScale {
 public:
  // Where each channel goes: the byte (0 to 3) of a target pixel in memory.
  struct Layout {
    int red = 0, green = 1, blue = 2, alpha = 3;
  };

  // `to` holds height rows of `pitch` bytes each, `width` pixels used.
  // Only target rows rowBegin..rowEnd-1 are written (all when rowEnd < 0),
  // so two scalers can share one target, each its own rows.
  void Scale(const uint8_t* rgba,
             int frameWidth,
             int frameHeight,
             uint8_t* to,
             int pitch,
             int width,
             int height,
             Layout layout,
             int rowBegin = 0,
             int rowEnd = -1);

 private:
  struct Tap {
    int32_t first = 0, second = 0;  // pixel indices, clamped
    int16_t weight = 0;             // the second's, in 1/128
  };
  static void Taps(int from, int to, std::vector<Tap>& taps);

  std::vector<Tap> columns_, rows_;
  std::vector<int32_t> firsts_;   // per column its first tap's offset in mixed_
  std::vector<int16_t> weights_;  // per column its weights, eight lanes
  std::vector<int16_t> mixed_;    // one frame row mixed from two, the target's byte order, x128
  int frameWidth_ = 0, frameHeight_ = 0, width_ = 0, height_ = 0;
};

}  // namespace Engine
