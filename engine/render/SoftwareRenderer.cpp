#include "engine/render/SoftwareRenderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// x86-64 processors with AVX2 (most of them) take eight pixels a step in a
// function built for them, chosen at run time.
#if defined(__SSE2__) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define GAME_RENDER_AVX2 1
#endif

#include "engine/render/DepthSteps.h"

namespace Engine {

namespace {

// Four pixels at a time (GCC and clang vector types: SSE on x86-64, NEON on
// ARM, plain code elsewhere).
using Float4 = float __attribute__((vector_size(16)));
using Int4 = int32_t __attribute__((vector_size(16)));

// std::lround of a finite float below 2^52 in size, without the library
// call: in double precision f + 0.5 is exact (or, for the tiniest f, stays
// between 0 and 1), so truncating it rounds half away from zero.
int64_t RoundHalfAway(float f) {
  const auto d = static_cast<double>(f);
  return d >= 0.0 ? static_cast<int64_t>(d + 0.5) : -static_cast<int64_t>(0.5 - d);
}

uint32_t ToByte(float v) {
  const float c = std::clamp(v, 0.0f, 1.0f) * 255.0f;
  return static_cast<uint32_t>(c == c ? RoundHalfAway(c) : std::lround(c));
}

// Every lane of a comparison's mask is set.
bool AllLanes(Int4 mask) {
#if defined(__SSE2__)
  // The lanes' sign bits in one move.
  __m128 lanes;
  std::memcpy(&lanes, &mask, sizeof lanes);
  return _mm_movemask_ps(lanes) == 0xF;
#else
  uint64_t halves[2];
  std::memcpy(halves, &mask, sizeof halves);
  return (halves[0] & halves[1]) == ~uint64_t{0};
#endif
}

// Sixteen texels' alphas at once: all 255, or all 0 (SSE2: the four
// vectors of sixteen RGBA8 texels folded into one; elsewhere a byte at a
// time).
constexpr size_t kAlphaGroup = 16;
bool GroupOpaque(const uint8_t* texels) {
#if defined(__SSE2__)
  const auto* v = reinterpret_cast<const __m128i*>(texels);
  const __m128i all = _mm_and_si128(_mm_and_si128(_mm_loadu_si128(v), _mm_loadu_si128(v + 1)),
                                    _mm_and_si128(_mm_loadu_si128(v + 2), _mm_loadu_si128(v + 3)));
  return (_mm_movemask_epi8(_mm_cmpeq_epi8(all, _mm_set1_epi8(-1))) & 0x8888) == 0x8888;
#else
  uint32_t all = 255;
  for (size_t k = 0; k < kAlphaGroup; ++k)
    all &= texels[k * 4u + 3u];
  return all == 255;
#endif
}
bool GroupTransparent(const uint8_t* texels) {
#if defined(__SSE2__)
  const auto* v = reinterpret_cast<const __m128i*>(texels);
  const __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(v), _mm_loadu_si128(v + 1)),
                                   _mm_or_si128(_mm_loadu_si128(v + 2), _mm_loadu_si128(v + 3)));
  return (_mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) & 0x8888) == 0x8888;
#else
  uint32_t any = 0;
  for (size_t k = 0; k < kAlphaGroup; ++k)
    any |= texels[k * 4u + 3u];
  return any == 0;
#endif
}

// Texels i..end-1 of an untinted row `from` over pixels i..end-1 of `to`,
// source-over: opaque runs copied as they stand, transparent runs passed
// over, the rest blended as Blend does. OnClear: the pixels hold the clear
// colour, which is taken from `clearRow` (a row of it) instead of read, so
// transparent runs take it too.
template <bool OnClear>
void CopyTexelRunImpl(const uint8_t* from,
                      uint8_t* to,
                      size_t i,
                      size_t end,
                      const uint8_t* clearRow) {
  const auto alpha = [from](size_t k) { return from[k * 4u + 3u]; };
  while (i < end) {
    size_t k = i;
    while (k + kAlphaGroup <= end && GroupOpaque(from + k * 4u))
      k += kAlphaGroup;
    while (k < end && alpha(k) == 255)
      ++k;
    if (k > i) {
      std::memcpy(to + i * 4u, from + i * 4u, (k - i) * 4u);
      i = k;
      continue;
    }
    while (k + kAlphaGroup <= end && GroupTransparent(from + k * 4u))
      k += kAlphaGroup;
    while (k < end && alpha(k) == 0)
      ++k;
    if (k > i) {
      if constexpr (OnClear)
        std::memcpy(to + i * 4u, clearRow, (k - i) * 4u);
      i = k;
      continue;
    }
    const uint8_t* s = from + i * 4u;
    uint8_t* d = to + i * 4u;
    const uint8_t* under = OnClear ? clearRow : d;
    const uint32_t a = s[3], ia = 255 - a;
    d[0] = static_cast<uint8_t>((s[0] * a + under[0] * ia + 127) / 255);
    d[1] = static_cast<uint8_t>((s[1] * a + under[1] * ia + 127) / 255);
    d[2] = static_cast<uint8_t>((s[2] * a + under[2] * ia + 127) / 255);
    d[3] = static_cast<uint8_t>(a + (under[3] * ia + 127) / 255);
    ++i;
  }
}

void CopyTexelRun(const uint8_t* from, uint8_t* to, size_t i, size_t end) {
  CopyTexelRunImpl<false>(from, to, i, end, nullptr);
}

void CopyTexelRunOnClear(const uint8_t* from,
                         uint8_t* to,
                         size_t i,
                         size_t end,
                         const uint8_t* clearRow) {
  CopyTexelRunImpl<true>(from, to, i, end, clearRow);
}

// A row of `stride` bytes in the clear colour, made again for another width
// (the renderer empties it for another colour).
void MakeClearRow(std::vector<uint8_t>& row, size_t stride, const uint8_t colour[4]) {
  if (row.size() == stride)
    return;
  row.resize(stride);
  for (size_t i = 0; i < stride; i += 4)
    std::memcpy(&row[i], colour, 4);
}

// The two texels around texel coordinate `c` of an axis of `size` texels
// (texel i's centre at i + 0.5), clamped to the axis, and the second's
// weight in 1/256.
struct Tap {
  int32_t first, second;
  uint32_t weight;
};

Tap TapOf(float c, int size) {
  const float at = std::clamp(c - 0.5f, -1.0f, static_cast<float>(size));
  const float base = std::floor(at);
  const auto weight = static_cast<uint32_t>(std::clamp((at - base) * 256.0f + 0.5f, 0.0f, 256.0f));
  const int i = static_cast<int>(base);
  return {std::clamp(i, 0, size - 1), std::clamp(i + 1, 0, size - 1), weight};
}

// The bilinear mix of texels a (first, first), b (second x), c (second y)
// and d (both) with weights fx, fy in 1/256: the colours weighted by their
// alpha, so a transparent texel adds no colour; unpremultiplied out.
[[gnu::always_inline]] inline void Filter(const uint8_t* a,
                                          const uint8_t* b,
                                          const uint8_t* c,
                                          const uint8_t* d,
                                          uint32_t fx,
                                          uint32_t fy,
                                          uint32_t out[4]) {
  uint32_t pa, pb, pc, pd;
  std::memcpy(&pa, a, 4);
  std::memcpy(&pb, b, 4);
  std::memcpy(&pc, c, 4);
  std::memcpy(&pd, d, 4);
  if (pa == pb && pa == pc && pa == pd) {
    // One texel (the inside of a panel): exact, and quick.
    out[0] = a[0];
    out[1] = a[1];
    out[2] = a[2];
    out[3] = a[3];
    return;
  }
  const uint64_t wa = (256u - fx) * (256u - fy), wb = fx * (256u - fy), wc = (256u - fx) * fy,
                 wd = fx * fy;  // they add up to 65536
  if (a[3] == b[3] && a[3] == c[3] && a[3] == d[3]) {
    // One alpha: the weighted alphas divide out.
    for (int k = 0; k < 3; ++k)
      out[k] =
          static_cast<uint32_t>((wa * a[k] + wb * b[k] + wc * c[k] + wd * d[k] + 32768u) >> 16);
    out[3] = a[3];
    return;
  }
  const uint64_t alpha = wa * a[3] + wb * b[3] + wc * c[3] + wd * d[3];
  if (alpha == 0) {
    out[0] = out[1] = out[2] = out[3] = 0;
    return;
  }
  for (int k = 0; k < 3; ++k)
    out[k] = static_cast<uint32_t>(
        (wa * a[3] * a[k] + wb * b[3] * b[k] + wc * c[3] * c[k] + wd * d[3] * d[k] + alpha / 2) /
        alpha);
  out[3] = static_cast<uint32_t>((alpha + 32768u) >> 16);
}

// Source-over of one unpremultiplied pixel onto `to`.
[[gnu::always_inline]] inline void Over(uint8_t* to,
                                        uint32_t r,
                                        uint32_t g,
                                        uint32_t b,
                                        uint32_t a) {
  if (a == 0)
    return;
  if (a == 255) {
    to[0] = static_cast<uint8_t>(r);
    to[1] = static_cast<uint8_t>(g);
    to[2] = static_cast<uint8_t>(b);
    to[3] = 255;
    return;
  }
  const uint32_t ia = 255 - a;
  to[0] = static_cast<uint8_t>((r * a + to[0] * ia + 127) / 255);
  to[1] = static_cast<uint8_t>((g * a + to[1] * ia + 127) / 255);
  to[2] = static_cast<uint8_t>((b * a + to[2] * ia + 127) / 255);
  to[3] = static_cast<uint8_t>(a + (to[3] * ia + 127) / 255);
}

// A filtered colour under the quad's tint.
[[gnu::always_inline]] inline void Tint(uint32_t s[4],
                                        uint32_t cr,
                                        uint32_t cg,
                                        uint32_t cb,
                                        uint32_t ca) {
  s[0] = (s[0] * cr + 127) / 255;
  s[1] = (s[1] * cg + 127) / 255;
  s[2] = (s[2] * cb + 127) / 255;
  s[3] = (s[3] * ca + 127) / 255;
}

#if defined(GAME_RENDER_AVX2)
bool HasAvx2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}

// OverRun's step of four pixels (`add`: the colour's sums of two pixels,
// `inverse`: 255 - alpha in every lane) eight pixels at a time, as long as
// eight are left; gives the pixels it blended. Unpacking and packing work
// within each half, so the pixels keep their order.
[[gnu::target("avx2")]] size_t OverRunEight(uint8_t* to, size_t n, __m128i add, __m128i inverse) {
  const __m256i add8 = _mm256_broadcastsi128_si256(add);
  const __m256i inverse8 = _mm256_broadcastsi128_si256(inverse);
  const __m256i by255 = _mm256_set1_epi16(static_cast<int16_t>(0x8081));
  const __m256i zero = _mm256_setzero_si256();
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    auto* p = reinterpret_cast<__m256i*>(to + i * 4u);
    const __m256i pixels = _mm256_loadu_si256(p);
    // No lambda: it would not be built for AVX2.
    __m256i lo = _mm256_unpacklo_epi8(pixels, zero), hi = _mm256_unpackhi_epi8(pixels, zero);
    lo = _mm256_add_epi16(_mm256_mullo_epi16(lo, inverse8), add8);
    hi = _mm256_add_epi16(_mm256_mullo_epi16(hi, inverse8), add8);
    lo = _mm256_srli_epi16(_mm256_mulhi_epu16(lo, by255), 7);
    hi = _mm256_srli_epi16(_mm256_mulhi_epu16(hi, by255), 7);
    _mm256_storeu_si256(p, _mm256_packus_epi16(lo, hi));
  }
  return i;
}
#endif

