// Font files from content: whatever the bytes, the FreeType text engine
// either opens them and answers every question (finite metrics, bitmaps
// whose buffers match their sizes) or refuses with a reason.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/text/FreeTypeTextEngine.h"
#include "fuzz/support/FuzzCheck.h"

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Engine::FreeTypeTextEngine engine;
  if (!engine.Open(std::vector<uint8_t>(data, data + size))) {
    Check(!engine.IsOpen(), "a refused font is not open");
    Check(!engine.Error().empty(), "a refusal says why");
    return 0;
  }
  Check(engine.IsOpen(), "an opened font is open");
  // Small sizes keep each run quick; the codes cover a missing glyph too.
  for (const float fontSize : {1.0f, 12.0f, 33.5f}) {
    Check(std::isfinite(engine.LineHeight(fontSize)), "a finite line height");
    Check(std::isfinite(engine.Ascender(fontSize)), "a finite ascender");
    for (const char32_t code : {U'A', U' ', U'\u00e9', U'\u4e2d', char32_t{0x10FFFF}}) {
      Check(std::isfinite(engine.Advance(code, fontSize)), "a finite advance");
      (void)engine.HasGlyph(code);
      Engine::GlyphBitmap bitmap;
      if (engine.RenderGlyph(code, fontSize, bitmap)) {
        Check(bitmap.width >= 0 && bitmap.height >= 0, "a bitmap has no negative size");
        Check(bitmap.coverage.size() ==
                  static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height),
              "the coverage matches the bitmap's size");
      }
    }
  }
  return 0;
}
