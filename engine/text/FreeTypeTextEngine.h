#pragma once
// FreeTypeTextEngine: a TrueType/OpenType font read with FreeType from
// bytes the caller loaded (from the content root). Advances come from the
// font's hinted metrics at the asked pixel size; glyph bitmaps are 8-bit
// coverage; a glyph wider or higher than kMaxGlyphSide pixels is not
// drawn (RenderGlyph false; its advance still counts). Open fails (false,
// with Error()) for bytes FreeType cannot read or a font larger than
// kMaxFontBytes. Not copyable; main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/ITextEngine.h"

namespace Engine {

class FreeTypeTextEngine final : public ITextEngine {
 public:
  static constexpr size_t kMaxFontBytes = 32u << 20;
  static constexpr int kMaxGlyphSide = 4096;

  FreeTypeTextEngine();
  ~FreeTypeTextEngine() override;
  FreeTypeTextEngine(const FreeTypeTextEngine&) = delete;
  FreeTypeTextEngine& operator=(const FreeTypeTextEngine&) = delete;

  bool Open(std::vector<uint8_t> fontBytes);
  bool IsOpen() const;
  const std::string& Error() const { return error_; }

  float Advance(char32_t code, float fontSize) override;
  float LineHeight(float fontSize) override;
  float Ascender(float fontSize) override;
  bool HasGlyph(char32_t code) override;
  bool RenderGlyph(char32_t code, float fontSize, GlyphBitmap& out) override;
  uint32_t Generation() const override { return generation_; }

 private:
  struct Impl;
  bool SetSize(float fontSize);

  std::unique_ptr<Impl> impl_;
  std::string error_;
  uint32_t generation_ = 0;
};

}  // namespace Engine