// Source-over of one unpremultiplied colour onto `n` pixels from `to`: the
// bytes Over gives each of them.
void OverRun(uint8_t* to, size_t n, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  if (a == 0)
    return;
  if (a == 255) {
    const uint8_t p[4] = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                          255};
    int32_t pixel;
    std::memcpy(&pixel, p, 4);
    const Int4 four = {pixel, pixel, pixel, pixel};
    size_t i = 0;
    for (; i + 4 <= n; i += 4)
      std::memcpy(to + i * 4u, &four, sizeof four);
    for (; i < n; ++i)
      std::memcpy(to + i * 4u, p, 4);
    return;
  }
  const uint32_t ia = 255 - a;
  // Over's sums with the colour's part made once: (c * a + 127 + to * ia) / 255
  // for the colour, a + (to * ia + 127) / 255 for the alpha.
  const uint32_t pr = r * a + 127, pg = g * a + 127, pb = b * a + 127;
  size_t i = 0;
#if defined(__SSE2__)
  // Two pixels a lane group in 16-bit lanes. The alpha's a + (x + 127) / 255
  // is (x + 127 + 255 * a) / 255; every sum is at most 65152, and
  // (x * 0x8081) >> 23 is x / 255 for every x up to 65535 (the high half of
  // the product, shifted by 7).
  const auto pa = static_cast<int16_t>(127 + 255 * a);
  const __m128i add = _mm_setr_epi16(static_cast<int16_t>(pr), static_cast<int16_t>(pg),
                                     static_cast<int16_t>(pb), pa, static_cast<int16_t>(pr),
                                     static_cast<int16_t>(pg), static_cast<int16_t>(pb), pa);
  const __m128i inverse = _mm_set1_epi16(static_cast<int16_t>(ia));
  const __m128i by255 = _mm_set1_epi16(static_cast<int16_t>(0x8081));
  const __m128i zero = _mm_setzero_si128();
  const auto blend = [&](__m128i x) {
    x = _mm_add_epi16(_mm_mullo_epi16(x, inverse), add);
    return _mm_srli_epi16(_mm_mulhi_epu16(x, by255), 7);
  };
  const auto four = [&](uint8_t* p) {
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i lo = blend(_mm_unpacklo_epi8(pixels, zero));
    const __m128i hi = blend(_mm_unpackhi_epi8(pixels, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(lo, hi));
  };
#if defined(GAME_RENDER_AVX2)
  if (n >= 8 && HasAvx2())
    i = OverRunEight(to, n, add, inverse);
#endif
  for (; i + 4 <= n; i += 4)
    four(to + i * 4u);
#endif
  for (; i < n; ++i) {
    uint8_t* d = to + i * 4u;
    d[0] = static_cast<uint8_t>((pr + d[0] * ia) / 255);
    d[1] = static_cast<uint8_t>((pg + d[1] * ia) / 255);
    d[2] = static_cast<uint8_t>((pb + d[2] * ia) / 255);
    d[3] = static_cast<uint8_t>(a + (d[3] * ia + 127) / 255);
  }
}

// Source-over of a row of colours onto `n` pixels from `to`, each pixel's
// sums made once: sums[4 * i + k] is Over's colour part (c * a + 127) and,
// for the alpha, 127 + 255 * a (a + (x + 127) / 255 is (x + 127 + 255 * a) /
// 255), and inverses[4 * i + k] is 255 - a. An alpha of 0 (sums 127,
// inverses 255) leaves the pixel as it is and 255 (inverses 0) writes the
// colour, as Over does.
void OverColumns(uint8_t* to, size_t n, const uint16_t* sums, const uint16_t* inverses) {
  size_t i = 0;
#if defined(__SSE2__)
  // As OverRun's step, with each pixel's own sums.
  const __m128i by255 = _mm_set1_epi16(static_cast<int16_t>(0x8081));
  const __m128i zero = _mm_setzero_si128();
  for (; i + 4 <= n; i += 4) {
    auto* p = reinterpret_cast<__m128i*>(to + i * 4u);
    const auto* add = reinterpret_cast<const __m128i*>(sums + i * 4u);
    const auto* inverse = reinterpret_cast<const __m128i*>(inverses + i * 4u);
    const __m128i pixels = _mm_loadu_si128(p);
    __m128i lo = _mm_unpacklo_epi8(pixels, zero), hi = _mm_unpackhi_epi8(pixels, zero);
    lo = _mm_add_epi16(_mm_mullo_epi16(lo, _mm_loadu_si128(inverse)), _mm_loadu_si128(add));
    hi = _mm_add_epi16(_mm_mullo_epi16(hi, _mm_loadu_si128(inverse + 1)), _mm_loadu_si128(add + 1));
    lo = _mm_srli_epi16(_mm_mulhi_epu16(lo, by255), 7);
    hi = _mm_srli_epi16(_mm_mulhi_epu16(hi, by255), 7);
    _mm_storeu_si128(p, _mm_packus_epi16(lo, hi));
  }
#endif
  for (size_t k = i * 4u; k < n * 4u; ++k)
    to[k] = static_cast<uint8_t>((uint32_t{sums[k]} + uint32_t{to[k]} * inverses[k]) / 255u);
}

}  // namespace

uint64_t SoftwareRenderer::NextStamp() {
  // One count for every renderer: a stamp names one state of one block.
  static std::atomic<uint64_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed) + 1;
}

bool SoftwareRenderer::PictureQuad::operator==(const PictureQuad& o) const {
  static_assert(sizeof(PictureQuad) == 80);  // no padding
  return std::memcmp(this, &o, sizeof o) == 0;
}

void SoftwareRenderer::BeginFrame(int width, int height, glm::vec4 clearColor) {
  width = std::max(1, width);
  height = std::max(1, height);
  const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
  target_.width = width;
  target_.height = height;
  target_.rgba.resize(size);
  pending_.clear();
  const uint8_t colour[4] = {
      static_cast<uint8_t>(ToByte(clearColor.r)), static_cast<uint8_t>(ToByte(clearColor.g)),
      static_cast<uint8_t>(ToByte(clearColor.b)), static_cast<uint8_t>(ToByte(clearColor.a))};
  // The row of the clear colour is made again for a new colour (and width).
  if (std::memcmp(colour, clearColor_, 4) != 0)
    clearRow_.clear();
  std::memcpy(clearColor_, colour, 4);
  clearPending_ = true;
  const size_t blocks = static_cast<size_t>((height + kStripRows - 1) / kStripRows) *
                        static_cast<size_t>((width + kBlockCols - 1) / kBlockCols);
  drawnBlocks_.assign(blocks, 0);
  if (stamps_.size() != blocks || stampsWidth_ != width || stampsHeight_ != height) {
    stamps_.resize(blocks);
    for (uint64_t& stamp : stamps_)
      stamp = NextStamp();
    stampsWidth_ = width;
    stampsHeight_ = height;
  }
  lastPictures_.swap(pictures_);
  pictures_.clear();
  ++frame_;
}

void SoftwareRenderer::ClearWholeImage() {
  // The queued work and owed clears reach the image first, so what is kept
  // of it stays true.
  Settle();
  if (target_.rgba.empty())
    return;
  ClearRows(0, target_.height - 1);
  for (KeptBlock& k : kept_) {
    k.inTarget = false;
    k.clearInTarget = true;
  }
  std::fill(drawnBlocks_.begin(), drawnBlocks_.end(), uint8_t{0});
}

void SoftwareRenderer::Writing(size_t b) const {
  PayClear(b);
  if (b < stamps_.size())
    stamps_[b] = NextStamp();
  if (b < kept_.size())
    kept_[b].pictureShown = false;
}

void SoftwareRenderer::PayClear(size_t b) const {
  if (b >= kept_.size() || !kept_[b].clearOwed)
    return;
  const size_t columns = static_cast<size_t>((target_.width + kBlockCols - 1) / kBlockCols);
  const int s0 = static_cast<int>(b / columns) * kStripRows;
  const int c0 = static_cast<int>(b % columns) * kBlockCols;
  ClearBlock(s0, std::min(target_.height, s0 + kStripRows) - 1, c0,
             std::min(target_.width, c0 + kBlockCols) - 1);
  kept_[b].clearInTarget = true;
}

bool SoftwareRenderer::PictureFromLastFrame(size_t b) const {
  const KeptBlock& k = kept_[b];
  return k.pictureShown && k.pictureFrame + 1 == frame_ && k.picture < lastPictures_.size();
}

void SoftwareRenderer::Settle() const {
  Finish();
  if (!owed_)
    return;
  owed_ = false;
  const size_t columns = static_cast<size_t>((target_.width + kBlockCols - 1) / kBlockCols);
  for (size_t b = 0; b < kept_.size(); b += columns) {
    const int s0 = static_cast<int>(b / columns) * kStripRows;
    const int s1 = std::min(target_.height, s0 + kStripRows) - 1;
    for (size_t c = 0; c < columns && b + c < kept_.size();) {
      if (!kept_[b + c].clearOwed) {
        ++c;
        continue;
      }
      size_t e = c;
      while (e + 1 < columns && b + e + 1 < kept_.size() && kept_[b + e + 1].clearOwed)
        ++e;
      ClearBlock(s0, s1, static_cast<int>(c) * kBlockCols,
                 std::min(target_.width, static_cast<int>(e + 1) * kBlockCols) - 1);
      for (size_t k = c; k <= e; ++k)
        kept_[b + k].clearInTarget = true;
      c = e + 1;
    }
  }
}

void SoftwareRenderer::MarkDrawn(int x0, int y0, int x1, int y1) const {
  const size_t columns = static_cast<size_t>((target_.width + kBlockCols - 1) / kBlockCols);
  for (int s = y0 / kStripRows; x0 <= x1 && y0 <= y1 && s <= y1 / kStripRows; ++s)
    for (int c = x0 / kBlockCols; c <= x1 / kBlockCols; ++c) {
      const size_t b = static_cast<size_t>(s) * columns + static_cast<size_t>(c);
      if (b < drawnBlocks_.size())
        drawnBlocks_[b] = 1;
    }
}

