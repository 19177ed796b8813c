// A camera's picture shown on a screen that lives across frames passes over
// the blocks that already show it; every frame must still be, byte for
// byte, what a new screen copying the whole picture gives: the picture
// changing in a few tiles, drawings over and under it coming and going, the
// picture moved, tinted, clipped, shown twice or not at all, its texture
// resized or left undrawn (its camera off), the screen read between the
// clear and the picture, another clear colour or size.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Texture.h"

// Named: the test files of a batch are built as one.
namespace ShownPictureTest {

constexpr Engine::ClipRect kNoClip{0.0f, 0.0f, 1e6f, 1e6f};

// What one frame draws. The window's picture: a still block of triangles,
// a moving one (at `moving` pixels from the left), see-through triangles
// over both, on a transparent clear; `windowDrawn` false leaves it as the
// frame before left it.
struct Frame {
  const char* name;
  int windowWidth = 300, windowHeight = 200;
  bool windowDrawn = true;
  float moving = 40.0f;
  bool emptyWindow = false;
  int width = 320, height = 230;
  glm::vec4 clear{0.1f, 0.2f, 0.3f, 1.0f};
  float x = 7.0f, y = 11.0f;  // where the picture is shown, 1:1
  glm::vec4 tint{1.0f};
  Engine::ClipRect clip = kNoClip;
  bool shown = true, shownTwice = false;
  bool under = false, over = false, glyph = false, worldFirst = false, readFirst = false;
};

void DrawWindow(Engine::SoftwareRenderer& window, const Frame& f) {
  window.BeginFrame(f.windowWidth, f.windowHeight, glm::vec4(0.0f));
  if (f.emptyWindow) {
    window.EndFrame();
    return;
  }
  const auto triangle = [&window](glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour,
                                  float z) {
    Engine::WorldTriangle t;
    t.a = {a, z};
    t.b = {b, z};
    t.c = {c, z};
    t.color = colour;
    window.DrawWorldTriangle(t);
  };
  triangle({150, 20}, {280, 30}, {200, 150}, {0.7f, 0.4f, 0.2f, 1.0f}, 0.5f);
  triangle({150, 20}, {200, 150}, {140, 120}, {0.5f, 0.6f, 0.2f, 1.0f}, 0.5f);
  triangle({f.moving, 60}, {f.moving + 50, 70}, {f.moving + 20, 130}, {0.9f, 0.8f, 0.3f, 1.0f},
           0.4f);
  triangle({130, 10}, {260, 80}, {140, 190}, {0.2f, 0.3f, 0.9f, 0.5f}, 0.3f);
  window.EndFrame();
}

Engine::Quad Shown(const Engine::Texture& picture, const Frame& f, float dx) {
  Engine::Quad q;
  q.x0 = f.x + dx;
  q.y0 = f.y;
  q.x1 = q.x0 + static_cast<float>(picture.width);
  q.y1 = q.y0 + static_cast<float>(picture.height);
  q.color = f.tint;
  q.texture = &picture;
  q.clip = f.clip;
  return q;
}

// An untextured, unclipped quad.
Engine::Quad Plain(float x0, float y0, float x1, float y1, glm::vec4 color) {
  Engine::Quad q;
  q.x0 = x0;
  q.y0 = y0;
  q.x1 = x1;
  q.y1 = y1;
  q.color = color;
  q.clip = kNoClip;
  return q;
}

void DrawScreen(Engine::SoftwareRenderer& screen,
                const Engine::SoftwareRenderer& window,
                const Frame& f,
                bool withTiles) {
  screen.BeginFrame(f.width, f.height, f.clear);
  if (f.worldFirst) {
    Engine::WorldTriangle t;
    t.a = {5, 5, 0.5f};
    t.b = {90, 20, 0.5f};
    t.c = {30, 100, 0.5f};
    t.color = {0.3f, 0.9f, 0.4f, 1.0f};
    screen.DrawWorldTriangle(t);
  }
  if (f.under)
    screen.DrawQuad(Plain(160, 40, 250, 120, {0.9f, 0.1f, 0.1f, 0.6f}));
  if (f.readFirst)
    (void)screen.PixelAt(170, 50);
  const Engine::Texture& picture = window.Target();
  const auto draw = [&](float dx) {
    const Engine::Quad q = Shown(picture, f, dx);
    if (withTiles)
      screen.DrawQuad(q, window.BlankTilesOfTarget());
    else
      screen.DrawQuad(q);
  };
  if (f.shown)
    draw(0.0f);
  if (f.shownTwice)
    draw(13.0f);
  if (f.over)
    screen.DrawQuad(Plain(180, 60, 240, 100, {0.2f, 0.9f, 0.9f, 0.7f}));
  if (f.glyph) {
    const std::vector<uint8_t> coverage(12 * 9, 200);
    screen.DrawCoverage({12, 9, coverage.data()}, 200, 90, {1.0f, 1.0f, 1.0f, 1.0f}, kNoClip);
  }
  screen.EndFrame();
}

TEST(ShownPicture, AScreenPassingOverWhatItShowsDrawsWhatAWholeCopyDraws) {
  const glm::vec4 other(0.4f, 0.1f, 0.1f, 1.0f), seeThrough(0.0f);
  std::vector<Frame> frames = {
      {"first"},
      {"the same again"},
      {"and again"},
      {"the moving part moved"},
      {"the moving part across two tiles"},
      {"the moving part out of its tile"},
      {"the moving part back"},
      {"a quad over the picture"},
      {"the picture alone after it"},
      {"a glyph over the picture"},
      {"the picture alone after the glyph"},
      {"a quad under the picture"},
      {"the picture alone after that"},
      {"the world drawn first on the screen"},
      {"the picture alone after the world"},
      {"the screen read before the picture"},
      {"moved right"},
      {"moved by half a pixel"},
      {"still there"},
      {"tinted"},
      {"see-through"},
      {"clipped"},
      {"whole again"},
      {"shown twice"},
      {"shown once"},
      {"not shown"},
      {"shown after a frame without it"},
      {"its camera off"},
      {"still off"},
      {"its texture resized"},
      {"its texture back to its size"},
      {"its picture empty"},
      {"its picture back"},
      {"another clear colour"},
      {"a see-through clear"},
      {"a see-through clear again"},
      {"another screen size"},
      {"back to the first"},
      {"and still"},
  };
  const auto at = [&frames](const char* name) -> Frame& {
    for (Frame& f : frames)
      if (std::string(f.name) == name)
        return f;
    ADD_FAILURE() << name;
    return frames[0];
  };
  // Each frame from the one named on: the changes stay until undone.
  // The moving part leaves the first tile column empty, and comes back.
  const std::pair<const char*, float> moves[] = {{"the moving part moved", 47.0f},
                                                 {"the moving part across two tiles", 100.0f},
                                                 {"the moving part out of its tile", 200.0f},
                                                 {"the moving part back", 47.0f}};
  float moving = 40.0f;
  for (Frame& f : frames) {
    for (const auto& [name, to] : moves)
      if (std::string(f.name) == name)
        moving = to;
    f.moving = moving;
  }
  at("a quad over the picture").over = true;
  at("a glyph over the picture").glyph = true;
  at("a quad under the picture").under = true;
  at("the world drawn first on the screen").worldFirst = true;
  at("the screen read before the picture").readFirst = true;
  at("the screen read before the picture").under = true;
  for (const char* name : {"moved right", "moved by half a pixel", "still there", "tinted",
                           "see-through", "clipped", "whole again"})
    at(name).x = 9.0f;
  at("moved by half a pixel").x = 9.5f;
  at("still there").x = 9.5f;
  at("tinted").tint = {0.8f, 1.0f, 0.6f, 1.0f};
  at("see-through").tint = {1.0f, 1.0f, 1.0f, 0.5f};
  at("clipped").clip = {30.0f, 20.0f, 200.0f, 150.0f};
  at("shown twice").shownTwice = true;
  at("not shown").shown = false;
  at("its camera off").windowDrawn = false;
  at("its camera off").moving = 60.0f;  // not drawn: the texture keeps the frame before
  at("still off").windowDrawn = false;
  at("its texture resized").windowWidth = 260;
  at("its picture empty").emptyWindow = true;
  at("another clear colour").clear = other;
  at("a see-through clear").clear = seeThrough;
  at("a see-through clear again").clear = seeThrough;
  at("another screen size").width = 400;

  Engine::SoftwareRenderer window, kept;
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.name);
    if (f.windowDrawn)
      DrawWindow(window, f);
    DrawScreen(kept, window, f, true);
    Engine::SoftwareRenderer whole;
    DrawScreen(whole, window, f, false);
    const Engine::Texture& got = kept.Target();
    const Engine::Texture& want = whole.Target();
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    size_t differing = 0;
    for (size_t i = 0; i < want.rgba.size(); ++i)
      differing += got.rgba[i] != want.rgba[i] ? 1u : 0u;
    EXPECT_EQ(differing, 0u);
  }
}

