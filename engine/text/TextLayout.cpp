/*
 * Turns a label's text into placed characters, lines and bounds, and keeps finished results for
 * reuse. LayoutText works in a fixed order: parse, measure every character, shrink the font if a
 * wrapped word is too wide, break into lines, then place the lines. Each stage reads what the one
 * before wrote into the same TextLayoutResult, so sizes and advances must be final before lines
 * are broken. TextMeasureCache::Get runs LayoutText only on a miss and hands out shared read-only
 * results.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {

// Small capitals cover ASCII a to z only; other letters keep their own code. CharSize tests the
// same range, so a letter is swapped and reduced together.
char32_t ShownCode(const RichChar& c) {
  if (c.smallCaps && c.code >= 'a' && c.code <= 'z')
    return c.code - 'a' + 'A';
  return c.code;
}

// A small-caps 'a' in a 36 label measures 28.8, while a typed 'A' beside it stays at 36.
float CharSize(const RichChar& c, float fontSize) {
  float s = fontSize * c.sizeScale;
  if (c.smallCaps && c.code >= 'a' && c.code <= 'z')
    s *= 0.8f;
  return s;
}

// A sprite is as wide as its size and never reaches the engine. A newline takes no width but keeps
// its entry, so placed stays parallel to chars.
float CharAdvance(const RichChar& c, float size, ITextEngine& engine) {
  if (c.sprite >= 0)
    return size;
  if (c.code == '\n')
    return 0.0f;
  return engine.Advance(ShownCode(c), size);
}

bool IsNewline(const RichChar& c) {
  return c.code == '\n' && c.sprite < 0;
}

// The widest run of characters between spaces and line breaks.
float WidestWord(const std::vector<RichChar>& chars, const std::vector<PlacedChar>& placed) {
  float widest = 0.0f, word = 0.0f;
  for (size_t i = 0; i < chars.size(); ++i) {
    if (chars[i].code == ' ' || IsNewline(chars[i])) {
      word = 0.0f;
      continue;
    }
    word += placed[i].advance;
    widest = std::max(widest, word);
  }
  return widest;
}

constexpr float kMinShrink = 0.5f;

}  // namespace

// Fills `out` from scratch, so a used result may be passed in again. `chars` refers into out.rich,
// which must not change after the parse.
void LayoutText(std::string_view text,
                const TextStyle& style,
                const TextBox& box,
                ITextEngine& engine,
                TextLayoutResult& out) {
  ParseRichText(text, style.richText, out.rich);
  const auto& chars = out.rich.chars;
  out.placed.assign(chars.size(), PlacedChar{});
  out.lines.clear();
  // A box without a positive width turns wrapping off, which also keeps the shrink step from
  // scaling the font to nothing.
  const bool wrap = style.wrap && box.width > 0.0f;

  // Advances and the natural (unwrapped) width.
  const auto measure = [&](float size) {
    float natural = 0.0f, run = 0.0f;
    for (size_t i = 0; i < chars.size(); ++i) {
      PlacedChar& p = out.placed[i];
      p.size = CharSize(chars[i], size);
      p.advance = CharAdvance(chars[i], p.size, engine);
      if (IsNewline(chars[i])) {
        natural = std::max(natural, run);
        run = 0.0f;
      } else {
        run += p.advance;
      }
    }
    return std::max(natural, run);
  };
  float fontSize = style.fontSize;
  // Taken before any shrinking, so the preferred width is that of the style's full font size even
  // when the text ends up smaller.
  out.preferredWidth = measure(fontSize);
  // A wrapped text breaks between words only: a word wider than the box
  // shrinks the whole text until it fits, down to kMinShrink of its size;
  // a word still wider runs past the box on its own line.
  if (wrap) {
    // One scaling may not be enough if the engine's advances are not proportional to size, so each
    // round measures again; eight rounds bound the cost.
    for (int step = 0; step < 8; ++step) {
      const float widest = WidestWord(chars, out.placed);
      if (widest <= box.width || fontSize <= style.fontSize * kMinShrink)
        break;
      // With size 40, a widest word of 125 and a box of 100, the next size is 32. The 0.98 factor
      // makes each round shrink by at least 2% unless the floor stops it.
      fontSize = std::max(style.fontSize * kMinShrink,
                          std::min(fontSize * box.width / widest, fontSize * 0.98f));
      measure(fontSize);
    }
  }

  // Line breaks.
  size_t start = 0;
  // The `<=` gives an empty text one line and a text ending in a newline a last blank one: "a\n"
  // yields "a", then an empty line at start 2. Each pass moves `next` beyond `start`, so the loop
  // ends.
  while (start <= chars.size()) {
    size_t end = start;  // one past the line's last character
    size_t next = start;
    float width = 0.0f;
    size_t lastSpace = SIZE_MAX;
    for (;;) {
      if (end == chars.size()) {
        next = end + 1;
        break;
      }
      if (IsNewline(chars[end])) {
        next = end + 1;
        break;
      }
      const float adv = out.placed[end].advance;
      // Without a space on the line the word goes on whole.
      if (wrap && end > start && width + adv > box.width && chars[end].code != ' ' &&
          lastSpace != SIZE_MAX) {
        end = lastSpace;
        next = lastSpace + 1;
        break;
      }
      if (chars[end].code == ' ')
        lastSpace = end;
      width += adv;
      ++end;
    }
    TextLine line;
    line.first = static_cast<int>(start);
    line.count = static_cast<int>(end - start);
    float w = 0.0f, size = 0.0f;
    for (size_t i = start; i < end; ++i) {
      w += out.placed[i].advance;
      size = std::max(size, out.placed[i].size);
    }
    // A blank line has no character to take its height from, so it uses the font size, shrunk or
    // not.
    if (line.count == 0 || size == 0.0f)
      size = fontSize;
    // Trailing spaces of a wrapped line take no width.
    for (size_t i = end; i > start && chars[i - 1].code == ' '; --i)
      w -= out.placed[i - 1].advance;
    line.width = w;
    line.height = engine.LineHeight(size);
    line.baseline = engine.Ascender(size);
    out.lines.push_back(line);
    // Characters past the break (the space or newline) stay on this line's end.
    for (size_t i = end; i < std::min(next, chars.size()); ++i)
      out.placed[i].line = static_cast<int>(out.lines.size() - 1);
    start = next;
  }

  float total = 0.0f;
  for (const TextLine& l : out.lines)
    total += l.height;
  out.preferredHeight = total;

  // The enum's order is three columns by three rows: Right is 5, so column 2 and row 1. Its values
  // must keep this pattern.
  const int a = static_cast<int>(style.alignment);
  const int column = a % 3, row = a / 3;
  // y grows upwards, so `top` is the upper edge of the text block. For middle rows, a box of
  // height 100 at y 0 with 40 of text starts at 70 and ends at 30.
  float top = box.y + box.height;
  if (row == 1)
    top = box.y + (box.height + total) * 0.5f;
  else if (row == 2)
    top = box.y + total;
  float minX = 0.0f, maxX = 0.0f;
  bool any = false;
  for (size_t li = 0; li < out.lines.size(); ++li) {
    TextLine& l = out.lines[li];
    l.top = top;
    float x = box.x;
    if (column == 1)
      x = box.x + (box.width - l.width) * 0.5f;
    else if (column == 2)
      x = box.x + box.width - l.width;
    // Blank lines after the first do not widen the bounds; the first line counts even when blank,
    // to give the range a start.
    if (l.count > 0 || !any) {
      minX = any ? std::min(minX, x) : x;
      maxX = any ? std::max(maxX, x + l.width) : x + l.width;
      any = true;
    }
    for (int i = l.first; i < l.first + l.count; ++i) {
      PlacedChar& p = out.placed[static_cast<size_t>(i)];
      p.x = x;
      p.baseline = top - l.baseline;
      p.line = static_cast<int>(li);
      x += p.advance;
    }
    top -= l.height;
  }
  // An empty text still has one line and a preferred height; only its bounds collapse to a point.
  if (chars.empty()) {
    const float x = column == 0   ? box.x
                    : column == 1 ? box.x + box.width * 0.5f
                                  : box.x + box.width;
    const float y = row == 0 ? box.y + box.height : row == 1 ? box.y + box.height * 0.5f : box.y;
    out.bounds = {x, y, 0.0f, 0.0f};
  } else {
    // The loop has lowered `top` past every line, so it is now the bottom edge.
    out.bounds = {minX, top, maxX - minX, total};
  }
}

namespace {

uint64_t Mix(uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

TextMeasureCache& TextMeasureCache::Shared() {
  static TextMeasureCache cache;
  return cache;
}

// The box's x and y are not part of the key, so labels of equal size at different places share one
// result.
std::shared_ptr<const TextLayoutResult> TextMeasureCache::Get(std::string_view text,
                                                              const TextStyle& style,
                                                              const TextBox& box,
                                                              ITextEngine& engine) {
  const uint32_t generation = engine.Generation();
  const ITextEngine* ep = &engine;
  uint64_t h = 1469598103934665603ull;
  h = Mix(h, text.data(), text.size());
  h = Mix(h, &style.fontSize, sizeof style.fontSize);
  h = Mix(h, &style.alignment, sizeof style.alignment);
  // The fields are hashed one by one and the flags packed, because hashing the whole struct would
  // take in padding bytes of no fixed value.
  const unsigned char flags =
      static_cast<unsigned char>((style.wrap ? 1 : 0) | (style.richText ? 2 : 0));
  h = Mix(h, &flags, 1);
  h = Mix(h, &box.width, sizeof box.width);
  h = Mix(h, &box.height, sizeof box.height);
  h = Mix(h, &ep, sizeof ep);
  h = Mix(h, &generation, sizeof generation);
  auto it = entries_.find(h);
  // Different inputs can share a hash, so a hit is compared field by field. A changed generation
  // fails here and leads to a new layout.
  if (it != entries_.end() && it->second.text == text && it->second.style == style &&
      it->second.width == box.width && it->second.height == box.height && it->second.engine == ep &&
      it->second.generation == generation)
    return it->second.result;
  // Results are laid out in a box at the origin; labels offset them.
  auto result = std::make_shared<TextLayoutResult>();
  LayoutText(text, style, TextBox{0.0f, 0.0f, box.width, box.height}, engine, *result);
  // Results already handed out survive the clearing, since their holders share ownership.
  if (entries_.size() >= kMaxEntries)
    entries_.clear();
  // Replaces whatever entry had the same hash, so colliding texts take turns in one slot.
  entries_[h] = Entry{std::string(text), style, box.width, box.height, ep, generation, result};
  return result;
}

}  // namespace Engine