SoftwareRenderer::BlankTiles SoftwareRenderer::BlankTilesOfTarget() const {
  Settle();
  // Only a transparent clear leaves tiles a drawer may pass over.
  if (clearColor_[3] != 0 || drawnBlocks_.empty())
    return {};
  blankBlocks_.resize(drawnBlocks_.size());
  for (size_t b = 0; b < drawnBlocks_.size(); ++b)
    blankBlocks_[b] = drawnBlocks_[b] == 0 ? 1 : 0;
  const bool stamped = stamps_.size() == blankBlocks_.size();
  return {kBlockCols,
          kStripRows,
          (target_.width + kBlockCols - 1) / kBlockCols,
          &blankBlocks_,
          stamped ? &stamps_ : nullptr,
          stamped ? &target_ : nullptr};
}

void SoftwareRenderer::ClearRows(int y0, int y1) const {
  ClearBlock(y0, y1, 0, target_.width - 1);
}

void SoftwareRenderer::ClearBlock(int y0, int y1, int x0, int x1) const {
  // Image rows run top first: screen rows y0..y1 are filled row by row from
  // one row of the colour.
  const size_t stride = static_cast<size_t>(target_.width) * 4u;
  MakeClearRow(clearRow_, stride, clearColor_);
  // Its blocks hold the clear colour now: new stamps, nothing owed, no picture.
  const size_t columns = static_cast<size_t>((target_.width + kBlockCols - 1) / kBlockCols);
  for (int s = y0 / kStripRows; s <= y1 / kStripRows; ++s)
    for (int c = x0 / kBlockCols; c <= x1 / kBlockCols; ++c) {
      const size_t b = static_cast<size_t>(s) * columns + static_cast<size_t>(c);
      if (b < stamps_.size())
        stamps_[b] = NextStamp();
      if (b < kept_.size())
        kept_[b].pictureShown = kept_[b].clearOwed = false;
    }
  const auto n = static_cast<size_t>(x1 - x0 + 1);
  uint8_t* p = &target_.rgba[static_cast<size_t>(target_.height - 1 - y1) * stride +
                             static_cast<size_t>(x0) * 4u];
  if (n == static_cast<size_t>(target_.width)) {
    // Whole rows: one block of memory.
    for (int y = y0; y <= y1; ++y, p += stride)
      std::memcpy(p, clearRow_.data(), stride);
    return;
  }
  // Part rows: four pixels a store, short of a call a row.
  int32_t colour;
  std::memcpy(&colour, clearColor_, 4);
  const Int4 colour4 = {colour, colour, colour, colour};
  for (int y = y0; y <= y1; ++y, p += stride) {
    size_t i = 0;
    for (; i + 4 <= n; i += 4)
      std::memcpy(p + i * 4u, &colour4, sizeof colour4);
    for (; i < n; ++i)
      std::memcpy(p + i * 4u, &colour, 4);
  }
}

void SoftwareRenderer::Finish() const {
  FlushWorld();
  if (!clearPending_)
    return;
  clearPending_ = false;
  const size_t columns = static_cast<size_t>((target_.width + kBlockCols - 1) / kBlockCols);
  const size_t blocks =
      static_cast<size_t>((target_.height + kStripRows - 1) / kStripRows) * columns;
  if (!KeptFitsTarget(blocks)) {
    ClearRows(0, target_.height - 1);
    ResetKept(blocks);
  } else {
    // Blocks nothing drew on since they were cleared still hold the clear
    // colour, and blocks showing last frame's picture owe their clear: a
    // strip's other blocks are cleared in runs.
    const auto left = [this](size_t k) {
      return kept_[k].clearInTarget || PictureFromLastFrame(k);
    };
    for (size_t b = 0; b < blocks; b += columns) {
      const int s0 = static_cast<int>(b / columns) * kStripRows;
      const int s1 = std::min(target_.height, s0 + kStripRows) - 1;
      for (size_t c = 0; c < columns;) {
        if (left(b + c)) {
          ++c;
          continue;
        }
        size_t e = c;
        while (e + 1 < columns && !left(b + e + 1))
          ++e;
        ClearBlock(s0, s1, static_cast<int>(c) * kBlockCols,
                   std::min(target_.width, static_cast<int>(e + 1) * kBlockCols) - 1);
        c = e + 1;
      }
    }
  }
  for (size_t b = 0; b < kept_.size(); ++b) {
    KeptBlock& k = kept_[b];
    k.inTarget = false;
    k.clearOwed = PictureFromLastFrame(b);
    k.clearInTarget = !k.clearOwed;
    owed_ = owed_ || k.clearOwed;
  }
}

bool SoftwareRenderer::KeptFitsTarget(size_t blocks) const {
  return keptWidth_ == target_.width && keptHeight_ == target_.height &&
         std::memcmp(keptClear_, clearColor_, 4) == 0 && kept_.size() == blocks;
}

void SoftwareRenderer::ResetKept(size_t blocks) const {
  kept_.resize(blocks);
  for (KeptBlock& k : kept_) {
    k.triangles.clear();
    k.valid = k.inTarget = k.clearInTarget = k.pictureShown = k.clearOwed = false;
  }
  keptWidth_ = target_.width;
  keptHeight_ = target_.height;
  std::memcpy(keptClear_, clearColor_, 4);
}

void SoftwareRenderer::Touch(int x0, int y0, int x1, int y1) const {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, target_.width - 1);
  y1 = std::min(y1, target_.height - 1);
  MarkDrawn(x0, y0, x1, y1);
  const size_t columns = static_cast<size_t>((target_.width + kBlockCols - 1) / kBlockCols);
  for (int s = y0 / kStripRows; x0 <= x1 && s <= y1 / kStripRows; ++s) {
    for (int c = x0 / kBlockCols; c <= x1 / kBlockCols; ++c) {
      const size_t b = static_cast<size_t>(s) * columns + static_cast<size_t>(c);
      Writing(b);
      if (b < kept_.size())
        kept_[b].inTarget = kept_[b].clearInTarget = false;
    }
  }
}

glm::u8vec4 SoftwareRenderer::PixelAt(int x, int y) const {
  Settle();
  if (x < 0 || y < 0 || x >= target_.width || y >= target_.height)
    return glm::u8vec4(0);
  const size_t i =
      (static_cast<size_t>(target_.height - 1 - y) * static_cast<size_t>(target_.width) +
       static_cast<size_t>(x)) *
      4u;
  return {target_.rgba[i], target_.rgba[i + 1], target_.rgba[i + 2], target_.rgba[i + 3]};
}

void SoftwareRenderer::Blend(int x, int y, uint32_t r, uint32_t g, uint32_t b, uint32_t a) const {
  if (a == 0)
    return;
  uint8_t* d =
      &target_
           .rgba[(static_cast<size_t>(target_.height - 1 - y) * static_cast<size_t>(target_.width) +
                  static_cast<size_t>(x)) *
                 4u];
  if (a == 255) {
    d[0] = static_cast<uint8_t>(r);
    d[1] = static_cast<uint8_t>(g);
    d[2] = static_cast<uint8_t>(b);
    d[3] = 255;
    return;
  }
  const uint32_t ia = 255 - a;
  d[0] = static_cast<uint8_t>((r * a + d[0] * ia + 127) / 255);
  d[1] = static_cast<uint8_t>((g * a + d[1] * ia + 127) / 255);
  d[2] = static_cast<uint8_t>((b * a + d[2] * ia + 127) / 255);
  d[3] = static_cast<uint8_t>(a + (d[3] * ia + 127) / 255);
}

void SoftwareRenderer::DrawQuad(const Quad& q) {
  DrawQuad(q, BlankTiles{});
}

void SoftwareRenderer::DrawQuad(const Quad& q, const BlankTiles& blank) {
  Finish();
  ClipRect area{q.x0, q.y0, q.x1, q.y1};
  area = area.Intersect(q.clip).Intersect(
      {0.0f, 0.0f, static_cast<float>(target_.width), static_cast<float>(target_.height)});
  if (area.Empty() || q.x1 <= q.x0 || q.y1 <= q.y0)
    return;
  // Pixels whose centres lie inside.
  const int px0 = static_cast<int>(std::ceil(area.x0 - 0.5f));
  const int px1 = static_cast<int>(std::ceil(area.x1 - 0.5f));
  const int py0 = static_cast<int>(std::ceil(area.y0 - 0.5f));
  const int py1 = static_cast<int>(std::ceil(area.y1 - 0.5f));
  const uint32_t cr = ToByte(q.color.r), cg = ToByte(q.color.g), cb = ToByte(q.color.b);
  const uint32_t ca = ToByte(q.color.a);
  if (ca == 0)
    return;
  const Texture* t = q.texture != nullptr && !q.texture->Empty() ? q.texture : nullptr;
  // A picture with blank tiles marks only the rows and columns it draws on.
  if (t == nullptr || q.covers != nullptr || q.bilinear)
    Touch(px0, py0, px1 - 1, py1 - 1);
  const float iw = 1.0f / (q.x1 - q.x0), ih = 1.0f / (q.y1 - q.y0);
  if (t == nullptr && q.covers == nullptr) {
    // A plain colour: whole rows at once.
    const size_t w = static_cast<size_t>(target_.width);
    for (int y = py0; y < py1; ++y)
      OverRun(
          &target_
               .rgba[(static_cast<size_t>(target_.height - 1 - y) * w + static_cast<size_t>(px0)) *
                     4u],
          static_cast<size_t>(px1 - px0), cr, cg, cb, ca);
    return;
  }
  if (t != nullptr && q.covers == nullptr) {
    const QuadRows rows{q, *t, px0, px1, py0, py1, cr, cg, cb, ca};
    if (q.bilinear)
      DrawFilteredRows(rows);
    else
      DrawTexturedRows(rows, blank);
    return;
  }
  for (int y = py0; y < py1; ++y) {
    const float ly = (static_cast<float>(y) + 0.5f - q.y0) * ih;
    int ty = 0;
    Tap row{0, 0, 0};
    if (t != nullptr && q.bilinear)
      row = TapOf((q.uv.y + (q.uv.w - q.uv.y) * ly) * static_cast<float>(t->height), t->height);
    if (t != nullptr) {
      const float v = q.uv.y + (q.uv.w - q.uv.y) * ly;
      ty = std::clamp(
          t->height - 1 - static_cast<int>(std::floor(v * static_cast<float>(t->height))), 0,
          t->height - 1);
    }
    for (int x = px0; x < px1; ++x) {
      const float lx = (static_cast<float>(x) + 0.5f - q.x0) * iw;
      if (q.covers != nullptr && !q.covers(q.coverContext, {lx, ly}))
        continue;
      if (t == nullptr) {
        Blend(x, y, cr, cg, cb, ca);
        continue;
      }
      if (q.bilinear) {
        const Tap col =
            TapOf((q.uv.x + (q.uv.z - q.uv.x) * lx) * static_cast<float>(t->width), t->width);
        const auto texel = [t](int32_t column, int32_t fromBottom) {
          return &t->rgba[(static_cast<size_t>(t->height - 1 - fromBottom) *
                               static_cast<size_t>(t->width) +
                           static_cast<size_t>(column)) *
                          4u];
        };
        uint32_t s[4];
        Filter(texel(col.first, row.first), texel(col.second, row.first),
               texel(col.first, row.second), texel(col.second, row.second), col.weight, row.weight,
               s);
        Blend(x, y, (s[0] * cr + 127) / 255, (s[1] * cg + 127) / 255, (s[2] * cb + 127) / 255,
              (s[3] * ca + 127) / 255);
        continue;
      }
      const float u = q.uv.x + (q.uv.z - q.uv.x) * lx;
      const int tx = std::clamp(static_cast<int>(std::floor(u * static_cast<float>(t->width))), 0,
                                t->width - 1);
      const uint8_t* s = &t->rgba[(static_cast<size_t>(ty) * static_cast<size_t>(t->width) +
                                   static_cast<size_t>(tx)) *
                                  4u];
      Blend(x, y, (s[0] * cr + 127) / 255, (s[1] * cg + 127) / 255, (s[2] * cb + 127) / 255,
            (s[3] * ca + 127) / 255);
    }
  }
}

