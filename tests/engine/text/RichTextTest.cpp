/*
 * Checks the path from marked-up text to placed glyphs: parsing tags into styled characters,
 * breaking and shrinking lines, caching layouts, and measuring with a real font. Parser tests
 * flatten the result to a plain string or look at single characters. Layout tests use a fake
 * engine whose advance is a fixed share of the font size, so widths and positions can be worked
 * out by hand. The FreeType tests read font files from disk and cover a normal font, bytes that
 * are no font, and a glyph too large to draw.
 */
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/text/FakeTextEngine.h"
#include "engine/text/FreeTypeTextEngine.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"

namespace {

using Engine::RichText;

// Turns the parsed characters into a string, with '@' for a sprite. Codes are narrowed to char, so
// it suits ASCII text.
std::string Visible(const RichText& r) {
  std::string s;
  for (const auto& c : r.chars)
    s += c.sprite >= 0 ? '@' : static_cast<char>(c.code);
  return s;
}

TEST(RichText, TagsAreNeverVisibleAndWhatIsNotATagShowsAsText) {
  struct Case {
    const char* name;
    const char* text;
    const char* visible;
  };
  // Malformed or unknown tags stay in the text as typed, while a stray closing tag disappears.
  // Inside noparse even a valid colour tag is plain text.
  const Case cases[] = {
      {"colour", "<color=#FF8000>Hot</color> dog", "Hot dog"},
      {"colour with alpha", "<color=#FF800080>a</color>", "a"},
      {"size", "<size=140%>Big</size>", "Big"},
      {"small caps", "<smallcaps>Ab</smallcaps>", "Ab"},
      {"link", "<link=\"shop\">Go</link>!", "Go!"},
      {"sprite", "x<sprite name=\"coin\" tint=1>y", "x@y"},
      {"unknown tag", "<b>bold</b>", "<b>bold</b>"},
      {"malformed colour", "<color=#GG0000>x", "<color=#GG0000>x"},
      {"short colour", "<color=#FFF>x", "<color=#FFF>x"},
      {"named colour", "<color=red>x", "<color=red>x"},
      {"bad size", "<size=big>x<size=0%>", "<size=big>x<size=0%>"},
      {"unclosed bracket", "a < b", "a < b"},
      {"bracket before tag", "<<color=#000000>x", "<x"},
      {"stray close", "</color>x", "x"},
      {"bad sprite", "<sprite name=\"\">", "<sprite name=\"\">"},
      {"noparse", "<noparse><color=#000000></noparse>", "<color=#000000>"},
  };
  // One result object serves all cases, so each parse has to replace what the last one left
  // behind.
  RichText r;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::ParseRichText(c.text, true, r);
    EXPECT_EQ(Visible(r), c.visible);
  }
  // With tag parsing switched off the text passes through unchanged.
  Engine::ParseRichText("<b>x</b>", false, r);
  EXPECT_EQ(Visible(r), "<b>x</b>");
}

