/*
 * Turns UTF-8 text with inline tags into a flat list of styled characters. ParseRichText scans
 * once from left to right: ApplyTag changes the running State or adds a link or sprite, and Emit
 * stamps the current State onto each character it appends. Whatever is not a valid tag stays in
 * the output as plain text, so malformed markup never fails the parse.
 */
#include "engine/text/RichText.h"

#include <charconv>

#include "engine/platform/HexDigit.h"

namespace Engine {

// Needs i < s.size() and always moves i forward. Malformed input consumes one byte and yields
// U+FFFD, so decoding resumes at the next byte: a cut-off E2 82 gives two replacement characters.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int len = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + static_cast<size_t>(len) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Smallest code point allowed for each length, which rejects overlong forms: C0 80 decodes to 0,
  // below 0x80. Surrogates and values above 0x10FFFF are rejected as well.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += static_cast<size_t>(len);
  return cp;
}

namespace {

bool ParseColor(std::string_view v, glm::vec4& out) {
  if ((v.size() != 7 && v.size() != 9) || v[0] != '#')
    return false;
  float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  // k steps over digit pairs, with v[0] being the '#': "#FF8000" fills 1.0, 0.502 and 0.0 and
  // leaves alpha at 1.
  for (size_t k = 0; k + 1 < v.size(); k += 2) {
    const int hi = HexDigitValue(v[k + 1]), lo = HexDigitValue(v[k + 2]);
    if (hi < 0 || lo < 0)
      return false;
    c[k / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

bool ParseSize(std::string_view v, float& out) {
  if (v.size() < 2 || v.back() != '%')
    return false;
  int n = 0;
  const auto* end = v.data() + v.size() - 1;
  auto [p, ec] = std::from_chars(v.data(), end, n);
  // The number must reach right up to the percent sign, so "150%" gives 1.5 while "12.5%" is
  // refused.
  if (ec != std::errc() || p != end || n <= 0 || n > 1000)
    return false;
  out = static_cast<float>(n) / 100.0f;
  return true;
}

std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
    return v.substr(1, v.size() - 2);
  return v;
}

// <sprite name="NAME"> with an optional tint=0|1.
bool ParseSprite(std::string_view body, RichSprite& out) {
  constexpr std::string_view kHead = "sprite name=";
  if (body.substr(0, kHead.size()) != kHead)
    return false;
  std::string_view rest = body.substr(kHead.size());
  std::string_view name;
  if (!rest.empty() && rest.front() == '"') {
    const size_t close = rest.find('"', 1);
    if (close == std::string_view::npos)
      return false;
    name = rest.substr(1, close - 1);
    rest = rest.substr(close + 1);
  } else {
    const size_t sp = rest.find(' ');
    name = rest.substr(0, sp);
    rest = sp == std::string_view::npos ? std::string_view{} : rest.substr(sp);
  }
  if (name.empty())
    return false;
  bool tint = false;
  // rest still carries its leading space, so the comparisons include it; any other trailing text
  // refuses the whole tag.
  if (!rest.empty()) {
    if (rest == " tint=1")
      tint = true;
    else if (rest != " tint=0")
      return false;
  }
  out.name.assign(name);
  out.tint = tint;
  return true;
}

// Colours and sizes have separate stacks, so their tags may overlap without nesting. Small caps is
// a depth count. A link is a single index, -1 for none, so opening another replaces it.
struct State {
  glm::vec4 colors[16];
  int colorDepth = 0;
  float sizes[16];
  int sizeDepth = 0;
  int smallCaps = 0;
  int16_t link = -1;
};

void Emit(RichText& out, const State& st, char32_t code, int16_t sprite = -1) {
  RichChar c;
  c.code = code;
  c.color = st.colorDepth > 0 ? st.colors[st.colorDepth - 1] : glm::vec4(1.0f);
  // Only the innermost size counts; sizes do not multiply. 50% inside 200% gives 0.5.
  c.sizeScale = st.sizeDepth > 0 ? st.sizes[st.sizeDepth - 1] : 1.0f;
  c.smallCaps = st.smallCaps > 0;
  c.link = st.link;
  c.sprite = sprite;
  out.chars.push_back(c);
}

// Applies the tag `body` (between the brackets); false when it is not one.
bool ApplyTag(std::string_view body, State& st, RichText& out) {
  // A closing tag with nothing open is still accepted, so it disappears from the output instead of
  // showing as text.
  if (body == "/color") {
    if (st.colorDepth > 0)
      --st.colorDepth;
    return true;
  }
  if (body == "/size") {
    if (st.sizeDepth > 0)
      --st.sizeDepth;
    return true;
  }
  if (body == "smallcaps") {
    ++st.smallCaps;
    return true;
  }
  if (body == "/smallcaps") {
    if (st.smallCaps > 0)
      --st.smallCaps;
    return true;
  }
  if (body == "/link") {
    st.link = -1;
    return true;
  }
  if (body.substr(0, 6) == "color=") {
    glm::vec4 c;
    // The stack holds 16 colours; one more is refused and appears as text.
    if (!ParseColor(body.substr(6), c) || st.colorDepth == 16)
      return false;
    st.colors[st.colorDepth++] = c;
    return true;
  }
  if (body.substr(0, 5) == "size=") {
    float s;
    if (!ParseSize(body.substr(5), s) || st.sizeDepth == 16)
      return false;
    st.sizes[st.sizeDepth++] = s;
    return true;
  }
  if (body.substr(0, 5) == "link=") {
    const std::string_view id = Unquote(body.substr(5));
    // The index is kept in an int16_t with -1 meaning none, hence the cap of 0x7FFF entries, which
    // sprites share.
    if (id.empty() || id.find('"') != std::string_view::npos || out.links.size() >= 0x7FFF)
      return false;
    out.links.emplace_back(id);
    st.link = static_cast<int16_t>(out.links.size() - 1);
    return true;
  }
  if (body.substr(0, 7) == "sprite ") {
    RichSprite sprite;
    if (!ParseSprite(body, sprite) || out.sprites.size() >= 0x7FFF)
      return false;
    out.sprites.push_back(std::move(sprite));
    // The sprite takes a place in the character list as code 0, with the current style and link.
    Emit(out, st, 0, static_cast<int16_t>(out.sprites.size() - 1));
    return true;
  }
  return false;
}

void EmitPlain(std::string_view text, const State& st, RichText& out) {
  size_t i = 0;
  while (i < text.size())
    Emit(out, st, DecodeUtf8(text, i));
}

}  // namespace

void ParseRichText(std::string_view text, bool richText, RichText& out) {
  out.Clear();
  State st;
  if (!richText) {
    EmitPlain(text, st, out);
    return;
  }
  constexpr std::string_view kNoParse = "<noparse>";
  constexpr std::string_view kNoParseEnd = "</noparse>";
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      Emit(out, st, DecodeUtf8(text, i));
      continue;
    }
    // Tags inside are left as text, but the style already open still applies. Without an end
    // marker, the rest of the text is taken as plain.
    if (text.substr(i, kNoParse.size()) == kNoParse) {
      const size_t start = i + kNoParse.size();
      const size_t end = text.find(kNoParseEnd, start);
      EmitPlain(text.substr(start, end == std::string_view::npos ? end : end - start), st, out);
      i = end == std::string_view::npos ? text.size() : end + kNoParseEnd.size();
      continue;
    }
    const size_t close = text.find('>', i + 1);
    const size_t reopen = text.find('<', i + 1);
    // A '<' that meets another '<' before any '>' is not a tag start. In "a < b" followed by a
    // colour tag, the first bracket stays text and the tag still applies.
    if (close != std::string_view::npos && (reopen == std::string_view::npos || close < reopen) &&
        ApplyTag(text.substr(i + 1, close - i - 1), st, out)) {
      i = close + 1;
      continue;
    }
    // Only the bracket is emitted; the refused tag's body is then scanned as ordinary text.
    Emit(out, st, '<');
    ++i;
  }
}

std::string EscapeRichText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Each '<' gets its own noparse pair, so ParseRichText with richText on gives back the
    // original character. Nothing else can start a tag, so other bytes are copied unchanged.
    if (c == '<')
      out += "<noparse><</noparse>";
    else
      out += c;
  }
  return out;
}

}  // namespace Engine