template <class Column, class Row>
void SoftwareRenderer::QuadCoordinates(const QuadRows& r, Column column, Row row) {
  const Quad& q = r.q;
  const float iw = 1.0f / (q.x1 - q.x0), ih = 1.0f / (q.y1 - q.y0);
  for (int x = r.px0; x < r.px1; ++x) {
    const float lx = (static_cast<float>(x) + 0.5f - q.x0) * iw;
    column(static_cast<size_t>(x - r.px0), q.uv.x + (q.uv.z - q.uv.x) * lx);
  }
  for (int y = r.py0; y < r.py1; ++y) {
    const float ly = (static_cast<float>(y) + 0.5f - q.y0) * ih;
    row(static_cast<size_t>(y - r.py0), q.uv.y + (q.uv.w - q.uv.y) * ly);
  }
}

bool SoftwareRenderer::TableKey::operator==(const TableKey& o) const {
  static_assert(sizeof(TableKey) == 112);  // no padding
  return std::memcmp(this, &o, sizeof o) == 0;
}

void SoftwareRenderer::MakeTables(const QuadRows& r, const TableKey& key) const {
  const Texture& t = r.t;
  const int px0 = r.px0, px1 = r.px1, py0 = r.py0, py1 = r.py1;
  const auto n = static_cast<size_t>(px1 - px0), m = static_cast<size_t>(py1 - py0);
  const bool tiles = key.tileWidth > 0;
  // Each column's and row's texel (and tile), worked out with the same sums
  // a pixel at a time would make, so the picture is the same.
  columnTexel_.resize(n);
  columnTile_.resize(n);
  rowTexel_.resize(m);
  rowTile_.resize(m);
  QuadCoordinates(
      r,
      [&](size_t i, float u) {
        columnTexel_[i] = std::clamp(static_cast<int>(std::floor(u * static_cast<float>(t.width))),
                                     0, t.width - 1);
        columnTile_[i] = tiles ? columnTexel_[i] / key.tileWidth : 0;
      },
      [&](size_t j, float v) {
        rowTexel_[j] = std::clamp(
            t.height - 1 - static_cast<int>(std::floor(v * static_cast<float>(t.height))), 0,
            t.height - 1);
        // Tile rows run from the bottom image row.
        rowTile_[j] = tiles ? (t.height - 1 - rowTexel_[j]) / key.tileHeight : 0;
      });
  // Columns that read consecutive texels let a row test four at once.
  consecutive_ = true;
  for (size_t i = 1; i < n && consecutive_; ++i)
    consecutive_ = columnTexel_[i] == columnTexel_[i - 1] + 1;
  // Runs of columns in one tile (and for a stamped picture one block), so a
  // row passes over a blank tile's columns at once.
  const int bc0 = px0 / kBlockCols;
  columnRuns_.clear();
  for (size_t i = 0; i < n; ++i) {
    const int32_t block = key.stamped != 0 ? (px0 + static_cast<int>(i)) / kBlockCols - bc0 : 0;
    if (columnRuns_.empty() || columnRuns_.back().tile != columnTile_[i] ||
        columnRuns_.back().block != block)
      columnRuns_.push_back(
          {static_cast<uint32_t>(i), static_cast<uint32_t>(i + 1), columnTile_[i], block});
    else
      columnRuns_.back().end = static_cast<uint32_t>(i + 1);
  }
  // Per block column under the quad its first and last tile column, and
  // per strip its first and last tile row.
  blockTiles_.clear();
  for (size_t i = 0; i < n; ++i) {
    if (i == 0 || (px0 + static_cast<int>(i)) % kBlockCols == 0)
      blockTiles_.insert(blockTiles_.end(), {columnTile_[i], columnTile_[i]});
    blockTiles_[blockTiles_.size() - 2] =
        std::min(blockTiles_[blockTiles_.size() - 2], columnTile_[i]);
    blockTiles_.back() = std::max(blockTiles_.back(), columnTile_[i]);
  }
  stripTiles_.clear();
  for (size_t j = 0; j < m; ++j) {
    if (j == 0 || (py0 + static_cast<int>(j)) % kStripRows == 0)
      stripTiles_.insert(stripTiles_.end(), {rowTile_[j], rowTile_[j]});
    stripTiles_[stripTiles_.size() - 2] =
        std::min(stripTiles_[stripTiles_.size() - 2], rowTile_[j]);
    stripTiles_.back() = std::max(stripTiles_.back(), rowTile_[j]);
  }
}

void SoftwareRenderer::DrawTexturedRows(const QuadRows& r, const BlankTiles& blankTiles) const {
  const Texture& t = r.t;
  const int px0 = r.px0, px1 = r.px1, py0 = r.py0, py1 = r.py1;
  if (px1 <= px0 || py1 <= py0)
    return;
  const auto m = static_cast<size_t>(py1 - py0);
  // Flags that do not fit the texture's size are not this texture's.
  const bool tiles =
      blankTiles.flags != nullptr && blankTiles.tileWidth > 0 && blankTiles.tileHeight > 0 &&
      blankTiles.columns == (t.width + blankTiles.tileWidth - 1) / blankTiles.tileWidth &&
      blankTiles.flags->size() ==
          static_cast<size_t>(blankTiles.columns) *
              static_cast<size_t>((t.height + blankTiles.tileHeight - 1) / blankTiles.tileHeight);
  // Stamps of this very texture (not the image itself) on an image whose blocks are kept.
  const bool stamped = tiles && blankTiles.stamps != nullptr && blankTiles.picture == &t &&
                       blankTiles.stamps->size() == blankTiles.flags->size() && &t != &target_ &&
                       KeptFitsTarget(drawnBlocks_.size());
  // The fields that decide the quad's pixels, bit for bit.
  const Quad& q = r.q;
  TableKey key;
  key.quad.texture = &t;
  key.quad.textureWidth = t.width;
  key.quad.textureHeight = t.height;
  const float fields[16] = {q.x0,      q.y0,      q.x1,      q.y1,     q.color.r, q.color.g,
                            q.color.b, q.color.a, q.uv.x,    q.uv.y,   q.uv.z,    q.uv.w,
                            q.clip.x0, q.clip.y0, q.clip.x1, q.clip.y1};
  std::memcpy(key.quad.fields, fields, sizeof fields);
  key.px0 = px0;
  key.px1 = px1;
  key.py0 = py0;
  key.py1 = py1;
  key.tileWidth = tiles ? blankTiles.tileWidth : 0;
  key.tileHeight = tiles ? blankTiles.tileHeight : 0;
  key.stamped = stamped ? 1 : 0;
  // The tables are made again only for another quad: a picture shown the
  // same way frame after frame makes them once.
  if (!(key == tables_)) {
    tables_ = key;
    MakeTables(r, key);
  }
  const bool consecutive = consecutive_;
  const bool plain = r.cr == 255 && r.cg == 255 && r.cb == 255 && r.ca == 255;
  // An untinted picture read texel for texel (a camera's window shown 1:1)
  // is copied a run of opaque texels at a time and passed over a run of
  // transparent ones at a time; only the texels in between are blended.
  const bool copyRows = plain && consecutive && t.rgba.data() != target_.rgba.data();
  const int bc0 = px0 / kBlockCols, bs0 = py0 / kStripRows;
  const auto blockCols = static_cast<size_t>((px1 - 1) / kBlockCols - bc0 + 1);
  const auto strips = static_cast<size_t>((py1 - 1) / kStripRows - bs0 + 1);
  if (!tiles) {
    Touch(px0, py0, px1 - 1, py1 - 1);
  } else {
    // Per block of the image under the quad: whether a tile it reads is not
    // blank (it is drawn on: 1), and for a stamped picture whether it
    // already shows what it would draw (passed over: 2).
    uint32_t index = 0;
    if (stamped) {
      index = static_cast<uint32_t>(pictures_.size());
      pictures_.push_back(key.quad);
    }
    // Last frame's picture `i` is this one (the last answer kept).
    uint32_t askedIndex = 0;
    bool askedSame = false, asked = false;
    const auto sameAsLast = [&](uint32_t i) {
      if (!asked || askedIndex != i) {
        asked = true;
        askedIndex = i;
        askedSame = lastPictures_[i] == key.quad;
      }
      return askedSame;
    };
    pictureBlocks_.assign(blockCols * strips, 0);
    pictureStrips_.assign(strips, 0);
    const size_t imageColumns = static_cast<size_t>((target_.width + kBlockCols - 1) / kBlockCols);
    const auto tileColumns = static_cast<size_t>(blankTiles.columns);
    const std::vector<uint8_t>& flags = *blankTiles.flags;
    for (size_t si = 0; si < strips; ++si) {
      const int s = bs0 + static_cast<int>(si);
      const int y0 = std::max(py0, s * kStripRows), y1 = std::min(py1, (s + 1) * kStripRows) - 1;
      const int32_t rowLow = stripTiles_[2 * si], rowHigh = stripTiles_[2 * si + 1];
      for (size_t ci = 0; ci < blockCols; ++ci) {
        bool drawn = false;
        uint64_t stamp = 0;
        for (int32_t tr = rowLow; tr <= rowHigh; ++tr)
          for (int32_t tc = blockTiles_[2 * ci]; tc <= blockTiles_[2 * ci + 1]; ++tc) {
            const size_t tile = static_cast<size_t>(tr) * tileColumns + static_cast<size_t>(tc);
            drawn = drawn || flags[tile] == 0;
            if (stamped)
              stamp = std::max(stamp, (*blankTiles.stamps)[tile]);
          }
        if (!drawn)
          continue;
        const int c = bc0 + static_cast<int>(ci);
        const size_t b = static_cast<size_t>(s) * imageColumns + static_cast<size_t>(c);
        const int x0 = std::max(px0, c * kBlockCols), x1 = std::min(px1, (c + 1) * kBlockCols) - 1;
        if (stamped) {
          KeptBlock& k = kept_[b];
          if (k.clearOwed && PictureFromLastFrame(b) && sameAsLast(k.picture) &&
              k.pictureStamp == stamp) {
            // Nothing drew here since last frame's picture, and the picture is the same.
            pictureBlocks_[si * blockCols + ci] = 2;
            k.clearOwed = false;
            k.picture = index;
            k.pictureFrame = frame_;
            MarkDrawn(x0, y0, x1, y1);
            continue;
          }
          // A block that owes its clear and lies wholly under a picture
          // copied row by row is drawn on its clear colour without clearing
          // it first: every pixel of it is written (3).
          const bool whole = copyRows && k.clearOwed && x0 == c * kBlockCols &&
                             y0 == s * kStripRows &&
                             x1 == std::min(target_.width, (c + 1) * kBlockCols) - 1 &&
                             y1 == std::min(target_.height, (s + 1) * kStripRows) - 1;
          if (whole)
            k.clearOwed = false;
          else
            PayClear(b);
          const bool onClear = whole || k.clearInTarget;
          Touch(x0, y0, x1, y1);
          if (onClear) {
            k.pictureShown = true;
            k.picture = index;
            k.pictureFrame = frame_;
            k.pictureStamp = stamp;
          }
          if (whole) {
            MakeClearRow(clearRow_, static_cast<size_t>(target_.width) * 4u, clearColor_);
            pictureBlocks_[si * blockCols + ci] = 3;
            pictureStrips_[si] = 1;
            continue;
          }
        } else {
          Touch(x0, y0, x1, y1);
        }
        pictureBlocks_[si * blockCols + ci] = 1;
        pictureStrips_[si] = 1;
      }
    }
  }
  const size_t stride = static_cast<size_t>(target_.width) * 4u;
  for (size_t j = 0; j < m; ++j) {
    const int y = py0 + static_cast<int>(j);
    const uint8_t* blank = nullptr;
    const uint8_t* blocks = nullptr;
    if (tiles) {
      const auto si = static_cast<size_t>(y / kStripRows - bs0);
      if (pictureStrips_[si] == 0) {
        // Nothing to draw in the strip: on to its last row.
        j = static_cast<size_t>(std::min(py1, (y / kStripRows + 1) * kStripRows) - py0) - 1;
        continue;
      }
      blank = &(*blankTiles.flags)[static_cast<size_t>(rowTile_[j]) *
                                   static_cast<size_t>(blankTiles.columns)];
      if (stamped)
        blocks = &pictureBlocks_[si * blockCols];
    }
    const uint8_t* from =
        &t.rgba[static_cast<size_t>(rowTexel_[j]) * static_cast<size_t>(t.width) * 4u];
    uint8_t* const rowTo = &target_.rgba[static_cast<size_t>(target_.height - 1 - y) * stride +
                                         static_cast<size_t>(px0) * 4u];
    const uint8_t* const fromFirst = from + static_cast<size_t>(columnTexel_[0]) * 4u;
    for (const ColumnRun& run : columnRuns_) {
      const uint8_t state = blocks != nullptr ? blocks[run.block] : 1;
      if (state == 3) {
        uint8_t* to = rowTo + static_cast<size_t>(run.begin) * 4u;
        if (blank[run.tile] != 0)
          std::memcpy(to, clearRow_.data(), static_cast<size_t>(run.end - run.begin) * 4u);
        else
          CopyTexelRunOnClear(fromFirst, rowTo, run.begin, run.end, clearRow_.data());
        continue;
      }
      if (state != 1 || (blank != nullptr && blank[run.tile] != 0))
        continue;
      if (copyRows) {
        CopyTexelRun(fromFirst, rowTo, run.begin, run.end);
        continue;
      }
      uint8_t* to = rowTo + static_cast<size_t>(run.begin) * 4u;
      for (size_t i = run.begin; i < run.end; ++i, to += 4) {
        // A transparent texel stays transparent under any tint and draws
        // nothing: four of them in a row are passed over together.
        if (consecutive && i + 4 <= run.end) {
          const uint8_t* four = fromFirst + i * 4u;
          if ((four[3] | four[7] | four[11] | four[15]) == 0) {
            to += 12;
            i += 3;
            continue;
          }
        }
        const uint8_t* s = from + static_cast<size_t>(columnTexel_[i]) * 4u;
        uint32_t red = s[0], green = s[1], blue = s[2], alpha = s[3];
        if (!plain) {
          red = (red * r.cr + 127) / 255;
          green = (green * r.cg + 127) / 255;
          blue = (blue * r.cb + 127) / 255;
          alpha = (alpha * r.ca + 127) / 255;
        }
        Over(to, red, green, blue, alpha);
      }
    }
  }
}