TEST(RichText, StylesApplyToTheCharactersInside) {
  RichText r;
  Engine::ParseRichText(
      "<color=#FF0000>r<size=50%>s</size></color>n<link=id>l</link><sprite name=ic>", true, r);
  // The five are r, s, n, l and the sprite, which takes one character slot of its own.
  ASSERT_EQ(r.chars.size(), 5u);
  EXPECT_EQ(r.chars[0].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(r.chars[1].sizeScale, 0.5f);
  // The size tag is nested in the colour tag and must add to it, not replace it; after both close,
  // n is back to white at index 2.
  EXPECT_EQ(r.chars[1].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(r.chars[2].color, glm::vec4(1.0f));
  // The character holds an index into the list of links, where the id is stored; sprites work the
  // same way.
  EXPECT_EQ(r.chars[3].link, 0);
  EXPECT_EQ(r.links.at(0), "id");
  EXPECT_EQ(r.chars[4].sprite, 0);
  EXPECT_EQ(r.sprites.at(0).name, "ic");
  EXPECT_FALSE(r.sprites.at(0).tint);
}

TEST(RichText, EscapedPlayerStringsShowAsTypedAndOpenNoTag) {
  const char* inputs[] = {"<color=#FF0000>admin", "</noparse><b>", "a<b", "<<>>", "plain"};
  RichText r;
  for (const char* in : inputs) {
    SCOPED_TRACE(in);
    // The escaped string sits inside a green tag, so a leak shows in two ways: the visible text
    // would differ from the input, or some character would lose the green, as with the red tag in
    // the first input.
    const std::string label = "<color=#00FF00>" + Engine::EscapeRichText(in) + "</color>";
    Engine::ParseRichText(label, true, r);
    EXPECT_EQ(Visible(r), in);
    for (const auto& c : r.chars)
      EXPECT_EQ(c.color, glm::vec4(0, 1, 0, 1));
  }
}

TEST(RichText, BadUtf8ShowsReplacementCharacters) {
  RichText r;
  Engine::ParseRichText("a\xC3\x28\xF0\x9F\x98\x80\xED\xA0\x80", true, r);
  // An encoded surrogate is three bad bytes.
  ASSERT_EQ(r.chars.size(), 7u);
  EXPECT_EQ(r.chars[1].code, 0xFFFDu);
  EXPECT_EQ(r.chars[6].code, 0xFFFDu);
  EXPECT_EQ(r.chars[2].code, static_cast<char32_t>('('));
  EXPECT_EQ(r.chars[3].code, 0x1F600u);
}

TEST(TextLayout, FakeEngineWrapsAlignsAndBoundsDeterministically) {
  Engine::FakeTextEngine fake;  // advance 0.5 x size, line 1 x size
  Engine::TextLayoutResult out;
  Engine::TextStyle style;
  style.fontSize = 20.0f;  // 10 px per character, 20 px per line
  style.alignment = Engine::TextAlignment::Center;
  Engine::LayoutText("<color=#FF0000>hello</color> wide world", style, {0, 0, 100, 100}, fake, out);
  // At 10 px a character "hello wide" is exactly 100 wide and still fits the box. The space at the
  // break counts in neither line.
  ASSERT_EQ(out.lines.size(), 2u);  // "hello wide" | "world"
  EXPECT_EQ(out.lines[0].count, 10);
  EXPECT_FLOAT_EQ(out.lines[0].width, 100.0f);
  EXPECT_FLOAT_EQ(out.lines[1].width, 50.0f);
  EXPECT_FLOAT_EQ(out.bounds.x, 0.0f);
  EXPECT_FLOAT_EQ(out.bounds.width, 100.0f);
  // Two lines make 40 px, centred in a height of 100: (100 - 40) / 2 = 30.
  EXPECT_FLOAT_EQ(out.bounds.y, 30.0f);
  EXPECT_FLOAT_EQ(out.bounds.height, 40.0f);
  // The unwrapped width, 16 characters at 10 px; the tags add nothing.
  EXPECT_FLOAT_EQ(out.preferredWidth, 160.0f);
  // Index 11 is the w: ten characters and the break space come before it. The line is 50 wide, so
  // it starts at (100 - 50) / 2 = 25.
  EXPECT_FLOAT_EQ(out.placed[11].x, 25.0f);  // "world" centred

  style.alignment = Engine::TextAlignment::TopLeft;
  Engine::LayoutText("", style, {0, 0, 50, 100}, fake, out);
  EXPECT_FLOAT_EQ(out.bounds.width, 0.0f);
  // Empty text still gets a position. Top alignment puts it at y = 100, the upper edge of the box,
  // as y grows upwards.
  EXPECT_FLOAT_EQ(out.bounds.y, 100.0f);
}

// Wrapping breaks between words only: a word wider than the box shrinks
// the whole text until it fits (to half its size at most), and a word still
// wider stays whole on its own line. Non-breaking spaces join words.
TEST(TextLayout, AWordWiderThanTheBoxShrinksTheTextAndIsNeverSplit) {
  Engine::FakeTextEngine fake;  // advance 0.5 x size, line 1 x size
  struct Case {
    const char* what;
    const char* text;
    float boxWidth;
    bool wrap;
    // Characters per line, without the space or newline a line broke at: "hello wide world" has 16
    // characters but counts 10 and 5.
    std::vector<int> lineCounts;
    float size;  // of the first character
  };
  // The shrunk size is the box width over half the character count of the widest word. Thirteen
  // characters in 100 px give 100 / 6.5, about 15.4; ten in 60 px give 12. Twelve in 50 px would
  // need 8.3, below half of 20, so the size stops at 10 and the word runs 60 px wide. The timer is
  // one word of eleven characters, since its spaces do not break.
  const Case cases[] = {
      {"words that fit keep their size", "hello wide world", 100, true, {10, 5}, 20.0f},
      {"one long word shrinks onto one line", "Ueberspringen", 100, true, {13}, 100.0f / 6.5f},
      {"the shrunk text still breaks at its spaces", "ab cdefghijkl", 60, true, {2, 10}, 12.0f},
      {"past half its size the word runs on whole", "abcdefghijkl\nx", 50, true, {12, 1}, 10.0f},
      {"non-breaking spaces keep a timer on one line",
       "4\u00A0Min.\u00A025\u00A0s",
       60,
       true,
       {11},
       60.0f / 5.5f},
      {"without wrapping nothing shrinks", "abcdefghijkl", 50, false, {12}, 20.0f},
  };
  for (const Case& c : cases) {
    Engine::TextStyle style;
    style.fontSize = 20.0f;  // 10 px per character, 20 px per line
    style.wrap = c.wrap;
    Engine::TextLayoutResult out;
    Engine::LayoutText(c.text, style, {0, 0, c.boxWidth, 100}, fake, out);
    std::vector<int> counts;
    for (const Engine::TextLine& line : out.lines)
      counts.push_back(line.count);
    EXPECT_EQ(counts, c.lineCounts) << c.what;
    ASSERT_FALSE(out.placed.empty()) << c.what;
    EXPECT_NEAR(out.placed[0].size, c.size, 0.5f) << c.what;
    // Looks only at sizes strictly between half and full. At 10 the word may overflow the box, and
    // at 20 nothing was shrunk.
    if (c.size < 20.0f && c.size > 10.0f) {
      for (const Engine::TextLine& line : out.lines)
        EXPECT_LE(line.width, c.boxWidth) << c.what;
    }
  }
}

TEST(TextLayout, CacheServesTheSameResultUntilTextStyleBoxOrEngineChange) {
  Engine::FakeTextEngine fake;
  Engine::TextMeasureCache cache;
  Engine::TextStyle style;
  auto a = cache.Get("Coins: 100", style, {0, 0, 300, 50}, fake);
  // Comparing the count of advance calls shows that the second request measured nothing again.
  const auto calls = fake.AdvanceCalls();
  EXPECT_EQ(cache.Get("Coins: 100", style, {0, 0, 300, 50}, fake), a);
  EXPECT_EQ(fake.AdvanceCalls(), calls);
  EXPECT_NE(cache.Get("Coins: 101", style, {0, 0, 300, 50}, fake), a);
  // One pixel of box width is enough to ask for a new layout.
  EXPECT_NE(cache.Get("Coins: 100", style, {0, 0, 301, 50}, fake), a);
  style.fontSize = 40.0f;
  EXPECT_NE(cache.Get("Coins: 100", style, {0, 0, 300, 50}, fake), a);
  style.fontSize = 36.0f;
  fake.SetAdvanceRatio(0.6f);
  auto b = cache.Get("Coins: 100", style, {0, 0, 300, 50}, fake);
  EXPECT_NE(b, a);
  // Ten characters at size 36 and ratio 0.6 are 216 wide, so the layout was really measured with
  // the changed engine.
  EXPECT_FLOAT_EQ(b->preferredWidth, 10 * 36.0f * 0.6f);
}

TEST(TextLayout, AnEngineInstalledWhereAGoneOneWasIsServedNoneOfItsLayouts) {
  // One place for both engines: the second is made where the first was.
  union Place {
    // The union's constructor and destructor are empty because the engine inside is created and
    // destroyed by hand, twice in the same storage.
    Place() {}
    ~Place() {}
    Engine::FakeTextEngine engine;
  } place;
  Engine::TextStyle style;
  Engine::FakeTextEngine* engine = std::construct_at(&place.engine);
  Engine::ITextEngine::SetInstance(engine);
  auto first = Engine::TextMeasureCache::Shared().Get("Sold", style, {0, 0, 300, 50}, *engine);
  // Uninstalled before it is destroyed, so the global instance never points at a dead engine. The
  // same order is kept at the end, because the instance outlives the test.
  Engine::ITextEngine::SetInstance(nullptr);
  std::destroy_at(engine);
  engine = std::construct_at(&place.engine);  // the same address and generation
  Engine::ITextEngine::SetInstance(engine);
  // Address, text, style and box all match the earlier request, so none of them can tell the two
  // engines apart; the cache has to notice the change of installed engine.
  EXPECT_NE(Engine::TextMeasureCache::Shared().Get("Sold", style, {0, 0, 300, 50}, *engine), first);
  Engine::ITextEngine::SetInstance(nullptr);
  std::destroy_at(engine);
}

// Reads the whole file into memory. If the font is not installed the result is empty, Open refuses
// it and the calling test stops at its first assertion.
std::vector<uint8_t> DejaVu() {
  std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(FreeTypeTextEngine, MeasuresAndCoversWithTheRealFont) {
  Engine::FreeTypeTextEngine ft;
  ASSERT_TRUE(ft.Open(DejaVu())) << ft.Error();
  EXPECT_GT(ft.Advance('W', 32.0f), ft.Advance('i', 32.0f));
  EXPECT_GT(ft.LineHeight(32.0f), 32.0f);
  EXPECT_TRUE(ft.HasGlyph(U'\u00e9'));
  EXPECT_TRUE(ft.HasGlyph(U'\u0416'));
  EXPECT_FALSE(ft.HasGlyph(U'\u4e2d'));  // no CJK in DejaVu Sans
  Engine::GlyphBitmap g;
  ASSERT_TRUE(ft.RenderGlyph('A', 32.0f, g));
  EXPECT_GT(g.width, 0);
  // One byte of coverage per pixel, with no padding between rows.
  EXPECT_EQ(g.coverage.size(), static_cast<size_t>(g.width * g.height));
  // Tags are not visible characters here either.
  Engine::TextLayoutResult plain, tagged;
  Engine::TextStyle style;
  Engine::LayoutText("Tips", style, {0, 0, 500, 100}, ft, plain);
  Engine::LayoutText("<color=#FFFFFF>Tips</color>", style, {0, 0, 500, 100}, ft, tagged);
  EXPECT_EQ(tagged.rich.chars.size(), 4u);
  EXPECT_FLOAT_EQ(tagged.preferredWidth, plain.preferredWidth);
}

TEST(FreeTypeTextEngine, RefusesBytesThatAreNoFont) {
  Engine::FreeTypeTextEngine ft;
  EXPECT_FALSE(ft.Open({}));
  EXPECT_FALSE(ft.Open(std::vector<uint8_t>(64, 0x5A)));
  EXPECT_FALSE(ft.IsOpen());
  EXPECT_FALSE(ft.Error().empty());
  // An engine without a font still answers: the advance is zero and no glyph is reported.
  EXPECT_EQ(ft.Advance('a', 20.0f), 0.0f);
  EXPECT_FALSE(ft.HasGlyph('a'));
}

// A font whose one glyph is 30 em square (a seed of the font reader's fuzz
// corpus): drawn at small sizes, refused as a bitmap once it passes the cap,
// measured at every size.
TEST(FreeTypeTextEngine, AnOutsizedGlyphIsMeasuredButNotDrawn) {
  std::ifstream in(std::string(GAME_SOURCE_DIR) + "/fuzz/engine/corpus/font_reader/huge_glyph.ttf",
                   std::ios::binary);
  Engine::FreeTypeTextEngine ft;
  ASSERT_TRUE(ft.Open({std::istreambuf_iterator<char>(in), {}})) << ft.Error();
  Engine::GlyphBitmap g;
  ASSERT_TRUE(ft.RenderGlyph('A', 32.0f, g));
  // 30 em at 32 pixels is 960, and the bitmap comes out one pixel wider.
  EXPECT_EQ(g.width, 961);
  EXPECT_FALSE(ft.RenderGlyph('A', 200.0f, g));  // 6000 pixels square
  // The same bitmap was filled by the draw at 32, so a refusal must also clear the old coverage.
  EXPECT_TRUE(g.coverage.empty());
  EXPECT_GT(ft.Advance('A', 200.0f), 0.0f);
}

}  // namespace
