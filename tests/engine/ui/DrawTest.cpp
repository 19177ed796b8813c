#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/render/ISpriteSource.h"
#include "engine/render/LoadedTextures.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/FreeTypeTextEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshModifier.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiGlow.h"
#include "tests/engine/TestSupport.h"

namespace {

using Engine::Image;
using Engine::SceneObject;
using Engine::TransformKind;

// Shows only the left half of the sprite.
class LeftHalf final : public Engine::Component, public Engine::IMeshModifier {
 public:
  void ModifyMesh(std::vector<Engine::UIVertex>& vertices) override {
    for (Engine::UIVertex& v : vertices)
      v.uv0.x *= 0.5f;
  }
};

// Packs the texture coordinates as the glow does (12 bits each, v high),
// with the shine position 0.5 in the second value.
class GlowPacking final : public Engine::Component, public Engine::IMeshModifier {
 public:
  void ModifyMesh(std::vector<Engine::UIVertex>& vertices) override {
    for (Engine::UIVertex& v : vertices)
      v.uv0 = {std::floor(v.uv0.y * 4095.0f) * 4096.0f + std::floor(v.uv0.x * 4095.0f),
               std::floor(0.5f * 4095.0f) * 4096.0f};
  }
};

class DrawFixture : public ::testing::Test {
 protected:
  std::filesystem::path content =
      std::filesystem::temp_directory_path() / ("ui_draw_" + std::to_string(::getpid()));
  Engine::ManualClock clock{0};
  std::unique_ptr<Engine::Runtime> runtime;
  SceneObject* root = nullptr;
  Engine::SoftwareRenderer renderer;

  void SetUp() override {
    std::filesystem::create_directories(content / "Sprites");
    Engine::Texture red(2, 2);
    for (size_t i = 0; i < red.rgba.size(); i += 4)
      red.rgba[i] = red.rgba[i + 3] = 255;
    std::string error;
    ASSERT_TRUE(Engine::PngCodec::WritePng(red, content / "Sprites/red.png", error));
    // Red on the left, green on the right: four texels each, so a filtered
    // sample a texel away from the middle is one colour.
    Engine::Texture halves(8, 1);
    for (int x = 0; x < 8; ++x)
      halves.rgba[static_cast<size_t>(x) * 4 + (x < 4 ? 0 : 1)] =
          halves.rgba[static_cast<size_t>(x) * 4 + 3] = 255;
    ASSERT_TRUE(Engine::PngCodec::WritePng(halves, content / "Sprites/halves.png", error));
    // A panel whose every texel differs, with borders of 3 (the middle 2 x 2).
    Engine::Texture panel(8, 8);
    for (size_t i = 0; i < 64; ++i) {
      panel.rgba[i * 4] = static_cast<uint8_t>(i * 4);
      panel.rgba[i * 4 + 1] = static_cast<uint8_t>(255 - i * 3);
      panel.rgba[i * 4 + 2] = static_cast<uint8_t>((i * 37) % 256);
      panel.rgba[i * 4 + 3] = 255;
    }
    ASSERT_TRUE(Engine::PngCodec::WritePng(panel, content / "Sprites/panel.png", error));
    // White with a transparent black texel beside it.
    Engine::Texture edge(2, 1);
    edge.rgba = {255, 255, 255, 255, 0, 0, 0, 0};
    ASSERT_TRUE(Engine::PngCodec::WritePng(edge, content / "Sprites/edge.png", error));
    std::ofstream(content / "Sprites/SpriteBorders.json") << R"({"panel": [3, 3, 3, 3]})";
    runtime = std::make_unique<Engine::Runtime>(Engine::Runtime::Options{&clock, content, 0.016f});
    root = &runtime->Scenes().ActiveScene().CreateObject("Canvas", TransformKind::Rect);
    root->AddComponent<Engine::Canvas>();
    runtime->SetRenderer(&renderer);
    runtime->Step(0.016f);  // the root canvas takes the screen
  }
  void TearDown() override {
    runtime.reset();
    std::filesystem::remove_all(content);
  }