void SoftwareRenderer::DrawFilteredRows(const QuadRows& r) const {
  const Texture& t = r.t;
  if (r.px1 <= r.px0 || r.py1 <= r.py0)
    return;
  // Each column's and row's taps, worked out once for the quad, and the
  // runs of columns that read the same two texels (a stretched sprite's: a
  // run per texel it widens).
  const auto n = static_cast<size_t>(r.px1 - r.px0), m = static_cast<size_t>(r.py1 - r.py0);
  filterColumns_.resize(n);
  filterRows_.resize(m);
  filterRuns_.clear();
  QuadCoordinates(
      r,
      [&](size_t i, float u) {
        const Tap tap = TapOf(u * static_cast<float>(t.width), t.width);
        filterColumns_[i] = {tap.first * 4, tap.second * 4, tap.weight};
        if (filterRuns_.empty() ||
            filterColumns_[filterRuns_.back().begin].first != tap.first * 4 ||
            filterColumns_[filterRuns_.back().begin].second != tap.second * 4)
          filterRuns_.push_back({i, i + 1});
        else
          filterRuns_.back().end = i + 1;
      },
      [&](size_t j, float v) {
        const Tap tap = TapOf(v * static_cast<float>(t.height), t.height);
        filterRows_[j] = {tap.first, tap.second, tap.weight};
      });
  const bool plain = r.cr == 255 && r.cg == 255 && r.cb == 255 && r.ca == 255;
  const size_t stride = static_cast<size_t>(target_.width) * 4u;
  const size_t texelStride = static_cast<size_t>(t.width) * 4u;
  // Texture rows run top first; the taps count from the bottom.
  const auto texelRow = [&](int32_t fromBottom) {
    return &t.rgba[static_cast<size_t>(t.height - 1 - fromBottom) * texelStride];
  };
  const auto rowStart = [&](size_t j) {
    return &target_.rgba[static_cast<size_t>(target_.height - 1 - r.py0 - static_cast<int>(j)) *
                             stride +
                         static_cast<size_t>(r.px0) * 4u];
  };
  // The filtered colour of texels a, b (second column), d (second row) and e
  // (both), under the quad's tint.
  const auto colour = [&](const uint8_t* a, const uint8_t* b, const uint8_t* d, const uint8_t* e,
                          uint32_t fx, uint32_t fy, uint32_t s[4]) {
    Filter(a, b, d, e, fx, fy, s);
    if (!plain)
      Tint(s, r.cr, r.cg, r.cb, r.ca);
  };
  // The texels the quad reads: columns c0..c1, rows r0..r1 (from the bottom).
  int32_t c0 = t.width, c1 = 0, r0 = t.height, r1 = 0;
  for (const FilterTap& c : filterColumns_) {
    c0 = std::min(c0, c.first / 4);
    c1 = std::max(c1, c.second / 4);
  }
  for (const FilterTap& row : filterRows_) {
    r0 = std::min(r0, row.first);
    r1 = std::max(r1, row.second);
  }
  const auto boxColumns = static_cast<size_t>(c1 - c0 + 1),
             boxRows = static_cast<size_t>(r1 - r0 + 1);
  // A sprite drawn larger than its texels (a panel's stretched middle and
  // edges) is looked at for rows or columns of texels that are alike, for at
  // most the cost of reading the texels once.
  const bool look = boxColumns * boxRows <= n * m;
  const size_t boxStart = static_cast<size_t>(c0) * 4u, boxBytes = boxColumns * 4u;
  bool rowsAlike = look;
  for (int32_t k = r0 + 1; rowsAlike && k <= r1; ++k)
    rowsAlike = std::memcmp(texelRow(k) + boxStart, texelRow(r0) + boxStart, boxBytes) == 0;
  if (rowsAlike) {
    // Every texel row the quad reads is the same: a column's colour is the
    // same in every row (the row's weight mixes two equal texels), so the
    // first row's colours are worked out once, in runs of one colour, and
    // blended onto every row.
    const FilterTap& row = filterRows_[0];
    const uint8_t* low = texelRow(row.first);
    colourRuns_.clear();
    const auto add = [&](size_t begin, size_t end, const uint32_t s[4]) {
      if (s[3] == 0)
        return;  // draws nothing
      if (!colourRuns_.empty() && colourRuns_.back().end == begin &&
          std::memcmp(colourRuns_.back().s, s, sizeof colourRuns_.back().s) == 0) {
        colourRuns_.back().end = end;
        return;
      }
      colourRuns_.push_back({begin, end, {s[0], s[1], s[2], s[3]}});
    };
    for (const FilterRun& run : filterRuns_) {
      const FilterTap& c = filterColumns_[run.begin];
      const uint8_t *a = low + c.first, *b = low + c.second;
      uint32_t s[4];
      if (std::memcmp(a, b, 4) == 0) {
        colour(a, a, a, a, 0, 0, s);
        add(run.begin, run.end, s);
        continue;
      }
      for (size_t i = run.begin; i < run.end; ++i) {
        colour(a, b, a, b, filterColumns_[i].weight, row.weight, s);
        add(i, i + 1, s);
      }
    }
    if (colourRuns_.size() * 8u <= n) {
      // Long runs (a panel's middle): each blended as one colour.
      for (size_t j = 0; j < m; ++j) {
        uint8_t* const to = rowStart(j);
        for (const ColourRun& run : colourRuns_)
          OverRun(to + run.begin * 4u, run.end - run.begin, run.s[0], run.s[1], run.s[2], run.s[3]);
      }
      return;
    }
    // Short runs (a soft edge, a colour a pixel): every pixel's sums made once.
    columnSums_.assign(n * 4u, 127);
    columnInverses_.assign(n * 4u, 255);
    for (const ColourRun& run : colourRuns_) {
      const uint32_t a = run.s[3], ia = 255 - a;
      for (size_t i = run.begin; i < run.end; ++i) {
        for (size_t k = 0; k < 3; ++k)
          columnSums_[i * 4u + k] = static_cast<uint16_t>(run.s[k] * a + 127);
        columnSums_[i * 4u + 3] = static_cast<uint16_t>(127 + 255 * a);
        for (size_t k = 0; k < 4; ++k)
          columnInverses_[i * 4u + k] = static_cast<uint16_t>(ia);
      }
    }
    for (size_t j = 0; j < m; ++j)
      OverColumns(rowStart(j), n, columnSums_.data(), columnInverses_.data());
    return;
  }
  // Per texel row the quad reads: its texels are one colour. A quad row
  // between two such rows is one colour (the column's weight mixes equal
  // texels).
  flatRows_.assign(look ? boxRows : 0, 0);
  for (size_t k = 0; k < flatRows_.size(); ++k) {
    const uint8_t* texels = texelRow(r0 + static_cast<int32_t>(k)) + boxStart;
    flatRows_[k] = std::memcmp(texels + 4, texels, boxBytes - 4) == 0 ? 1 : 0;
  }
  for (size_t j = 0; j < m; ++j) {
    const FilterTap& row = filterRows_[j];
    const uint8_t* low = texelRow(row.first);
    const uint8_t* high = texelRow(row.second);
    uint8_t* const to = rowStart(j);
    if (look && flatRows_[static_cast<size_t>(row.first - r0)] != 0 &&
        flatRows_[static_cast<size_t>(row.second - r0)] != 0) {
      uint32_t s[4];
      colour(low + boxStart, low + boxStart, high + boxStart, high + boxStart, 0, row.weight, s);
      OverRun(to, n, s[0], s[1], s[2], s[3]);
      continue;
    }
    for (const FilterRun& run : filterRuns_) {
      const FilterTap& c = filterColumns_[run.begin];
      const uint8_t *a = low + c.first, *b = low + c.second, *d = high + c.first,
                    *e = high + c.second;
      // Four transparent texels draw nothing under any tint.
      if ((a[3] | b[3] | d[3] | e[3]) == 0)
        continue;
      uint8_t* at = to + run.begin * 4u;
      uint32_t s[4];
      if (std::memcmp(a, b, 4) == 0 && std::memcmp(a, d, 4) == 0 && std::memcmp(a, e, 4) == 0) {
        // One texel under the whole run: one colour, whatever the weights.
        colour(a, b, d, e, 0, 0, s);
        OverRun(at, run.end - run.begin, s[0], s[1], s[2], s[3]);
        continue;
      }
      for (size_t i = run.begin; i < run.end; ++i, at += 4) {
        colour(a, b, d, e, filterColumns_[i].weight, row.weight, s);
        Over(at, s[0], s[1], s[2], s[3]);
      }
    }
  }
}

