#include "engine/window/FrameScale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {
namespace {

constexpr int kOne = 128;  // a weight of 1
constexpr int16_t kOpaque = 255 * kOne;

// Frame row `top` mixed with `bottom` (weight w of 128) into `mixed`, each
// pixel's four channels in the target's byte order, the fourth opaque.
// Channel c of the frame goes to byte order[c] of the target.
void MixRows(const uint8_t* top,
             const uint8_t* bottom,
             int w,
             int width,
             const int order[4],
             int16_t* mixed) {
  for (int x = 0; x < width; ++x, top += 4, bottom += 4, mixed += 4) {
    for (int c = 0; c < 3; ++c)
      mixed[order[c]] = static_cast<int16_t>(top[c] * (kOne - w) + bottom[c] * w);
    mixed[order[3]] = kOpaque;
  }
}

#if defined(__SSE2__)
// MixRows for a target that keeps blue, green, red and the fourth byte in
// that order (SDL's ARGB8888 and XRGB8888 on little-endian machines) or the
// frame's own order: four pixels a step.
template <bool kSwapRedBlue>
void MixRowsFast(const uint8_t* top, const uint8_t* bottom, int w, int width, int16_t* mixed) {
  const __m128i keep = _mm_set1_epi16(static_cast<int16_t>(kOne - w));
  const __m128i take = _mm_set1_epi16(static_cast<int16_t>(w));
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
  const __m128i opaque = _mm_and_si128(alphaLanes, _mm_set1_epi16(kOpaque));
  const auto mix = [&](__m128i t, __m128i b) {
    __m128i m = _mm_add_epi16(_mm_mullo_epi16(t, keep), _mm_mullo_epi16(b, take));
    if constexpr (kSwapRedBlue) {
      m = _mm_shufflelo_epi16(m, _MM_SHUFFLE(3, 0, 1, 2));
      m = _mm_shufflehi_epi16(m, _MM_SHUFFLE(3, 0, 1, 2));
    }
    return _mm_or_si128(_mm_andnot_si128(alphaLanes, m), opaque);
  };
  int x = 0;
  for (; x + 4 <= width; x += 4) {
    const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + x * 4));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + x * 4));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(mixed + x * 4),
                     mix(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(b, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(mixed + x * 4 + 8),
                     mix(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(b, zero)));
  }
  const int order[4] = {kSwapRedBlue ? 2 : 0, 1, kSwapRedBlue ? 0 : 2, 3};
  MixRows(top + x * 4, bottom + x * 4, w, width - x, order, mixed + x * 4);
}
#endif

}  // namespace

void FrameScale::Taps(int from, int to, std::vector<Tap>& taps) {
  taps.resize(static_cast<size_t>(to));
  for (int i = 0; i < to; ++i) {
    const double at = std::clamp((i + 0.5) * from / to - 0.5, 0.0, static_cast<double>(from - 1));
    auto first = static_cast<int32_t>(std::floor(at));
    auto weight = static_cast<int32_t>(std::lround((at - first) * kOne));
    if (weight == kOne) {
      ++first;
      weight = 0;
    }
    taps[static_cast<size_t>(i)] = {first, std::min(first + 1, from - 1),
                                    static_cast<int16_t>(weight)};
  }
}

void FrameScale::Scale(const uint8_t* rgba,
                       int frameWidth,
                       int frameHeight,
                       uint8_t* to,
                       int pitch,
                       int width,
                       int height,
                       Layout layout,
                       int rowBegin,
                       int rowEnd) {
  if (frameWidth <= 0 || frameHeight <= 0 || width <= 0 || height <= 0)
    return;
  if (frameWidth != frameWidth_ || width != width_) {
    Taps(frameWidth, width, columns_);
    // One pixel more, zero: the last column's second tap when it is clamped.
    mixed_.assign(static_cast<size_t>(frameWidth + 1) * 4u, 0);
    firsts_.resize(columns_.size());
    for (size_t x = 0; x < columns_.size(); ++x)
      firsts_[x] = columns_[x].first * 4;
    // Per column its two weights, (first, second) four times over: one
    // multiply-add's other operand.
    weights_.resize(static_cast<size_t>(width) * 8u);
    for (size_t x = 0; x < columns_.size(); ++x)
      for (size_t k = 0; k < 4; ++k) {
        weights_[x * 8 + k * 2] = static_cast<int16_t>(kOne - columns_[x].weight);
        weights_[x * 8 + k * 2 + 1] = columns_[x].weight;
      }
  }
  if (frameHeight != frameHeight_ || height != height_)
    Taps(frameHeight, height, rows_);
  frameWidth_ = frameWidth;
  frameHeight_ = frameHeight;
  width_ = width;
  height_ = height;
  const int order[4] = {layout.red, layout.green, layout.blue, layout.alpha};
  const size_t frameStride = static_cast<size_t>(frameWidth) * 4u;
  int16_t* const mixed = mixed_.data();
  if (rowEnd < 0 || rowEnd > height)
    rowEnd = height;
  for (int y = std::max(0, rowBegin); y < rowEnd; ++y) {
    const Tap& row = rows_[static_cast<size_t>(y)];
    const uint8_t* top = rgba + static_cast<size_t>(row.first) * frameStride;
    const uint8_t* bottom = rgba + static_cast<size_t>(row.second) * frameStride;
#if defined(__SSE2__)
    if (order[0] == 2 && order[1] == 1 && order[2] == 0 && order[3] == 3)
      MixRowsFast<true>(top, bottom, row.weight, frameWidth, mixed);
    else if (order[0] == 0 && order[1] == 1 && order[2] == 2 && order[3] == 3)
      MixRowsFast<false>(top, bottom, row.weight, frameWidth, mixed);
    else
#endif
      MixRows(top, bottom, row.weight, frameWidth, order, mixed);
    uint8_t* out = to + static_cast<ptrdiff_t>(y) * pitch;
    int x = 0;
#if defined(__SSE2__)
    // Two target pixels a step: each channel's two taps weighted in one
    // multiply-add.
    const __m128i half = _mm_set1_epi32(kOne * kOne / 2);
    const auto* weights = reinterpret_cast<const __m128i*>(weights_.data());
    const int32_t* first = firsts_.data();
    for (; x + 2 <= width; x += 2) {
      // A column's two taps lie side by side (the row is padded for the
      // last one's, weighted 0): one load, interleaved.
      const __m128i t0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + first[x]));
      const __m128i t1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + first[x + 1]));
      const __m128i p0 = _mm_unpacklo_epi16(t0, _mm_srli_si128(t0, 8));
      const __m128i p1 = _mm_unpacklo_epi16(t1, _mm_srli_si128(t1, 8));
      const __m128i s0 =
          _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(p0, _mm_loadu_si128(weights + x)), half), 14);
      const __m128i s1 = _mm_srai_epi32(
          _mm_add_epi32(_mm_madd_epi16(p1, _mm_loadu_si128(weights + x + 1)), half), 14);
      const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(s0, s1), _mm_setzero_si128());
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x * 4), bytes);
    }
#endif
    for (; x < width; ++x) {
      const Tap& c = columns_[static_cast<size_t>(x)];
      const int16_t* a = mixed + c.first * 4;
      const int16_t* b = mixed + c.second * 4;
      for (int k = 0; k < 4; ++k)
        out[x * 4 + k] = static_cast<uint8_t>(
            (a[k] * (kOne - c.weight) + b[k] * c.weight + kOne * kOne / 2) >> 14);
    }
  }
}

}  // namespace Engine
