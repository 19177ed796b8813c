/*
 * Exercises UI graphics on a live canvas: colour and alpha, partial fills, hit tests against
 * sprite pixels, text measurement, mesh modifiers and materials. The fixture starts a runtime with
 * a manual clock, puts a canvas in the active scene and installs a fake text engine with fixed
 * glyph widths, so expected sizes can be worked out by hand. Tests hang their graphics under that
 * canvas, change properties and query the component directly. The text engine is a global, so it
 * is installed before each test and removed after it.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/FakeTextEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace {

using Engine::Image;
using Engine::SceneObject;
using Engine::TextLabel;
using Engine::TransformKind;

// Shifts every vertex and records the order it ran in.
struct Nudge : Engine::Component, Engine::IMeshModifier {
  float dx = 0.0f;
  // Borrowed, and used without a null check, so it has to be set before the first mesh build and
  // outlive the last one.
  std::vector<std::string>* journal = nullptr;
  void ModifyMesh(std::vector<Engine::UIVertex>& vertices) override {
    for (Engine::UIVertex& v : vertices)
      v.position.x += dx;
    journal->push_back("nudge " + std::to_string(static_cast<int>(dx)));
  }
};

class GraphicFixture : public ::testing::Test {
 protected:
  // Members are built in declaration order and each depends on those above: the runtime takes the
  // clock's address, the root lives in the runtime's scene, and the canvas is a component of the
  // root.
  Engine::ManualClock clock{0};
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 1.0f / 60.0f}};
  SceneObject& root = runtime.Scenes().ActiveScene().CreateObject("Canvas", TransformKind::Rect);
  Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
  Engine::FakeTextEngine fake;

  void SetUp() override {
    Engine::ITextEngine::SetInstance(&fake);
    // Runs one frame with the canvas and the fake engine in place before the test body starts.
    runtime.Step(0.016f);
  }
  // The fake is a member and dies with the fixture, so the global pointer must be cleared first or
  // it would dangle.
  void TearDown() override { Engine::ITextEngine::SetInstance(nullptr); }

  SceneObject& Child(const char* name, glm::vec2 size) {
    SceneObject& o = root.CreateChild(name, TransformKind::Rect);
    o.GetRectTransform()->SetSizeDelta(size);
    return o;
  }
};

TEST_F(GraphicFixture, ColourRenderAlphaAndGroupAlphaMultiply) {
  SceneObject& panel = Child("panel", {100, 100});
  panel.AddComponent<Engine::CanvasGroup>().SetAlpha(0.5f);
  SceneObject& icon = panel.CreateChild("icon", TransformKind::Rect);
  auto& image = icon.AddComponent<Image>();
  image.SetColor({1.0f, 0.5f, 0.25f, 0.8f});
  image.SetRenderAlpha(0.5f);
  const glm::vec4 c = image.FinalColor();
  EXPECT_FLOAT_EQ(c.g, 0.5f);  // alpha scales, colour tints
  // The icon has no group of its own; the 0.5 of its parent's group reaches it through the
  // hierarchy, giving 0.8 * 0.5 * 0.5 = 0.2.
  EXPECT_FLOAT_EQ(c.a, 0.8f * 0.5f * 0.5f);
  // Values above 1 are clamped when set.
  image.SetRenderAlpha(3.0f);
  EXPECT_FLOAT_EQ(image.RenderAlpha(), 1.0f);
  EXPECT_EQ(image.GetCanvas(), &canvas);
}

TEST_F(GraphicFixture, FillMethodsCoverWhatTheAmountSays) {
  auto& image = Child("bar", {100, 20}).AddComponent<Image>();
  image.SetType(Image::Type::Filled);
  struct Case {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    glm::vec2 uv;
    bool covered;
  };
  using M = Image::FillMethod;
  // Points are in 0 to 1 across the rect, from the bottom left. A bar of 0.3 from the left covers
  // up to u = 0.3, so 0.29 and 0.31 straddle its edge; a vertical fill of 0.25 from the top starts
  // at v = 0.75 and misses 0.7. With origin 0 the full circle starts at the bottom, so a clockwise
  // quarter is the lower left and a counterclockwise one the lower right. An amount of 0 covers
  // nothing, not even the point on the starting edge.
  const Case cases[] = {
      {"bar from left, inside", M::Horizontal, 0, true, 0.3f, {0.29f, 0.5f}, true},
      {"bar from left, beyond", M::Horizontal, 0, true, 0.3f, {0.31f, 0.5f}, false},
      {"bar from right", M::Horizontal, 1, true, 0.3f, {0.8f, 0.5f}, true},
      {"vertical from top", M::Vertical, 1, true, 0.25f, {0.5f, 0.7f}, false},
      {"vertical from bottom", M::Vertical, 0, true, 0.25f, {0.5f, 0.2f}, true},
      {"radial360 quarter: left half-bottom", M::Radial360, 0, true, 0.25f, {0.2f, 0.3f}, true},
      {"radial360 quarter: right side", M::Radial360, 0, true, 0.25f, {0.8f, 0.3f}, false},
      {"radial360 ccw quarter: right side", M::Radial360, 0, false, 0.25f, {0.8f, 0.3f}, true},
      {"radial180 half: left top", M::Radial180, 0, true, 0.5f, {0.2f, 0.8f}, true},
      {"radial180 half: right", M::Radial180, 0, true, 0.5f, {0.9f, 0.2f}, false},
      {"radial90 half: near top edge", M::Radial90, 0, true, 0.5f, {0.1f, 0.9f}, true},
      {"radial90 half: near right edge", M::Radial90, 0, true, 0.5f, {0.9f, 0.1f}, false},
      {"empty", M::Horizontal, 0, true, 0.0f, {0.0f, 0.0f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One image serves the whole table, so each row sets all four inputs; otherwise a row would
    // inherit values from the one before.
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillClockwise(c.clockwise);
    image.SetFillAmount(c.amount);
    EXPECT_EQ(image.FillCovers(c.uv), c.covered);
  }
  image.SetFillAmount(1.7f);
  EXPECT_EQ(image.FillAmount(), 1.0f);
}

TEST_F(GraphicFixture, AlphaThresholdReadsTheSpritePixels) {
  SceneObject& o = Child("icon", {100, 100});
  o.GetRectTransform()->SetAnchoredPosition({0, 0});
  auto& image = o.AddComponent<Image>();
  auto tex = std::make_shared<Engine::Texture>(2, 1);
  // Four bytes a pixel, so index 3 is the alpha of the first pixel.
  tex->rgba[3] = 255;  // left pixel opaque, right transparent
  auto sprite = std::make_shared<Engine::Sprite>();
  sprite->texture = tex;
  sprite->width = 2;
  sprite->height = 1;
  image.SetSprite(sprite);
  // The canvas spans the screen, so the icon sits around 540,960.
  EXPECT_TRUE(image.IsRaycastLocationValid({520, 960}, nullptr));
  image.SetAlphaHitTestMinimumThreshold(0.5f);
  // The icon spans x 490 to 590 and each of the two pixels covers half of it: 520 falls on the
  // opaque left one, 560 on the transparent right one.
  EXPECT_TRUE(image.IsRaycastLocationValid({520, 960}, nullptr));
  EXPECT_FALSE(image.IsRaycastLocationValid({560, 960}, nullptr));
  // The preferred width comes from the sprite's 2 pixels, not from the rect's 100.
  EXPECT_FLOAT_EQ(image.PreferredWidth(), 2.0f);
}

TEST_F(GraphicFixture, LabelCountsVisibleCharactersLinesBoundsAndLinks) {
  SceneObject& o = Child("label", {200, 100});
  auto& label = o.AddComponent<TextLabel>();
  label.SetFontSize(20.0f);  // fake: 10 px a character, 20 px a line
  label.SetText("<color=#FFCC00>Tap</color> <link=\"help\">here</link> now<sprite name=\"coin\">");
  // Tags don't count but spaces and the inline sprite do: "Tap here now" is 12 characters, plus 1
  // for the sprite.
  EXPECT_EQ(label.CharacterCount(), 13);
  EXPECT_EQ(label.LineCount(), 1);
  const Engine::Rect b = label.TextBounds();
  EXPECT_FLOAT_EQ(b.x, -100.0f);  // top-left of a rect centred on its pivot
  // The sprite is as wide as the font size, 20 px, where a character takes 10.
  EXPECT_FLOAT_EQ(b.width, 12 * 10.0f + 20.0f);
  EXPECT_FLOAT_EQ(b.y + b.height, 50.0f);
  // "here" spans x 40..80 from the left edge; the label's centre is 540,960.
  EXPECT_EQ(label.FindIntersectingLink({540 - 100 + 45, 960 + 40}, nullptr), 0);
  EXPECT_EQ(label.LinkId(0), "help");
  EXPECT_EQ(label.FindIntersectingLink({540 - 100 + 5, 960 + 40}, nullptr), -1);
  // An index past the last link gives an empty string.
  EXPECT_EQ(label.LinkId(3), "");

  label.SetText(TextLabel::Escape("<color=#FF0000>Bob"));
  // Once escaped, the tag is shown as text and counted: 15 characters for the tag and 3 for the
  // name.
  EXPECT_EQ(label.CharacterCount(), 18);
  label.SetMaxVisibleCharacters(-4);
  EXPECT_EQ(label.MaxVisibleCharacters(), 0);
}

TEST_F(GraphicFixture, CoverageAnswersAreTheEnginesAndLayoutsReadTheNewEngine) {
  auto& label = Child("label", {200, 100}).AddComponent<TextLabel>();
  EXPECT_TRUE(label.HasCharacters("Straße"));
  fake.SetMissingGlyphs({U'ß'});
  EXPECT_FALSE(label.HasCharacters("Straße"));
  // A line break needs no glyph, so it doesn't make the text unsupported.
  EXPECT_TRUE(label.HasCharacters("Strasse\n"));
  label.SetText("abcd");
  label.SetFontSize(10.0f);
  EXPECT_FLOAT_EQ(label.PreferredWidth(), 20.0f);
  // Nothing on the label changes here, only the engine, so a width kept from the earlier
  // measurement would be stale. Four characters at size 10 go from 4 * 5 = 20 to 4 * 10 = 40.
  fake.SetAdvanceRatio(1.0f);
  EXPECT_FLOAT_EQ(label.PreferredWidth(), 40.0f);
  EXPECT_FLOAT_EQ(label.TextBounds().width, 40.0f);
}

TEST_F(GraphicFixture, MeshModifiersRewriteTheQuadInComponentOrderWhenEnabled) {
  SceneObject& icon = Child("icon", {40, 20});
  auto& image = icon.AddComponent<Image>();
  image.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
  std::vector<std::string> journal;
  auto& first = icon.AddComponent<Nudge>();
  first.dx = 1.0f;
  first.journal = &journal;
  auto& second = icon.AddComponent<Nudge>();
  second.dx = 10.0f;
  second.journal = &journal;
  std::vector<Engine::UIVertex> mesh;
  // Gives the plain quad, without modifiers: corners run bottom left, top left, top right, bottom
  // right, centred on the pivot.
  image.PopulateMesh(mesh);
  ASSERT_EQ(mesh.size(), 4u);
  EXPECT_EQ(mesh[0].position, glm::vec2(-20.0f, -10.0f));
  EXPECT_EQ(mesh[2].position, glm::vec2(20.0f, 10.0f));
  EXPECT_EQ(mesh[1].uv0, glm::vec2(0.0f, 1.0f));
  EXPECT_EQ(mesh[3].color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
  // Runs the modifiers over the quad in the order they were added: -20 + 1 + 10 = -9.
  image.BuildMesh(mesh);
  EXPECT_EQ(journal, (std::vector<std::string>{"nudge 1", "nudge 10"}));
  EXPECT_FLOAT_EQ(mesh[0].position.x, -9.0f);
  second.SetEnabled(false);
  // The vector still holds the previous result, so the build has to start again from a plain quad:
  // -20 + 1 = -19, with the disabled modifier left out.
  image.BuildMesh(mesh);
  EXPECT_FLOAT_EQ(mesh[0].position.x, -19.0f);
}

}  // namespace

namespace {

TEST_F(GraphicFixture, AGraphicsMaterialIsOneOfTheShaderItNames) {
  auto& image = Child("icon", {10, 10}).AddComponent<Image>();
  EXPECT_EQ(image.GetMaterial(), nullptr);  // no name, no material
  image.SetMaterial("Custom/UI/BlackAndWhite");
  // The image hands out a plain pointer, and the caller doesn't release it.
  const Engine::Material* material = image.GetMaterial();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->ShaderName(), "Custom/UI/BlackAndWhite");
  EXPECT_EQ(image.GetMaterial(), material);  // kept while the name stays
  // A new name must replace the material already made for the old one, so the test asks for it
  // again instead of using the earlier pointer.
  image.SetMaterial("Glow");
  ASSERT_NE(image.GetMaterial(), nullptr);
  EXPECT_EQ(image.GetMaterial()->ShaderName(), "Glow");
  image.SetMaterial("");
  EXPECT_EQ(image.GetMaterial(), nullptr);
}

}  // namespace