  SceneObject& Box(SceneObject& parent,
                   const char* name,
                   glm::vec2 bottomLeft,
                   glm::vec2 size,
                   glm::vec4 color) {
    SceneObject& o = parent.CreateChild(name, TransformKind::Rect);
    auto* r = o.GetRectTransform();
    r->SetAnchorMin({0, 0});
    r->SetAnchorMax({0, 0});
    r->SetPivot({0, 0});
    r->SetSizeDelta(size);
    const glm::vec2 origin = glm::vec2(parent.GetRectTransform()->Position()) +
                             parent.GetRectTransform()->GetRect().Min();
    r->SetAnchoredPosition(bottomLeft - origin);
    o.AddComponent<Image>().SetColor(color);
    return o;
  }
};

TEST_F(DrawFixture, TheFrameDrawsCanvasesInOrderWithMasksFillsAndSprites) {
  EngineTest::CapturedErrors errors;
  SceneObject& back = Box(*root, "back", {100, 100}, {200, 200}, {0, 0, 1, 1});
  Box(*root, "front", {150, 150}, {50, 50}, {0, 1, 0, 1});
  back.AddComponent<Engine::RectMask2D>();
  Box(back, "clipped", {250, 250}, {200, 200}, {1, 1, 1, 1});
  SceneObject& bar = Box(*root, "bar", {400, 100}, {100, 20}, {1, 1, 0, 1});
  bar.GetComponent<Image>()->SetType(Image::Type::Filled);
  bar.GetComponent<Image>()->SetFillMethod(Image::FillMethod::Horizontal);
  bar.GetComponent<Image>()->SetFillAmount(0.25f);
  SceneObject& icon = Box(*root, "icon", {600, 100}, {40, 40}, {1, 1, 1, 1});
  icon.GetComponent<Image>()->SetSpriteName("red");
  SceneObject& missing = Box(*root, "missing", {700, 100}, {40, 40}, {1, 1, 1, 1});
  missing.GetComponent<Image>()->SetSpriteName("nope");
  Engine::ContentSpriteSource sprites(runtime->GetResources());
  runtime->Drawer().SetSpriteSource(&sprites);
  runtime->Step(0.016f);
  runtime->Step(0.016f);

  EXPECT_EQ(renderer.PixelAt(110, 110), glm::u8vec4(0, 0, 255, 255));
  EXPECT_EQ(renderer.PixelAt(160, 160), glm::u8vec4(0, 255, 0, 255));  // later sibling on top
  EXPECT_EQ(renderer.PixelAt(260, 260), glm::u8vec4(255, 255, 255, 255));
  EXPECT_EQ(renderer.PixelAt(320, 320), glm::u8vec4(0, 0, 0, 255));  // outside the mask
  EXPECT_EQ(renderer.PixelAt(410, 110), glm::u8vec4(255, 255, 0, 255));
  EXPECT_EQ(renderer.PixelAt(440, 110), glm::u8vec4(0, 0, 0, 255));  // beyond the fill
  EXPECT_EQ(renderer.PixelAt(620, 120), glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(renderer.PixelAt(720, 120), glm::u8vec4(0, 0, 0, 255));  // missing: nothing drawn
  ASSERT_EQ(errors.entries.size(), 1u);  // and named once over two frames
  EXPECT_NE(errors.entries[0].find("nope"), std::string::npos);
}

// The statistics view's texture figures: what the sprite source read and
// still holds.
TEST_F(DrawFixture, TheSpriteSourceCountsTheTexturesItLoaded) {
  EngineTest::CapturedErrors errors;
  const Engine::LoadedTextures* before = Engine::LoadedTextures::Current();
  {
    Engine::ContentSpriteSource sprites(runtime->GetResources());
    const Engine::LoadedTextures& loaded = sprites.Loaded();
    EXPECT_EQ(Engine::LoadedTextures::Current(), &loaded);
    ASSERT_NE(sprites.FindSprite("red"), nullptr);
    ASSERT_NE(sprites.FindSprite("red"), nullptr);  // kept: read once
    EXPECT_EQ(sprites.FindSprite("nope"), nullptr);
    EXPECT_EQ(loaded.Count(), 1);
    EXPECT_EQ(loaded.Bytes(), 2 * 2 * 4);
    ASSERT_NE(sprites.FindSprite("halves"), nullptr);
    EXPECT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Bytes(), 2 * 2 * 4 + 8 * 1 * 4);
  }
  EXPECT_EQ(Engine::LoadedTextures::Current(), before);
}

TEST_F(DrawFixture, AMeshModifierChangesWhatTheImageShowsAndTheGlowMaterialDrawsTheGlow) {
  Engine::ContentSpriteSource sprites(runtime->GetResources());
  runtime->Drawer().SetSpriteSource(&sprites);
  const auto sprite = [&](SceneObject& o) -> SceneObject& {
    o.GetComponent<Image>()->SetSpriteName("halves");
    return o;
  };
  sprite(Box(*root, "plain", {100, 100}, {40, 20}, {1, 1, 1, 1}));
  SceneObject& half = sprite(Box(*root, "half", {200, 100}, {40, 20}, {1, 1, 1, 1}));
  half.AddComponent<LeftHalf>();
  SceneObject& off = sprite(Box(*root, "off", {300, 100}, {40, 20}, {1, 1, 1, 1}));
  off.AddComponent<LeftHalf>().SetEnabled(false);
  SceneObject& glow = sprite(Box(*root, "glow", {400, 100}, {40, 20}, {1, 1, 1, 1}));
  glow.AddComponent<GlowPacking>();
  glow.GetComponent<Image>()->SetMaterial(std::string(Engine::kGlowMaterial));
  // The glow material alone, without the packing modifier, changes nothing.
  SceneObject& named = sprite(Box(*root, "named", {500, 100}, {40, 20}, {1, 1, 1, 1}));
  named.GetComponent<Image>()->SetMaterial(std::string(Engine::kGlowMaterial));
  // A sliced glowing panel has one halo round its outline: none of it falls
  // inside, where the panel shows as the same panel does without a glow.
  const auto panel = [&](const char* name, glm::vec2 at) -> SceneObject& {
    SceneObject& o = Box(*root, name, at, {40, 20}, {1, 1, 1, 1});
    o.GetComponent<Image>()->SetSpriteName("panel");
    o.GetComponent<Image>()->SetType(Image::Type::Sliced);
    return o;
  };
  SceneObject& sliced = panel("sliced", {600, 100});
  sliced.AddComponent<GlowPacking>();
  sliced.GetComponent<Image>()->SetMaterial(std::string(Engine::kGlowMaterial));
  panel("sliced plain", {700, 100});
  // A glowing image inside a glowing one takes no halo of its own.
  SceneObject& outer = sprite(Box(*root, "outer", {800, 100}, {60, 40}, {1, 1, 1, 1}));
  SceneObject& inner = sprite(Box(outer, "inner", {802, 110}, {12, 20}, {1, 1, 1, 1}));
  for (SceneObject* o : {&outer, &inner}) {
    o->AddComponent<GlowPacking>();
    o->GetComponent<Image>()->SetMaterial(std::string(Engine::kGlowMaterial));
  }
  runtime->Step(0.016f);
  for (const glm::ivec2 at : {glm::ivec2(1, 1), glm::ivec2(5, 10), glm::ivec2(35, 10),
                              glm::ivec2(20, 4), glm::ivec2(20, 16), glm::ivec2(38, 18)})
    EXPECT_EQ(renderer.PixelAt(600 + at.x, 100 + at.y), renderer.PixelAt(700 + at.x, 100 + at.y))
        << "inside the sliced glow at " << at.x << "," << at.y;

  const glm::u8vec4 red(255, 0, 0, 255), green(0, 255, 0, 255), black(0, 0, 0, 255);
  struct Case {
    const char* what;
    int x, y;
    glm::u8vec4 pixel;
  };
  const glm::u8vec4 gold(255, 214, 64, 255);  // the glow colour at full strength
  const Case cases[] = {
      {"plain: left half of the sprite", 110, 110, red},
      {"plain: right half", 130, 110, green},
      {"modified: the left half stretched over all", 230, 110, red},
      {"disabled modifier: as before", 330, 110, green},
      {"glow: the sprite inside", 410, 110, red},
      {"glow: the sprite inside, right", 430, 110, green},
      {"glow: the innermost band just outside", 441, 110, gold},
      {"glow: below the sprite", 420, 98, gold},
      {"glow: the outer bands fade", 450, 110, glm::u8vec4(64, 54, 16, 255)},
      {"glow: nothing beyond the halo", 455, 110, black},
      {"material alone: as before", 530, 110, green},
      {"material alone: no halo", 541, 110, black},
      {"sliced glow: the band round the outline", 641, 110, gold},
      {"sliced glow: below the outline", 620, 98, gold},
      {"nested glow: the outer halo", 861, 120, gold},
      {"nested glow: the outer image beside the inner one, no inner halo", 816, 120, red},
  };
  for (const Case& c : cases)
    EXPECT_EQ(renderer.PixelAt(c.x, c.y), c.pixel) << c.what;
}

// A sliced panel's corners are the sprite's corners at the canvas scale,
// whatever the panel's size: at two sizes they hold the same pixels, where
// the same sprite stretched whole does not.
TEST_F(DrawFixture, ASlicedPanelKeepsItsCornerPixelsAtTwoSizes) {
  Engine::ContentSpriteSource sprites(runtime->GetResources());
  runtime->Drawer().SetSpriteSource(&sprites);
  const auto panel = [&](const char* name, glm::vec2 at, glm::vec2 size, Image::Type type) {
    SceneObject& o = Box(*root, name, at, size, {1, 1, 1, 1});
    o.GetComponent<Image>()->SetSpriteName("panel");
    o.GetComponent<Image>()->SetType(type);
  };
  panel("small", {100, 100}, {40, 30}, Image::Type::Sliced);
  panel("large", {300, 100}, {200, 120}, Image::Type::Sliced);
  panel("stretched", {600, 100}, {200, 120}, Image::Type::Simple);
  runtime->Step(0.016f);
  ASSERT_EQ(sprites.FindSprite("panel")->border, glm::vec4(3, 3, 3, 3));

  const float scale = root->GetComponent<Engine::Canvas>()->ScaleFactor();
  const int corner = static_cast<int>(std::floor(3 * scale));
  ASSERT_GE(corner, 2);
  // Each corner's pixels, counted from the panel's own corner.
  const auto corners = [&](int x0, int y0, int w, int h) {
    std::vector<glm::u8vec4> out;
    for (int dy = 0; dy < corner; ++dy)
      for (int dx = 0; dx < corner; ++dx) {
        out.push_back(renderer.PixelAt(x0 + dx, y0 + dy));
        out.push_back(renderer.PixelAt(x0 + w - 1 - dx, y0 + dy));
        out.push_back(renderer.PixelAt(x0 + dx, y0 + h - 1 - dy));
        out.push_back(renderer.PixelAt(x0 + w - 1 - dx, y0 + h - 1 - dy));
      }
    return out;
  };
  const auto px = [scale](float v) { return static_cast<int>(std::lround(v * scale)); };
  const auto small = corners(px(100), px(100), px(40), px(30));
  EXPECT_EQ(small, corners(px(300), px(100), px(200), px(120)));
  EXPECT_NE(small, corners(px(600), px(100), px(200), px(120)));
  // The bottom-left texel itself shows in the corner.
  EXPECT_EQ(renderer.PixelAt(px(100), px(100)), glm::u8vec4(224, 87, 24, 255));
}

// A sprite's borders file that does not read, or borders that do not fit,
// are named once and the sprite is drawn without borders.
TEST_F(DrawFixture, BordersThatDoNotFitAreReportedAndLeftOut) {
  std::filesystem::create_directories(content / "Other");
  std::filesystem::copy_file(content / "Sprites/panel.png", content / "Other/panel.png");
  std::filesystem::copy_file(content / "Sprites/panel.png", content / "Other/wide.png");
  std::filesystem::copy_file(content / "Sprites/panel.png", content / "Other/odd.png");
  std::ofstream(content / "Other/SpriteBorders.json")
      << R"({"panel": [1, 2, 3, 4], "wide": [5, 0, 4, 0], "odd": [1, 2, -3, 4]})";
  {
    EngineTest::CapturedErrors errors;
    Engine::ContentSpriteSource sprites(runtime->GetResources(), "Other");
    EXPECT_EQ(sprites.FindSprite("panel")->border, glm::vec4(1, 2, 3, 4));
    EXPECT_EQ(sprites.FindSprite("wide")->border, glm::vec4(0));
    EXPECT_EQ(sprites.FindSprite("odd")->border, glm::vec4(0));
    EXPECT_EQ(sprites.FindSprite("wide")->border, glm::vec4(0));  // named once
    ASSERT_EQ(errors.entries.size(), 2u) << ::testing::PrintToString(errors.entries);
    EXPECT_NE(errors.entries[0].find("'odd'"), std::string::npos) << errors.entries[0];
    EXPECT_NE(errors.entries[1].find("'wide' do not fit its 8 x 8 pixels"), std::string::npos)
        << errors.entries[1];
  }
  std::ofstream(content / "Other/SpriteBorders.json") << "{ not json";
  EngineTest::CapturedErrors errors;
  Engine::ContentSpriteSource sprites(runtime->GetResources(), "Other");
  EXPECT_EQ(sprites.FindSprite("panel")->border, glm::vec4(0));
  ASSERT_EQ(errors.entries.size(), 1u);
  EXPECT_NE(errors.entries[0].find("not a JSON object"), std::string::npos) << errors.entries[0];
}

// A sprite drawn larger is filtered: between a white texel and a
// transparent black one the colour stays white and only the alpha falls,
// so no dark seam shows at a sprite's edge.
TEST_F(DrawFixture, AScaledSpriteIsFilteredWithoutDarkeningItsEdges) {
  Engine::ContentSpriteSource sprites(runtime->GetResources());
  runtime->Drawer().SetSpriteSource(&sprites);
  const float scale = root->GetComponent<Engine::Canvas>()->ScaleFactor();
  // 41 pixels wide on the screen: the middle pixel lies half way between the texels.
  SceneObject& o =
      Box(*root, "edge", {100 / scale, 100 / scale}, {41 / scale, 10 / scale}, {1, 1, 1, 1});
  o.GetComponent<Image>()->SetSpriteName("edge");
  runtime->Step(0.016f);
  EXPECT_EQ(renderer.PixelAt(100, 105), glm::u8vec4(255, 255, 255, 255));  // the white texel
  EXPECT_EQ(renderer.PixelAt(120, 105), glm::u8vec4(128, 128, 128, 255));  // half white on black
  EXPECT_EQ(renderer.PixelAt(140, 105), glm::u8vec4(0, 0, 0, 255));        // nothing
}

TEST_F(DrawFixture, MasksCullWhatTheyClipAwayAndTheDrawerSkipsIt) {
  // A viewport with a rectangle mask over a column of items, one nested mask.
  SceneObject& viewport = Box(*root, "viewport", {100, 100}, {200, 200}, {0, 0, 1, 1});
  viewport.AddComponent<Engine::RectMask2D>();
  SceneObject& inside = Box(viewport, "inside", {120, 120}, {50, 50}, {1, 0, 0, 1});
  SceneObject& across = Box(viewport, "across", {280, 120}, {50, 50}, {0, 1, 0, 1});
  SceneObject& outside = Box(viewport, "outside", {120, 400}, {50, 50}, {1, 1, 1, 1});
  SceneObject& touching = Box(viewport, "touching", {300, 120}, {20, 20}, {1, 1, 1, 1});
  SceneObject& point = Box(viewport, "point", {150, 150}, {0, 0}, {1, 1, 1, 1});
  // An inner mask beside the items: its child lies inside the viewport but
  // outside the inner mask.
  SceneObject& inner = Box(viewport, "inner", {200, 200}, {50, 50}, {0, 0, 0, 0});
  inner.AddComponent<Engine::Mask>();
  SceneObject& innerChild = Box(inner, "innerChild", {120, 250}, {30, 30}, {1, 1, 1, 1});
  const auto culled = [](SceneObject& o) { return o.GetComponent<Image>()->IsCulled(); };

  struct Case {
    const char* name;
    SceneObject* object;
    bool culled;
  };
  const Case cases[] = {
      {"wholly inside", &inside, false},
      {"partly inside", &across, false},
      {"wholly outside", &outside, true},
      {"only its edge on the mask's edge", &touching, true},
      {"of size 0, inside", &point, false},
      {"inside the outer mask, outside the inner one", &innerChild, true},
      {"the mask's own graphic", &viewport, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(culled(*c.object), c.culled) << c.name;

  // The drawer issues nothing for the culled ones.
  Engine::NullRenderer counted;
  counted.BeginFrame(1080, 1920, {});
  runtime->Drawer().Draw(Engine::CanvasUpdateRegistry::Current()->Canvases(), counted);
  EXPECT_EQ(counted.quads, 4);  // viewport, inside, across, point (inner is clear)

  // Moving the content changes the answer at once, without a frame.
  outside.GetRectTransform()->SetAnchoredPosition(inside.GetRectTransform()->AnchoredPosition());
  EXPECT_FALSE(culled(outside));
  inside.GetRectTransform()->SetAnchoredPosition({500, 500});
  EXPECT_TRUE(culled(inside));
  // A disabled mask clips nothing.
  viewport.GetComponent<Engine::RectMask2D>()->SetEnabled(false);
  EXPECT_FALSE(culled(inside));
}

TEST_F(DrawFixture, ASpriteMaskClipsOnlyTheCanvasesInItsSortingRange) {
  // A jar: a sprite mask beside its layers over the range (0, 10], one layer
  // inside the range, one above it and one drawn at the root's order; all
  // three reach past the mask's rectangle on the right.
  SceneObject& jar = Box(*root, "jar", {100, 100}, {100, 100}, {0, 0, 0, 0});
  SceneObject& maskObject = Box(jar, "mask", {100, 100}, {100, 100}, {0, 0, 0, 0});
  auto& mask = maskObject.AddComponent<Engine::SpriteMask>();
  mask.SetBackSortingOrder(0);
  mask.SetFrontSortingOrder(10);
  const auto layer = [&](const char* name, int order, bool nested) -> SceneObject& {
    SceneObject& o = Box(jar, name, {250, 120}, {40, 40}, {1, 0, 0, 1});
    if (nested) {
      auto& canvas = o.AddComponent<Engine::Canvas>();
      canvas.SetOverrideSorting(true);
      canvas.SetSortingOrder(order);
    }
    return o;
  };
  SceneObject& masked = layer("masked", 5, true);
  SceneObject& onTop = layer("onTop", 11, true);
  SceneObject& plain = layer("plain", 0, false);
  const auto culled = [](SceneObject& o) { return o.GetComponent<Image>()->IsCulled(); };
  const auto hits = [&](glm::vec2 point) {
    std::vector<Engine::RaycastResult> out;
    Engine::GraphicRaycaster::RaycastAll(point, out);
    std::vector<std::string> names;
    for (const Engine::RaycastResult& r : out)
      names.push_back(r.gameObject->Name());
    std::sort(names.begin(), names.end());
    return names;
  };
  const auto quads = [&] {
    Engine::NullRenderer counted;
    counted.BeginFrame(1080, 1920, {});
    runtime->Drawer().Draw(Engine::CanvasUpdateRegistry::Current()->Canvases(), counted);
    return counted.quads;
  };

  struct Case {
    const char* name;
    SceneObject* object;
    bool culled;
  };
  const Case cases[] = {
      {"a layer inside the range", &masked, true},
      {"a layer past the front order", &onTop, false},
      {"a graphic at the back order itself", &plain, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(culled(*c.object), c.culled) << c.name;
  EXPECT_EQ(quads(), 2);  // the clear jar draws nothing
  EXPECT_EQ(hits({270, 140}), (std::vector<std::string>{"onTop", "plain"}));

  // Raised past the range (a lifted item), the layer is free of the mask;
  // the mask moved with it stays a mask of the new range.
  masked.GetComponent<Engine::Canvas>()->SetSortingOrder(45);
  EXPECT_FALSE(culled(masked));
  mask.SetBackSortingOrder(40);
  mask.SetFrontSortingOrder(50);
  EXPECT_TRUE(culled(masked));
  EXPECT_FALSE(culled(onTop));
  // A disabled mask, or one whose object is inactive, clips nothing.
  mask.SetEnabled(false);
  EXPECT_FALSE(culled(masked));
  mask.SetEnabled(true);
  mask.SetBackSortingOrder(0);
  mask.SetFrontSortingOrder(50);
  EXPECT_TRUE(culled(masked));
  maskObject.SetActive(false);
  EXPECT_FALSE(culled(masked));
  EXPECT_EQ(quads(), 3);
  EXPECT_EQ(hits({270, 140}), (std::vector<std::string>{"masked", "onTop", "plain"}));
}

TEST_F(DrawFixture, TextDrawsWithTheRealFontAndRendersToAnImage) {
  std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  Engine::FreeTypeTextEngine ft;
  ASSERT_TRUE(ft.Open({std::istreambuf_iterator<char>(in), {}}));
  Engine::ITextEngine::SetInstance(&ft);
  SceneObject& o = root->CreateChild("label", TransformKind::Rect);
  o.GetRectTransform()->SetSizeDelta({400, 100});
  auto& label = o.AddComponent<Engine::TextLabel>();
  label.SetFontSize(60);
  label.SetText("<color=#FF0000>HH</color>");
  runtime->Step(0.016f);
  const Engine::Texture image = runtime->Drawer().RenderToImage(1080, 1920);
  int red = 0;
  for (size_t i = 0; i < image.rgba.size(); i += 4)
    red += image.rgba[i] > 200 && image.rgba[i + 1] < 50 ? 1 : 0;
  EXPECT_GT(red, 500);
  label.SetMaxVisibleCharacters(0);
  const Engine::Texture none = runtime->Drawer().RenderToImage(1080, 1920);
  int any = 0;
  for (size_t i = 0; i < none.rgba.size(); i += 4)
    any += none.rgba[i] > 0 ? 1 : 0;
  EXPECT_EQ(any, 0);
  Engine::ITextEngine::SetInstance(nullptr);
}

}  // namespace
