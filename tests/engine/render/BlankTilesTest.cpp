// A picture drawn on a transparent clear names the tiles nothing drew on,
// and a textured quad that passes over them draws exactly what it draws
// from the same picture without them.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Texture.h"

namespace {

constexpr int kWidth = 300;   // three tile columns, the last one partial
constexpr int kHeight = 100;  // four tile rows, the last one partial

// A window picture: a triangle low on the left, a half-transparent quad in
// the top right corner, nothing elsewhere.
const Engine::Texture& Window(Engine::SoftwareRenderer& window) {
  window.BeginFrame(kWidth, kHeight, glm::vec4(0.0f));
  Engine::WorldTriangle tri;
  tri.a = {5.0f, 3.0f, 0.5f};
  tri.b = {120.0f, 10.0f, 0.5f};
  tri.c = {40.0f, 30.0f, 0.5f};
  tri.color = {0.9f, 0.4f, 0.1f, 1.0f};
  window.DrawWorldTriangle(tri);
  Engine::Quad corner;
  corner.x0 = 262.0f;
  corner.x1 = 300.0f;
  corner.y0 = 70.0f;
  corner.y1 = 100.0f;
  corner.color = {0.2f, 0.5f, 0.9f, 0.5f};
  corner.clip = {0.0f, 0.0f, 1e6f, 1e6f};
  window.DrawQuad(corner);
  return window.Target();
}

std::vector<uint8_t> Shown(const Engine::Texture& texture,
                           const Engine::SoftwareRenderer::BlankTiles& blank,
                           glm::vec4 color,
                           int width,
                           int height,
                           glm::vec4 uv) {
  Engine::SoftwareRenderer screen;
  screen.BeginFrame(width, height, {0.3f, 0.6f, 0.3f, 1.0f});
  Engine::Quad q;
  q.x0 = 1.5f;
  q.y0 = 0.25f;
  q.x1 = static_cast<float>(width) - 2.0f;
  q.y1 = static_cast<float>(height) - 0.75f;
  q.color = color;
  q.texture = &texture;
  q.uv = uv;
  q.clip = {0.0f, 0.0f, 1e6f, 1e6f};
  screen.DrawQuad(q, blank);
  return screen.Target().rgba;
}

TEST(BlankTiles, OnlyTheTilesNothingDrewOnAreBlank) {
  Engine::SoftwareRenderer window;
  Window(window);
  const Engine::SoftwareRenderer::BlankTiles t = window.BlankTilesOfTarget();
  ASSERT_EQ(t.columns, 3);
  ASSERT_NE(t.flags, nullptr);
  // Rows from the bottom: the triangle in tile (0, 0), the corner quad in
  // tiles (2, 2) and (2, 3); everything else blank.
  const std::vector<uint8_t> expected = {0, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0};
  EXPECT_EQ(*t.flags, expected);
  for (size_t tile = 0; tile < expected.size(); ++tile) {
    if (expected[tile] == 0)
      continue;
    const int x0 = static_cast<int>(tile % 3) * t.tileWidth;
    const int y0 = static_cast<int>(tile / 3) * t.tileHeight;
    for (int y = y0; y < std::min(kHeight, y0 + t.tileHeight); ++y)
      for (int x = x0; x < std::min(kWidth, x0 + t.tileWidth); ++x)
        ASSERT_EQ(window.PixelAt(x, y).a, 0) << "a blank tile's pixel at " << x << ", " << y;
  }

  // A new frame forgets what the last one drew.
  window.BeginFrame(kWidth, kHeight, glm::vec4(0.0f));
  const auto fresh = window.BlankTilesOfTarget();
  ASSERT_NE(fresh.flags, nullptr);
  EXPECT_EQ(*fresh.flags, std::vector<uint8_t>(12, 1));
  // An opaque clear leaves nothing to pass over.
  window.BeginFrame(kWidth, kHeight, {0.0f, 0.0f, 0.0f, 1.0f});
  EXPECT_EQ(window.BlankTilesOfTarget().flags, nullptr);
}

TEST(BlankTiles, AQuadPassingOverBlankTilesDrawsWhatTheWholePictureDraws) {
  Engine::SoftwareRenderer window;
  const Engine::Texture& picture = Window(window);
  const Engine::SoftwareRenderer::BlankTiles blank = window.BlankTilesOfTarget();
  ASSERT_NE(blank.flags, nullptr);

  struct Case {
    const char* name;
    glm::vec4 color;
    int width, height;
    glm::vec4 uv;
  };
  for (const Case& c : {
           Case{"one to one, white", glm::vec4(1.0f), kWidth, kHeight, {0, 0, 1, 1}},
           Case{"shrunk, tinted", {0.8f, 0.7f, 1.0f, 0.6f}, 217, 61, {0, 0, 1, 1}},
           Case{"stretched", glm::vec4(1.0f), 640, 333, {0, 0, 1, 1}},
           Case{"part of it, flipped", glm::vec4(1.0f), 150, 120, {0.9f, 0.1f, 0.2f, 0.95f}},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Shown(picture, blank, c.color, c.width, c.height, c.uv),
              Shown(picture, {}, c.color, c.width, c.height, c.uv));
  }
  // Tiles of a picture of another size are not its tiles: an opaque
  // texture drawn with them is drawn whole.
  Engine::Texture other(kWidth + 200, kHeight);
  std::fill(other.rgba.begin(), other.rgba.end(), uint8_t{200});
  EXPECT_EQ(Shown(other, blank, glm::vec4(1.0f), 90, 40, {0, 0, 1, 1}),
            Shown(other, {}, glm::vec4(1.0f), 90, 40, {0, 0, 1, 1}));
}

// Source-over in 8-bit integers, as the renderer documents it.
uint8_t Over(uint32_t source, uint32_t alpha, uint32_t below) {
  return static_cast<uint8_t>((source * alpha + below * (255 - alpha) + 127) / 255);
}

TEST(BlankTiles, TransparentRunsOfAnyLengthLeaveThePixelsBelowAndTheRestIsBlended) {
  // One row: runs of 1 to 6 transparent texels between an opaque, a half
  // and a barely visible one, so some runs end inside a group of four.
  constexpr int kTexels = 29;
  Engine::Texture row(kTexels, 1);
  const std::vector<int> alphas = {0, 255, 0, 0, 128, 0, 0, 0, 1, 0, 0, 0, 0, 255, 0,
                                   0, 0,   0, 0, 128, 0, 0, 0, 0, 0, 0, 1, 0, 255};
  ASSERT_EQ(alphas.size(), static_cast<size_t>(kTexels));
  for (int i = 0; i < kTexels; ++i) {
    uint8_t* t = &row.rgba[static_cast<size_t>(i) * 4u];
    t[0] = static_cast<uint8_t>(10 * i);
    t[1] = 200;
    t[2] = static_cast<uint8_t>(250 - 5 * i);
    t[3] = static_cast<uint8_t>(alphas[static_cast<size_t>(i)]);
  }
  Engine::SoftwareRenderer screen;
  screen.BeginFrame(kTexels, 1, {0.0f, 0.0f, 1.0f, 1.0f});  // opaque blue below
  Engine::Quad q;
  q.x0 = 0.0f;
  q.y0 = 0.0f;
  q.x1 = static_cast<float>(kTexels);
  q.y1 = 1.0f;
  q.color = glm::vec4(1.0f);
  q.texture = &row;
  q.uv = {0, 0, 1, 1};
  q.clip = {0.0f, 0.0f, 1e6f, 1e6f};
  screen.DrawQuad(q);
  for (int i = 0; i < kTexels; ++i) {
    SCOPED_TRACE(i);
    const uint8_t* t = &row.rgba[static_cast<size_t>(i) * 4u];
    const uint32_t a = t[3];
    const glm::u8vec4 expected(Over(t[0], a, 0), Over(t[1], a, 0), Over(t[2], a, 255),
                               static_cast<uint8_t>(a + (255 * (255 - a) + 127) / 255));
    EXPECT_EQ(screen.PixelAt(i, 0), expected);
  }
}

}  // namespace
