#pragma once
// RichText: the one parser of the labels' markup, shared by every text
// engine, so measuring and drawing agree on what is visible.
//
// Tags (case-sensitive, no spaces inside the brackets but between the
// sprite's attributes):
//   <color=#RRGGBB> / <color=#RRGGBBAA> ... </color>   colour, nested
//   <size=NN%> ... </size>                               relative size
//   <smallcaps> ... </smallcaps>                         lower case drawn as
//                                                        smaller capitals
//   <link="ID"> or <link=ID> ... </link>                 a link id
//   <sprite name="NAME"> or <sprite name="NAME" tint=1>  an inline sprite,
//                                                        tinted by the colour
//                                                        only with tint=1
//   <noparse> ... </noparse>                             markup shown as text
// Tags are never visible characters; an inline sprite is one. Anything
// else between '<' and '>' (an unknown tag, a malformed colour or size, a
// '<' without '>') is shown as the text it is, never an error. A closing
// tag with nothing open is dropped. Invalid UTF-8 bytes show as U+FFFD.
// With rich text off the whole text is shown as it stands.
//
// EscapeRichText makes a player-supplied string safe to put into a label:
// every '<' is wrapped in <noparse>, so the string shows as typed and can
// open no tag.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

struct RichChar {
  char32_t code = 0;       // 0 for an inline sprite
  glm::vec4 color{1.0f};   // multiplied into the label's colour
  float sizeScale = 1.0f;  // of the label's font size
  bool smallCaps = false;
  int16_t link = -1;    // index into RichText::links, -1 none
  int16_t sprite = -1;  // index into RichText::sprites, -1 a glyph
};

struct RichSprite {
  std::string name;
  bool tint = false;
};

struct RichText {
  std::vector<RichChar> chars;  // the visible characters, in order
  std::vector<RichSprite> sprites;
  std::vector<std::string> links;

  void Clear() {
    chars.clear();
    sprites.clear();
    links.clear();
  }
};

// Parses into `out` (cleared first; its capacity is reused).
void ParseRichText(std::string_view text, bool richText, RichText& out);

std::string EscapeRichText(std::string_view text);

// UTF-8 decoding of one code point at `i` (advanced); U+FFFD for bad bytes.
char32_t DecodeUtf8(std::string_view text, size_t& i);

}  // namespace Engine