void SoftwareRenderer::DrawCoverage(const CoverageBitmap& bm,
                                    int left,
                                    int top,
                                    glm::vec4 color,
                                    const ClipRect& clip) {
  Finish();
  const uint32_t cr = ToByte(color.r), cg = ToByte(color.g), cb = ToByte(color.b);
  const uint32_t ca = ToByte(color.a);
  if (ca == 0 || bm.coverage == nullptr)
    return;
  Touch(left, top - bm.height + 1, left + bm.width - 1, top);
  const ClipRect area = clip.Intersect(
      {0.0f, 0.0f, static_cast<float>(target_.width), static_cast<float>(target_.height)});
  for (int row = 0; row < bm.height; ++row) {
    const int y = top - row;
    if (static_cast<float>(y) + 0.5f < area.y0 || static_cast<float>(y) + 0.5f >= area.y1)
      continue;
    for (int col = 0; col < bm.width; ++col) {
      const int x = left + col;
      if (static_cast<float>(x) + 0.5f < area.x0 || static_cast<float>(x) + 0.5f >= area.x1)
        continue;
      const uint32_t cov = bm.coverage[static_cast<size_t>(row * bm.width + col)];
      if (cov != 0)
        Blend(x, y, cr, cg, cb, (cov * ca + 127) / 255);
    }
  }
}

namespace {

// World triangles are set up in fixed point (1/16 pixel), so edge tests are
// exact: two triangles sharing an edge neither overlap nor leave a gap.
constexpr int64_t kSub = 16;
constexpr float kGuard = 4.0e6f;  // pixels; farther corners are pulled in

struct FixedPoint {
  int64_t x, y;
  float z;
};

FixedPoint ToFixed(const glm::vec3& v) {
  const auto snap = [](float f) {
    return RoundHalfAway(std::clamp(f, -kGuard, kGuard) * 16.0f);  // f is finite
  };
  return {snap(v.x), snap(v.y), v.z};
}

// Twice the signed area of (a, b, p), in 1/256 pixel units: positive when p
// lies left of a -> b.
int64_t Edge(const FixedPoint& a, const FixedPoint& b, int64_t px, int64_t py) {
  return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// With the corners anticlockwise (y up), a left edge runs downwards and a
// top edge runs leftwards: pixel centres exactly on them are inside.
bool OwnsEdge(const FixedPoint& a, const FixedPoint& b) {
  const int64_t dy = b.y - a.y;
  return dy < 0 || (dy == 0 && b.x < a.x);
}

}  // namespace

void SoftwareRenderer::DrawWorldTriangle(const WorldTriangle& t) {
  const uint32_t ca = ToByte(t.color.a);
  if (ca == 0 || !std::isfinite(t.a.x + t.a.y + t.b.x + t.b.y + t.c.x + t.c.y))
    return;
  FixedPoint a = ToFixed(t.a), b = ToFixed(t.b), c = ToFixed(t.c);
  int64_t area = Edge(a, b, c.x, c.y);
  if (area == 0)
    return;
  if (area < 0) {
    std::swap(b, c);
    area = -area;
  }
  // Pixels whose centres (x * 16 + 8) may lie inside, within the image.
  const auto firstCentre = [](int64_t lo) { return (lo - 8 + kSub - 1) / kSub; };
  const auto lastCentre = [](int64_t hi) { return (hi - 8) / kSub; };
  const int64_t minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
  const int64_t minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
  QueuedTriangle q{};
  q.x0 = static_cast<int>(std::max<int64_t>(0, minX < 8 ? 0 : firstCentre(minX)));
  q.x1 = static_cast<int>(std::min<int64_t>(target_.width - 1, maxX < 8 ? -1 : lastCentre(maxX)));
  q.y0 = static_cast<int>(std::max<int64_t>(0, minY < 8 ? 0 : firstCentre(minY)));
  q.y1 = static_cast<int>(std::min<int64_t>(target_.height - 1, maxY < 8 ? -1 : lastCentre(maxY)));
  if (q.x0 > q.x1 || q.y0 > q.y1)
    return;
  q.ax = a.x;
  q.ay = a.y;
  q.bx = b.x;
  q.by = b.y;
  q.cx = c.x;
  q.cy = c.y;
  q.z[0] = a.z;
  q.z[1] = b.z;
  q.z[2] = c.z;
  // A pixel is inside when every edge value is positive, or zero on an
  // edge the triangle owns: bias the others by one so ">= 0" tests both.
  q.bias[0] = OwnsEdge(b, c) ? 0 : -1;
  q.bias[1] = OwnsEdge(c, a) ? 0 : -1;
  q.bias[2] = OwnsEdge(a, b) ? 0 : -1;
  // Edge values step by these per pixel to the right.
  q.step[0] = -(c.y - b.y) * kSub;
  q.step[1] = -(a.y - c.y) * kSub;
  q.step[2] = -(b.y - a.y) * kSub;
  q.inv = 1.0 / static_cast<double>(area);
  // Depth is a plane over the screen: its change per pixel to the right.
  q.dzdx = static_cast<float>((static_cast<double>(q.step[0]) * a.z +
                               static_cast<double>(q.step[1]) * b.z +
                               static_cast<double>(q.step[2]) * c.z) *
                              q.inv);
  q.color[0] = static_cast<uint8_t>(ToByte(t.color.r));
  q.color[1] = static_cast<uint8_t>(ToByte(t.color.g));
  q.color[2] = static_cast<uint8_t>(ToByte(t.color.b));
  q.color[3] = static_cast<uint8_t>(ca);
  pending_.push_back(q);
}

void SoftwareRenderer::ResetDepth() const {
  // Eight at a time: stores only, where a copy from a ready block would
  // read as much again.
  constexpr float kFar = std::numeric_limits<float>::infinity();
  const Float4 far = {kFar, kFar, kFar, kFar};
  float* p = depth_.data();
  const size_t n = depthCols_ * kStripRows + 8u;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::memcpy(p + i, &far, sizeof far);
    std::memcpy(p + i + 4, &far, sizeof far);
  }
  for (; i < n; ++i)
    p[i] = kFar;
}

void SoftwareRenderer::CopyBlock(std::vector<uint8_t>& to,
                                 const std::vector<uint8_t>& from,
                                 int y0,
                                 int y1,
                                 int x0,
                                 int x1) const {
  const size_t stride = static_cast<size_t>(target_.width) * 4u;
  const size_t bytes = static_cast<size_t>(x1 - x0 + 1) * 4u;
  size_t at = static_cast<size_t>(target_.height - 1 - y1) * stride + static_cast<size_t>(x0) * 4u;
  for (int y = y0; y <= y1; ++y, at += stride)
    std::memcpy(&to[at], &from[at], bytes);
}

// A counting sort of the pending triangles into `count` bins, keeping their
// order within each: bin k's triangles are out[start[k] .. start[k + 1]).
// binsOf(q, put) calls put(k) for every bin k that q falls in.
template <class BinsOf>
void SoftwareRenderer::Bin(size_t count,
                           std::vector<size_t>& start,
                           std::vector<uint32_t>& out,
                           BinsOf binsOf) const {
  start.assign(count + 1, 0);
  for (const QueuedTriangle& q : pending_)
    binsOf(q, [&](size_t k) { ++start[k + 1]; });
  for (size_t k = 0; k < count; ++k)
    start[k + 1] += start[k];
  binFill_.assign(start.begin(), start.end() - 1);
  out.resize(start[count]);
  for (size_t i = 0; i < pending_.size(); ++i)
    binsOf(pending_[i], [&](size_t k) { out[binFill_[k]++] = static_cast<uint32_t>(i); });
}

void SoftwareRenderer::BinByStrip() const {
  // Made at the first run drawn: a still frame whose blocks are all kept needs none.
  stripBinned_ = true;
  const size_t stripCount = static_cast<size_t>((target_.height + kStripRows - 1) / kStripRows);
  Bin(stripCount, stripStart_, stripBins_, [](const QueuedTriangle& q, auto&& put) {
    for (int s = q.y0 / kStripRows; s <= q.y1 / kStripRows; ++s)
      put(static_cast<size_t>(s));
  });
}

int SoftwareRenderer::DrawRun(size_t b, size_t columns, size_t strip, int s0, int s1) const {
  const size_t c = b % columns;
  const auto drawn = [&](size_t k) {
    return binStart_[b + k - c] != binStart_[b + k - c + 1] &&
           !(sameAsKept_[k] != 0 && kept_[b + k - c].valid);
  };
  size_t e = c;
  while (e + 1 < columns && drawn(e + 1))
    ++e;
  const int x0 = static_cast<int>(c) * kBlockCols;
  const int x1 = std::min(target_.width, static_cast<int>(e + 1) * kBlockCols) - 1;
  depthCols_ = static_cast<size_t>(x1 - x0 + 1);
  if (!stripBinned_)
    BinByStrip();
  for (size_t k = c; k <= e; ++k)
    Writing(b + k - c);
  ResetDepth();
  // The strip's triangles in order: each pixel sees the same ones in the
  // same order as drawing the blocks one by one.
  for (size_t k = stripStart_[strip]; k < stripStart_[strip + 1]; ++k) {
    const QueuedTriangle& q = pending_[stripBins_[k]];
    if (q.x1 >= x0 && q.x0 <= x1)
      RasterRows(q, std::max(q.y0, s0), std::min(q.y1, s1), s0, x0, x1);
  }
  return static_cast<int>(e);
}

