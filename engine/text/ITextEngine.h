#pragma once
// ITextEngine: the font behind the labels: glyph advances, line metrics and
// coverage, and (for drawing) glyph coverage bitmaps. Sizes are in pixels
// of the font size asked for.
//
// Two implementations: FakeTextEngine (fixed advance and line height,
// deterministic, for tests and headless runs) and FreeTypeTextEngine (a
// real font file). The engine the labels use is installed with SetInstance
// (non-owning); with none installed they use a process-wide fake, so a
// headless run measures without any font file. Main thread only.
#include <cstdint>
#include <vector>

namespace Engine {

struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;          // pen-relative offset of the bitmap's top-left
  std::vector<uint8_t> coverage;  // width * height, row-major, top row first
};

class ITextEngine {
 public:
  virtual ~ITextEngine() = default;

  virtual float Advance(char32_t code, float fontSize) = 0;
  virtual float LineHeight(float fontSize) = 0;
  virtual float Ascender(float fontSize) = 0;
  virtual bool HasGlyph(char32_t code) = 0;
  // False when the engine draws nothing for that glyph (the fake).
  virtual bool RenderGlyph(char32_t code, float fontSize, GlyphBitmap& out) = 0;
  // Changes whenever the engine's answers change (cache keys include it).
  virtual uint32_t Generation() const = 0;

  static void SetInstance(ITextEngine* engine);
  static ITextEngine& Instance();
};

}  // namespace Engine
