#pragma once
// TextLayout: places the visible characters of a label's text in its box.
//
// Lines run from the top of the box down, each lineHeight of its largest
// character high; wrapping breaks after the last space that fits and never
// inside a word: a word wider than the box shrinks the whole text until it
// fits, to half its size at most, and a word still wider runs past the box
// on its own line (a layout fault to mend, not a wrap); '\n' always breaks.
// Alignment places each line and the block of lines in the box. Positions
// are in the box's space (the rectangle's local space). Bounds enclose the
// laid-out lines (for an empty text: a zero rectangle at the aligned point).
// The preferred width is the widest line without wrapping; the preferred
// height that of the wrapped lines.
//
// TextMeasureCache keeps results by text, style, box size and engine (its
// generation included), so labels that show the same text in the same
// style lay it out once. Bounded: it starts over when full. A lookup of a
// cached text allocates nothing. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/ITextEngine.h"
#include "engine/text/RichText.h"

namespace Engine {

enum class TextAlignment : int32_t {
  TopLeft = 0,
  Top = 1,
  TopRight = 2,
  Left = 3,
  Center = 4,
  Right = 5,
  BottomLeft = 6,
  Bottom = 7,
  BottomRight = 8,
};

struct TextStyle {
  float fontSize = 36.0f;
  TextAlignment alignment = TextAlignment::TopLeft;
  bool wrap = true;
  bool richText = true;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextBox {
  float x = 0, y = 0, width = 0, height = 0;  // bottom-left and size
};

struct PlacedChar {
  float x = 0, baseline = 0;  // pen position in the box's space
  float advance = 0, size = 0;
  int line = 0;
};

struct TextLine {
  int first = 0, count = 0;
  float width = 0, top = 0, height = 0, baseline = 0;
};

struct TextLayoutResult {
  RichText rich;
  std::vector<PlacedChar> placed;  // one per rich.chars entry
  std::vector<TextLine> lines;
  TextBox bounds;
  float preferredWidth = 0, preferredHeight = 0;
};

void LayoutText(std::string_view text,
                const TextStyle& style,
                const TextBox& box,
                ITextEngine& engine,
                TextLayoutResult& out);

class TextMeasureCache {
 public:
  static constexpr size_t kMaxEntries = 2048;

  static TextMeasureCache& Shared();

  std::shared_ptr<const TextLayoutResult> Get(std::string_view text,
                                              const TextStyle& style,
                                              const TextBox& box,
                                              ITextEngine& engine);
  void Clear() { entries_.clear(); }
  size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string text;
    TextStyle style;
    float width, height;
    const ITextEngine* engine;
    uint32_t generation;
    std::shared_ptr<const TextLayoutResult> result;
  };
  std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace Engine
