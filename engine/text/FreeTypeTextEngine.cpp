/*
 * Answers metric and bitmap queries from one FreeType face held in memory. Open replaces the face,
 * and SetSize runs ahead of every query that depends on the size, changing the face's pixel size
 * when the asked one differs from the last. Those queries share the face's single glyph slot and
 * size, so a result is read out before the next load overwrites it. Without a face, advances are
 * 0, while line height and ascender fall back to the font size.
 */
#include "engine/text/FreeTypeTextEngine.h"

#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace Engine {

struct FreeTypeTextEngine::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::vector<uint8_t> bytes;  // FreeType reads the face from here for its life
  float size = -1.0f;
};

FreeTypeTextEngine::FreeTypeTextEngine() : impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->library) != 0) {
    impl_->library = nullptr;
    error_ = "FreeType could not start";
  }
}

FreeTypeTextEngine::~FreeTypeTextEngine() {
  // The face goes before its library, and both before impl_ frees the bytes the face reads.
  if (impl_->face != nullptr)
    FT_Done_Face(impl_->face);
  if (impl_->library != nullptr)
    FT_Done_FreeType(impl_->library);
}

bool FreeTypeTextEngine::Open(std::vector<uint8_t> fontBytes) {
  if (impl_->library == nullptr)
    return false;
  // A font refused here leaves an already open one in use. Past the closing below the old font is
  // gone even if the new one fails, which is why generation_ moves before the read.
  if (fontBytes.empty() || fontBytes.size() > kMaxFontBytes) {
    error_ = "font is empty or larger than the limit";
    return false;
  }
  // The old face still points into the old bytes, so it is closed before they are replaced.
  if (impl_->face != nullptr) {
    FT_Done_Face(impl_->face);
    impl_->face = nullptr;
  }
  impl_->bytes = std::move(fontBytes);
  impl_->size = -1.0f;
  ++generation_;
  if (FT_New_Memory_Face(impl_->library, impl_->bytes.data(),
                         static_cast<FT_Long>(impl_->bytes.size()), 0, &impl_->face) != 0) {
    impl_->face = nullptr;
    error_ = "font could not be read";
    return false;
  }
  if (!FT_IS_SCALABLE(impl_->face)) {
    FT_Done_Face(impl_->face);
    impl_->face = nullptr;
    error_ = "font is not scalable";
    return false;
  }
  error_.clear();
  return true;
}

bool FreeTypeTextEngine::IsOpen() const {
  return impl_->face != nullptr;
}

bool FreeTypeTextEngine::SetSize(float fontSize) {
  if (impl_->face == nullptr)
    return false;
  if (fontSize == impl_->size)
    return true;
  // Rounded to whole pixels within 1 to 1024: 12.4 becomes 12 and 0.3 becomes 1. impl_->size keeps
  // the value as asked, so a repeated 12.4 returns early.
  const FT_UInt px =
      static_cast<FT_UInt>(std::lround(std::fmax(1.0f, std::fmin(fontSize, 1024.0f))));
  if (FT_Set_Pixel_Sizes(impl_->face, 0, px) != 0)
    return false;
  impl_->size = fontSize;
  return true;
}

float FreeTypeTextEngine::Advance(char32_t code, float fontSize) {
  if (!SetSize(fontSize))
    return 0.0f;
  if (FT_Load_Char(impl_->face, code, FT_LOAD_DEFAULT) != 0)
    return 0.0f;
  // FreeType gives this in 1/64 pixel: 640 means 10 pixels.
  return static_cast<float>(impl_->face->glyph->advance.x) / 64.0f;
}

float FreeTypeTextEngine::LineHeight(float fontSize) {
  if (!SetSize(fontSize))
    return fontSize;
  return static_cast<float>(impl_->face->size->metrics.height) / 64.0f;
}

float FreeTypeTextEngine::Ascender(float fontSize) {
  if (!SetSize(fontSize))
    return fontSize;
  return static_cast<float>(impl_->face->size->metrics.ascender) / 64.0f;
}

bool FreeTypeTextEngine::HasGlyph(char32_t code) {
  // Index 0 is FreeType's answer for a character the font does not map.
  return impl_->face != nullptr && FT_Get_Char_Index(impl_->face, code) != 0;
}

bool FreeTypeTextEngine::RenderGlyph(char32_t code, float fontSize, GlyphBitmap& out) {
  out.width = out.height = 0;
  out.coverage.clear();
  if (!SetSize(fontSize) || FT_Load_Char(impl_->face, code, FT_LOAD_DEFAULT) != 0)
    return false;
  const FT_GlyphSlot g = impl_->face->glyph;
  // Measured before rendering, so an outsized glyph costs no bitmap.
  const auto side = [](FT_Pos v26_6) { return (v26_6 < 0 ? -v26_6 : v26_6) / 64; };
  if (side(g->metrics.width) > kMaxGlyphSide || side(g->metrics.height) > kMaxGlyphSide)
    return false;
  // The measurement above drops fractions of a pixel, so the rendered size is checked again.
  if (FT_Render_Glyph(g, FT_RENDER_MODE_NORMAL) != 0 ||
      g->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY ||
      g->bitmap.width > static_cast<unsigned>(kMaxGlyphSide) ||
      g->bitmap.rows > static_cast<unsigned>(kMaxGlyphSide))
    return false;
  out.width = static_cast<int>(g->bitmap.width);
  out.height = static_cast<int>(g->bitmap.rows);
  out.left = g->bitmap_left;
  out.top = g->bitmap_top;
  out.coverage.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  // Rows in FreeType's buffer are pitch bytes apart, which can be more than the width; the copy
  // packs them without gaps.
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      out.coverage[static_cast<size_t>(y * out.width + x)] =
          g->bitmap.buffer[y * g->bitmap.pitch + x];
  return true;
}

}  // namespace Engine
