#pragma once
// FakeTextEngine: every glyph advances advanceRatio x the font size, every
// line is lineRatio x the font size high; coverage is whatever the test set
// (every character by default). It draws no glyphs.
#include <cstdint>
#include <vector>

#include "engine/text/ITextEngine.h"

namespace Engine {

class FakeTextEngine final : public ITextEngine {
 public:
  float Advance(char32_t, float fontSize) override {
    ++advanceCalls_;
    return fontSize * advanceRatio_;
  }
  float LineHeight(float fontSize) override { return fontSize * lineRatio_; }
  float Ascender(float fontSize) override { return fontSize * lineRatio_ * 0.8f; }
  bool HasGlyph(char32_t code) override;
  bool RenderGlyph(char32_t, float, GlyphBitmap&) override { return false; }
  uint32_t Generation() const override { return generation_; }

  void SetAdvanceRatio(float r) {
    advanceRatio_ = r;
    ++generation_;
  }
  void SetLineRatio(float r) {
    lineRatio_ = r;
    ++generation_;
  }
  // The fixed coverage answer: every character, or none of `missing`.
  void SetMissingGlyphs(std::vector<char32_t> missing) {
    missing_ = std::move(missing);
    ++generation_;
  }
  int64_t AdvanceCalls() const { return advanceCalls_; }

 private:
  float advanceRatio_ = 0.5f;
  float lineRatio_ = 1.0f;
  std::vector<char32_t> missing_;
  uint32_t generation_ = 0;
  int64_t advanceCalls_ = 0;
};

}  // namespace Engine