void SoftwareRenderer::FlushWorld() const {
  if (pending_.empty())
    return;
  // A block's depths, with room for a group of eight running past its
  // last row.
  depth_.resize(static_cast<size_t>(target_.width) * kStripRows + 8u);
  // Bin the triangles by block, keeping their order within each.
  const size_t strips = static_cast<size_t>((target_.height + kStripRows - 1) / kStripRows);
  const size_t columns = static_cast<size_t>((target_.width + kBlockCols - 1) / kBlockCols);
  const size_t blocks = strips * columns;
  Bin(blocks, binStart_, bins_, [columns](const QueuedTriangle& q, auto&& put) {
    for (int s = q.y0 / kStripRows; s <= q.y1 / kStripRows; ++s)
      for (int c = q.x0 / kBlockCols; c <= q.x1 / kBlockCols; ++c)
        put(static_cast<size_t>(s) * columns + static_cast<size_t>(c));
  });
  stripBinned_ = false;
  // Blocks drawn from the clear colour can be kept (and taken) when the
  // world comes first in the frame.
  const bool fromClear = clearPending_;
  if (fromClear && !KeptFitsTarget(blocks))
    ResetKept(blocks);
  if (fromClear)
    keptPixels_.resize(target_.rgba.size());
  // Per block of the strip: its triangles are the ones it had last time,
  // byte for byte.
  sameAsKept_.assign(columns, 0);
  int drawnTo = -1;  // the strip's last column of blocks drawn
  size_t stripAt = 0;
  for (size_t b = 0; b < blocks; ++b) {
    const int s0 = static_cast<int>(b / columns) * kStripRows;
    const int s1 = std::min(target_.height, s0 + kStripRows) - 1;
    const int c0 = static_cast<int>(b % columns) * kBlockCols;
    const int c1 = std::min(target_.width, c0 + kBlockCols) - 1;
    const size_t from = binStart_[b], to = binStart_[b + 1];
    if (b % columns == 0) {
      drawnTo = -1;
      stripAt = static_cast<size_t>(s0 / kStripRows);
    }
    if (b % columns == 0 && fromClear) {
      // The strip's comparisons first, then its clear as whole runs of
      // rows: a block at a time, each row of it would start a new page, and
      // the stores would wait on memory where a run of rows streams.
      for (size_t c = 0; c < columns; ++c) {
        const size_t k0 = binStart_[b + c], k1 = binStart_[b + c + 1];
        bool same = k0 != k1 && kept_[b + c].triangles.size() == k1 - k0;
        for (size_t k = k0; k < k1 && same; ++k)
          same = std::memcmp(&pending_[bins_[k]], &keptPending_[kept_[b + c].triangles[k - k0]],
                             sizeof(QueuedTriangle)) == 0;
        sameAsKept_[c] = same ? 1 : 0;
      }
      // Blocks that take their kept pixels are left as they are, and so are
      // blocks with no triangles that hold nothing but the clear colour.
      // So are empty blocks showing last frame's picture: their clear is owed.
      const auto taken = [&](size_t c) {
        const bool empty = binStart_[b + c] == binStart_[b + c + 1];
        return (sameAsKept_[c] != 0 && kept_[b + c].valid) ||
               (empty && (kept_[b + c].clearInTarget || PictureFromLastFrame(b + c)));
      };
      for (size_t c = 0; c < columns;) {
        if (taken(c)) {
          ++c;
          continue;
        }
        size_t e = c;
        while (e + 1 < columns && !taken(e + 1))
          ++e;
        ClearBlock(s0, s1, static_cast<int>(c) * kBlockCols,
                   std::min(target_.width, static_cast<int>(e + 1) * kBlockCols) - 1);
        c = e + 1;
      }
      // The strip's empty blocks hold the clear colour now; the others are
      // drawn on or take their kept pixels below.
      for (size_t c = 0; c < columns; ++c) {
        KeptBlock& k = kept_[b + c];
        const bool empty = binStart_[b + c] == binStart_[b + c + 1];
        k.clearOwed = empty && PictureFromLastFrame(b + c);
        k.clearInTarget = empty && !k.clearOwed;
        owed_ = owed_ || k.clearOwed;
      }
    }
    if (from != to && b < kept_.size())
      kept_[b].clearInTarget = false;
    if (from != to && b < drawnBlocks_.size())
      drawnBlocks_[b] = 1;
    bool same = false;
    if (fromClear && from != to && sameAsKept_[b % columns] != 0) {
      same = true;
      if (kept_[b].valid) {
        // The image may still hold them from the frame before.
        if (!kept_[b].inTarget) {
          Writing(b);
          CopyBlock(target_.rgba, keptPixels_, s0, s1, c0, c1);
        }
        kept_[b].inTarget = true;
        // The same records, now under this frame's numbers.
        kept_[b].triangles.assign(bins_.begin() + static_cast<std::ptrdiff_t>(from),
                                  bins_.begin() + static_cast<std::ptrdiff_t>(to));
        continue;
      }
    }
    if (b < kept_.size())
      kept_[b].inTarget = false;
    if (from == to) {
      if (fromClear) {
        kept_[b].triangles.clear();
        kept_[b].valid = false;
      }
      continue;
    }
    if (static_cast<int>(b % columns) > drawnTo)
      drawnTo = DrawRun(b, columns, stripAt, s0, s1);
    if (!fromClear)
      continue;
    // Pixels are kept once a block's triangles come twice in a row: a block
    // that changes every frame (the camera moving) costs no copy.
    KeptBlock& kept = kept_[b];
    kept.triangles.assign(bins_.begin() + static_cast<std::ptrdiff_t>(from),
                          bins_.begin() + static_cast<std::ptrdiff_t>(to));
    if (same) {
      CopyBlock(keptPixels_, target_.rgba, s0, s1, c0, c1);
      kept.valid = true;
      kept.inTarget = true;
    } else {
      kept.valid = false;
    }
  }
  // Every kept block now names its triangles in this flush's records.
  if (fromClear)
    keptPending_.swap(pending_);
  pending_.clear();
  clearPending_ = false;
}

namespace {

// a / b rounded down, b > 0.
int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

// One edge's bound on the span, walked exactly from row to row. Along a row
// the edge value is e + step * k; a pixel k is inside the edge when
// step * k >= need (need = -(e + bias)), and need falls by the edge's row
// step from one row to the next. For step > 0 the bound is the least such
// k (a left bound), for step < 0 the greatest (a right one); k moves by a
// whole quotient and a carry of the remainder each row, as a line is drawn
// without division. A walk left as made bounds nothing on either side.
struct EdgeWalk {
  int64_t k = 0;
  int64_t rest = 0;             // in [0, d)
  int64_t d = 1;                // |step|
  int64_t whole = 0, part = 0;  // the row step = whole * d + part, part in [0, d)

  void StartLeft(int64_t need, int64_t step, int64_t rowStep) {
    d = step;
    k = -FloorDiv(-need, d);  // least k with d * k >= need
    rest = d * k - need;
    Steps(rowStep);
  }
  void StartRight(int64_t need, int64_t step, int64_t rowStep) {
    d = -step;
    k = FloorDiv(-need, d);  // greatest k with d * k <= -need
    rest = -need - d * k;
    Steps(rowStep);
  }
  void Steps(int64_t rowStep) {
    whole = FloorDiv(rowStep, d);
    part = rowStep - whole * d;
  }
  int64_t Carry() {
    // A select, not a branch: the carry comes and goes row by row.
    rest += part;
    const int64_t over = rest - d;
    const bool carry = over >= 0;
    rest = carry ? over : rest;
    return whole + static_cast<int64_t>(carry);
  }
  void NextLeft() { k -= Carry(); }
  void NextRight() { k += Carry(); }
};

}  // namespace

