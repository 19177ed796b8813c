/*
 * Looks a glyph up by character and rounded size, rendering on a miss; a failed render is stored
 * too, so it is not retried.
 */
#include "engine/text/GlyphCache.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

const GlyphBitmap& GlyphCache::Get(ITextEngine& engine, char32_t code, float sizePx) {
  if (&engine != engine_ || engine.Generation() != generation_) {
    glyphs_.clear();
    engine_ = &engine;
    generation_ = engine.Generation();
  }
  const auto px = static_cast<uint64_t>(std::lround(std::clamp(sizePx, 1.0f, 1024.0f)));
  // px is at most 1024 and fits below the shifted code: 65 at 12 px gives 4259852.
  const uint64_t key = (static_cast<uint64_t>(code) << 16) | px;
  auto it = glyphs_.find(key);
  if (it == glyphs_.end()) {
    GlyphBitmap bm;
    engine.RenderGlyph(code, static_cast<float>(px), bm);
    it = glyphs_.emplace(key, std::move(bm)).first;
  }
  return it->second;
}

}  // namespace Engine
