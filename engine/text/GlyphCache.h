#pragma once
// GlyphCache: glyph bitmaps by character and whole pixel size, rendered
// once through a text engine and kept, so a steady frame of text allocates
// nothing. The runtime holds one for everything it draws (the UI drawer, the
// world's labels, the immediate-mode GUI), so a glyph drawn by two of them
// is rendered once.
//
// Sizes are rounded to whole pixels and clamped to 1..1024. The cache
// empties itself when asked through another engine, or when the engine's
// generation changed (a font opened). A returned bitmap stays valid until
// the cache empties. Main thread only.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/text/ITextEngine.h"

namespace Engine {

class GlyphCache {
 public:
  const GlyphBitmap& Get(ITextEngine& engine, char32_t code, float sizePx);
  size_t Size() const { return glyphs_.size(); }

 private:
  std::unordered_map<uint64_t, GlyphBitmap> glyphs_;
  const ITextEngine* engine_ = nullptr;
  uint32_t generation_ = 0;
};

}  // namespace Engine