void SoftwareRenderer::RasterRows(const QueuedTriangle& q,
                                  int yFrom,
                                  int yTo,
                                  int blockY,
                                  int xFrom,
                                  int xTo) const {
  const FixedPoint a{q.ax, q.ay, q.z[0]}, b{q.bx, q.by, q.z[1]}, c{q.cx, q.cy, q.z[2]};
  const size_t stride = static_cast<size_t>(target_.width);
  const uint32_t ca = q.color[3];
  // Edge values at the row's first pixel, stepped exactly from row to row.
  const int64_t px = q.x0 * kSub + 8;
  int64_t e[3] = {Edge(b, c, px, yFrom * kSub + 8), Edge(c, a, px, yFrom * kSub + 8),
                  Edge(a, b, px, yFrom * kSub + 8)};
  const int64_t rowStep[3] = {(c.x - b.x) * kSub, (a.x - c.x) * kSub, (b.x - a.x) * kSub};
  // A level edge (no step along the row) leaves a row whole or empties it:
  // row r is inside it when need - r * rowStep <= 0, which holds for the
  // rows from one on (rowStep > 0) or up to one (rowStep < 0). Its rows
  // are cut at once, and the spans come from the other edges.
  int64_t rowFrom = 0, rowTo = yTo - yFrom;
  for (size_t k = 0; k < 3; ++k) {
    if (q.step[k] != 0)
      continue;
    const int64_t need = -(e[k] + q.bias[k]);
    if (rowStep[k] > 0)
      rowFrom = std::max(rowFrom, -FloorDiv(-need, rowStep[k]));
    else
      rowTo = std::min(rowTo, FloorDiv(-need, -rowStep[k]));
  }
  if (rowFrom > rowTo)
    return;
  for (size_t k = 0; k < 3; ++k)
    e[k] += rowStep[k] * rowFrom;
  yFrom += static_cast<int>(rowFrom);
  yTo = yFrom + static_cast<int>(rowTo - rowFrom);
  // Each row's span from the edges' bounds on it. The steps of a
  // triangle's edges add up to zero, so at most two bound the span from the
  // left and two from the right. With a level edge there is one of each,
  // walked side by side; else each edge is walked over the rows on its
  // own, where three walks' state would not stay in registers.
  const int64_t width = q.x1 - q.x0;
  const int rows = yTo - yFrom + 1;  // within one strip
  int64_t spanFrom[kStripRows], spanTo[kStripRows];
  size_t lefts[2] = {0, 0}, rights[2] = {0, 0}, nLeft = 0, nRight = 0;
  for (size_t k = 0; k < 3; ++k) {
    if (q.step[k] > 0)
      lefts[nLeft++] = k;
    else if (q.step[k] < 0)
      rights[nRight++] = k;
  }
  const auto walkLeft = [&](size_t k) {
    EdgeWalk walk;
    walk.StartLeft(-(e[k] + q.bias[k]), q.step[k], rowStep[k]);
    return walk;
  };
  const auto walkRight = [&](size_t k) {
    EdgeWalk walk;
    walk.StartRight(-(e[k] + q.bias[k]), q.step[k], rowStep[k]);
    return walk;
  };
  if (nLeft == 1 && nRight == 1) {
    EdgeWalk left = walkLeft(lefts[0]), right = walkRight(rights[0]);
    for (int r = 0; r < rows; ++r, left.NextLeft(), right.NextRight()) {
      spanFrom[r] = std::max(int64_t{0}, left.k);
      spanTo[r] = std::min(width, right.k);
    }
  } else {
    EdgeWalk walk = walkLeft(lefts[0]);
    for (int r = 0; r < rows; ++r, walk.NextLeft())
      spanFrom[r] = std::max(int64_t{0}, walk.k);
    walk = walkRight(rights[0]);
    for (int r = 0; r < rows; ++r, walk.NextRight())
      spanTo[r] = std::min(width, walk.k);
    if (nLeft == 2) {
      walk = walkLeft(lefts[1]);
      for (int r = 0; r < rows; ++r, walk.NextLeft())
        spanFrom[r] = std::max(spanFrom[r], walk.k);
    } else if (nRight == 2) {
      walk = walkRight(rights[1]);
      for (int r = 0; r < rows; ++r, walk.NextRight())
        spanTo[r] = std::min(spanTo[r], walk.k);
    }
  }
  const float dz = q.dzdx;
  DepthSteps::LinearStepper stepper(dz);
  // Every span's first depth is a weighted mean of the corners' depths
  // (the pixel is inside), made in double precision and rounded once to
  // single: it lies within one float of the corners' least and greatest.
  // When the stepper takes spans of the triangle's whole width from both
  // ends of that range, in one binade, it takes every span with the same
  // step, so the rows need not ask.
  float allStep = 0.0f;
  bool allLinear = false;
  if (ca == 255) {
    const float zLow = std::min({a.z, b.z, c.z}), zHigh = std::max({a.z, b.z, c.z});
    uint32_t low = 0, high = 0;
    std::memcpy(&low, &zLow, sizeof low);
    std::memcpy(&high, &zHigh, sizeof high);
    // Positive normal depths only (the sign bit is in the exponent's test).
    if (low >> 23 != 0 && high >> 23 < 255) {
      --low;
      ++high;
      float below = 0.0f, above = 0.0f, stepHigh = 0.0f;
      std::memcpy(&below, &low, sizeof below);
      std::memcpy(&above, &high, sizeof above);
      const auto widest = static_cast<int>(q.x1 - q.x0 + 1);
      allLinear = low >> 23 == high >> 23 && stepper.Steps(below, widest, allStep) &&
                  stepper.Steps(above, widest, stepHigh) && allStep == stepHigh;
    }
  }
  // The rows' first depths, in a pass of their own: the depths' sums of
  // products run side by side there, not each behind the pixels of the row
  // before. Every span's first depth is made in double precision and
  // rounded once; a depth is counted from the span's own first pixel, so a
  // span split between runs has the depths it has whole.
  float spanZ[kStripRows];
  for (int r = 0; r < rows; ++r, e[0] += rowStep[0], e[1] += rowStep[1], e[2] += rowStep[2]) {
    const auto k0 = static_cast<double>(spanFrom[r]);
    const double z = ((static_cast<double>(e[0]) + static_cast<double>(q.step[0]) * k0) * a.z +
                      (static_cast<double>(e[1]) + static_cast<double>(q.step[1]) * k0) * b.z +
                      (static_cast<double>(e[2]) + static_cast<double>(q.step[2]) * k0) * c.z) *
                     q.inv;
    // An empty row's depth is never read (and may be out of range).
    spanZ[r] = static_cast<float>(spanFrom[r] > spanTo[r] ? 0.0 : z);
  }
  const int64_t blockFrom = int64_t{xFrom} - q.x0, blockTo = int64_t{xTo} - q.x0;
  uint32_t packed;
  std::memcpy(&packed, q.color, 4);
  const auto colour = static_cast<int32_t>(packed);
  const Int4 colour4 = {colour, colour, colour, colour};
  const Float4 laneSteps = {0.0f, 1.0f, 2.0f, 3.0f};
  const Float4 laneStepsHi = laneSteps + Float4{4, 4, 4, 4};
  const Int4 laneIndex = {0, 1, 2, 3};
  // The lanes' steps from a span's first pixel, for the triangle's one step.
  const Float4 allStep4 = {allStep, allStep, allStep, allStep};
  const Float4 allLo = laneSteps * allStep4, allHi = laneStepsHi * allStep4;
  float* const depthRows = depth_.data();
  uint8_t* const image = target_.rgba.data();
  const int topRow = target_.height - 1;
  // The rows' first depth and pixel, stepped row by row (unsigned: the
  // last step may pass the image's first row, unused).
  size_t depthRowAt = static_cast<size_t>(yFrom - blockY) * depthCols_;
  size_t pixelRowAt = static_cast<size_t>(topRow - yFrom) * stride * 4u;
  // The rows made for the triangle's one step (kAll) or asking the stepper
  // row by row: the first keeps its steps out of the rows.
  const Float4 allStep8 = allStep4 * Float4{8, 8, 8, 8};
  // A triangle inside the run (mostly the whole strip) has its spans whole there (kInside).
  const auto drawRows = [&](auto all, auto inside) {
    constexpr bool kAll = decltype(all)::value;
    constexpr bool kInside = decltype(inside)::value;
    for (int r = 0; r < rows; ++r, depthRowAt += depthCols_, pixelRowAt -= stride * 4u) {
      // The span's part in the run.
      const int64_t kMin = spanFrom[r], kMax = spanTo[r];
      const int64_t kFrom = kInside ? kMin : std::max(kMin, blockFrom);
      const int64_t kTo = kInside ? kMax : std::min(kMax, blockTo);
      if (kFrom > kTo)
        continue;
      const auto m = static_cast<size_t>(kTo - kFrom + 1);  // its pixels in the run
      const auto skip = static_cast<size_t>(kFrom - kMin);  // its pixels left of the run
      float z = spanZ[r];
      const int xs = q.x0 + static_cast<int>(kFrom);  // the first pixel in the run
      float* depth = depthRows + depthRowAt + static_cast<size_t>(xs - xFrom);
      uint8_t* pixel = image + pixelRowAt + static_cast<size_t>(xs) * 4u;
      float d = allStep;
      // The whole span's pixels ask the stepper.
      if (kAll || (ca == 255 && stepper.Steps(z, static_cast<int>(kMax - kMin + 1), d))) {
        // Opaque with depths side by side: a nearer (or equal) pixel takes
        // the depth and the colour, the others are written back as they
        // were. Each group's depths are the last ones plus 8 * d, exact as
        // every depth of the span is.
        const Float4 dv4 = kAll ? allStep4 : Float4{d, d, d, d};
        const Float4 z4 = {z, z, z, z};
        Float4 zlo, zhi;
        if (kAll && (kInside || skip == 0)) {
          zlo = z4 + allLo;
          zhi = z4 + allHi;
        } else {
          const auto first = static_cast<float>(skip);
          const Float4 base = {first, first, first, first};
          zlo = z4 + (base + laneSteps) * dv4;
          zhi = z4 + (base + laneStepsHi) * dv4;
        }
        const Float4 step8 = kAll ? allStep8 : Float4{8, 8, 8, 8} * dv4;
        float* dp = depth;
        uint8_t* pp = pixel;
        const auto half = [&colour4](float* dAt, uint8_t* pAt, const Float4& zv, const Int4& take) {
          Float4 dv;
          Int4 pv;
          std::memcpy(&dv, dAt, sizeof dv);
          std::memcpy(&pv, pAt, sizeof pv);
          Int4 zi, di;
          std::memcpy(&zi, &zv, sizeof zi);
          std::memcpy(&di, &dv, sizeof di);
          di = (zi & take) | (di & ~take);
          pv = (colour4 & take) | (pv & ~take);
          std::memcpy(dAt, &di, sizeof di);
          std::memcpy(pAt, &pv, sizeof pv);
        };
        const auto group = [&](float* dAt, uint8_t* pAt, const Float4& lo, const Float4& hi) {
          // Mostly every pixel is nearer (the floor on an empty block, what
          // stands on it over the floor): then the group is stored as it is,
          // without reading the pixels.
          Float4 dlo, dhi;
          std::memcpy(&dlo, dAt, sizeof dlo);
          std::memcpy(&dhi, dAt + 4, sizeof dhi);
          const Int4 takeLo = lo <= dlo, takeHi = hi <= dhi;
          if (AllLanes(takeLo & takeHi)) {
            std::memcpy(dAt, &lo, sizeof lo);
            std::memcpy(dAt + 4, &hi, sizeof hi);
            std::memcpy(pAt, &colour4, sizeof colour4);
            std::memcpy(pAt + 16, &colour4, sizeof colour4);
          } else {
            half(dAt, pAt, lo, takeLo);
            half(dAt + 4, pAt + 16, hi, takeHi);
          }
        };
        // Whole groups, then the rest in a group of its own with the lanes
        // past the span masked off (one overlapping the group before would
        // read what that one has just stored, and wait for it), while it
        // stays inside the row; else one by one.
        const size_t wholeGroups = m / 8u;
        for (size_t g = 0; g < wholeGroups; ++g, dp += 8, pp += 32) {
          group(dp, pp, zlo, zhi);
          zlo += step8;
          zhi += step8;
        }
        const size_t done = wholeGroups * 8u;
        if (done == m)
          continue;
        if (stride - static_cast<size_t>(xs) - done >= 8u) {
          const auto left = static_cast<int32_t>(m - done);
          const Int4 restLo = Int4{left, left, left, left} - laneIndex;
          Float4 dlo;
          std::memcpy(&dlo, dp, sizeof dlo);
          half(dp, pp, zlo, (zlo <= dlo) & (restLo > 0));
          if (left > 4) {
            const Int4 restHi = restLo - Int4{4, 4, 4, 4};
            Float4 dhi;
            std::memcpy(&dhi, dp + 4, sizeof dhi);
            half(dp + 4, pp + 16, zhi, (zhi <= dhi) & (restHi > 0));
          }
          continue;
        }
        for (size_t j = done; j < m; ++j) {
          const float zk = z + static_cast<float>(skip + j) * d;
          if (zk <= depth[j]) {
            depth[j] = zk;
            std::memcpy(pixel + j * 4u, &packed, 4);
          }
        }
        continue;
      }
      // One by one from the span's first pixel.
      for (size_t k = 0; k < skip; ++k)
        z += dz;
      for (size_t j = 0; j < m; ++j, z += dz) {
        if (z <= depth[j]) {
          depth[j] = z;
          if (ca == 255)
            std::memcpy(pixel + j * 4u, &packed, 4);
          else
            Blend(xs + static_cast<int>(j), yFrom + r, q.color[0], q.color[1], q.color[2], ca);
        }
      }
    }
  };
  const bool inside = blockFrom <= 0 && blockTo >= width;
  if (allLinear && inside)
    drawRows(std::true_type{}, std::true_type{});
  else if (allLinear)
    drawRows(std::true_type{}, std::false_type{});
  else
    drawRows(std::false_type{}, std::false_type{});
}

}  // namespace Engine