// The screen passes over blocks only while they show what it would draw:
// with a still picture most blocks are passed over, and the frames after a
// change draw its blocks again.
TEST(ShownPicture, AStillPictureIsPassedOverAndAChangeIsDrawnAgain) {
  Engine::SoftwareRenderer window, screen;
  Frame f{"still"};
  const auto frame = [&]() {
    DrawWindow(window, f);
    DrawScreen(screen, window, f, true);
  };
  // Poison the screen: a block passed over keeps what it holds, a block
  // drawn again shows the poison no more.
  const auto poison = [&screen]() {
    auto& pixels = const_cast<Engine::Texture&>(screen.Target()).rgba;
    for (size_t i = 0; i < pixels.size(); i += 4)
      pixels[i + 1] = 0x5a;
  };
  const auto poisoned = [&screen](int x, int y) { return screen.PixelAt(x, y).g == 0x5a; };
  // The window keeps its blocks from its third frame on.
  for (int i = 0; i < 3; ++i)
    frame();
  poison();
  frame();
  // (270, 50) shows the still triangles, (67, 111) the moving one.
  EXPECT_TRUE(poisoned(270, 50)) << "a still block passed over";
  EXPECT_TRUE(poisoned(67, 111)) << "the moving part's block passed over while still";
  f.moving = 45.0f;
  frame();
  EXPECT_FALSE(poisoned(67, 111)) << "the moved part drawn again";
  EXPECT_TRUE(poisoned(270, 50)) << "the rest still passed over";
}

}  // namespace ShownPictureTest
