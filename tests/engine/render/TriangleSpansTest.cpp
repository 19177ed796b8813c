// World triangles moved by whole pixels give the same pixels, moved: the
// corners sit on the renderer's 1/16 pixel grid, so every edge value and
// depth is the same, while the blocks, the groups of pixels and the image's
// edge cut the spans elsewhere. A span split between blocks, a group running
// past a block or the image's last column, and the one-by-one depths (a
// triangle across a power of two, a see-through one) must not show.
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/SoftwareRenderer.h"

namespace {

// Odd sizes: the last block column and row are short, and rows end off a group.
constexpr int kSpanImageW = 301, kSpanImageH = 83;
constexpr float kSpanWindowW = 61, kSpanWindowH = 37;

// Overlapping triangles inside a kSpanWindowW x kSpanWindowH window at the origin.
std::vector<Engine::WorldTriangle> SpanFixture() {
  std::mt19937 rng(2027);
  std::uniform_int_distribution<int> x(0, static_cast<int>(kSpanWindowW) * 32);
  std::uniform_int_distribution<int> y(0, static_cast<int>(kSpanWindowH) * 32);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const auto corner = [&](float z) {
    // On the half steps of the grid too: its rounding ties.
    return glm::vec3(static_cast<float>(x(rng)) / 32.0f, static_cast<float>(y(rng)) / 32.0f, z);
  };
  std::vector<Engine::WorldTriangle> out;
  for (int k = 0; k < 60; ++k) {
    // Depths within one binade, across 0.5, and see-through colours.
    const int kind = k % 3;
    const float base = kind == 1 ? 0.49f : 0.6f;
    const float spread = kind == 1 ? 0.02f : 0.1f;
    Engine::WorldTriangle t;
    t.a = corner(base + spread * unit(rng));
    t.b = corner(base + spread * unit(rng));
    t.c = corner(base + spread * unit(rng));
    if (k % 7 == 0)  // a sliver one pixel or so wide
      t.b.x = t.a.x + 1.0f / 16.0f, t.c.x = t.a.x + 1.0f;
    t.color = {unit(rng), unit(rng), unit(rng), kind == 2 && k % 2 == 0 ? 0.5f : 1.0f};
    out.push_back(t);
  }
  // Wide and flat: whole groups, split at every block it crosses.
  out.push_back(
      {{0, 3, 0.55f}, {kSpanWindowW, 5.5f, 0.65f}, {1, 9.25f, 0.6f}, {0.2f, 0.9f, 0.4f, 1}});
  return out;
}

std::vector<uint8_t> SpanWindow(int dx, int dy) {
  Engine::SoftwareRenderer r;
  r.BeginFrame(kSpanImageW, kSpanImageH, {0.1f, 0.1f, 0.12f, 1});
  for (Engine::WorldTriangle t : SpanFixture()) {
    for (glm::vec3* v : {&t.a, &t.b, &t.c})
      *v += glm::vec3(static_cast<float>(dx), static_cast<float>(dy), 0.0f);
    r.DrawWorldTriangle(t);
  }
  r.EndFrame();
  std::vector<uint8_t> out;
  for (int y = 0; y < static_cast<int>(kSpanWindowH); ++y)
    for (int x = 0; x < static_cast<int>(kSpanWindowW); ++x) {
      const glm::u8vec4 p = r.PixelAt(dx + x, dy + y);
      out.insert(out.end(), {p.r, p.g, p.b, p.a});
    }
  return out;
}

TEST(TriangleSpans, MovedByWholePixelsTheyGiveTheSamePixels) {
  const std::vector<uint8_t> atOrigin = SpanWindow(0, 0);
  // Not the clear colour alone: the fixture drew.
  int drawn = 0;
  for (size_t i = 0; i < atOrigin.size(); i += 4)
    drawn += atOrigin[i] != 26 || atOrigin[i + 1] != 26 ? 1 : 0;
  EXPECT_GT(drawn, static_cast<int>(kSpanWindowW * kSpanWindowH) / 2);
  const struct {
    const char* name;
    int dx, dy;
  } moves[] = {
      {"across a block column", 97, 0},
      {"across a strip", 3, 13},
      {"across both, off every group", 125, 21},
      {"against the last column", kSpanImageW - static_cast<int>(kSpanWindowW), 5},
      // The image's last pixels in memory: a group past them would be out of bounds.
      {"in the bottom right corner", kSpanImageW - static_cast<int>(kSpanWindowW), 0},
      {"in the last, short strip and column", kSpanImageW - static_cast<int>(kSpanWindowW),
       kSpanImageH - static_cast<int>(kSpanWindowH)},
  };
  for (const auto& m : moves)
    EXPECT_TRUE(SpanWindow(m.dx, m.dy) == atOrigin) << m.name;
}

}  // namespace

namespace {

// One opaque triangle on an empty image covers exactly the pixels whose
// centres lie inside it, an edge's own centres by the top-left rule: a
// triangle with a level edge has its rows cut by that edge at once, and
// the others walk one or two edges a side, across a strip's rows.
TEST(TriangleSpans, ATriangleCoversThePixelCentresInsideItByTheTopLeftRule) {
  constexpr int kW = 150, kH = 90;
  const struct {
    const char* name;
    glm::vec2 a, b, c;
  } cases[] = {
      {"level top edge on pixel centres", {10.5f, 40.5f}, {60.5f, 40.5f}, {30, 5}},
      {"level bottom edge on pixel centres", {10.5f, 20.5f}, {60.5f, 20.5f}, {35, 70}},
      {"level edges off the centres", {3.25f, 33.0f}, {140.75f, 33.0f}, {70, 88.9375f}},
      {"level edge on a strip's first row", {5, 32.5f}, {100, 32.5f}, {40, 80}},
      {"level edge on a strip's last row", {5, 31.5f}, {100, 31.5f}, {40, 1}},
      {"two edges on the left", {20, 2}, {140, 45}, {25, 85}},
      {"two edges on the right", {130, 3}, {132, 86}, {8, 50.5f}},
      {"a sliver across three strips", {70.4f, 1}, {71.0625f, 88}, {70.3f, 88}},
      {"a one-row sliver under a level edge", {2, 50.5f}, {148, 50.5f}, {148, 49.9375f}},
      {"clipped by the image", {-40, -10}, {200, 20.5f}, {60, 130}},
  };
  const auto fixed = [](float v) { return static_cast<int64_t>(std::lround(v * 16.0f)); };
  for (const auto& t : cases) {
    Engine::SoftwareRenderer r;
    r.BeginFrame(kW, kH, {0, 0, 0, 1});
    r.DrawWorldTriangle({{t.a, 0.5f}, {t.b, 0.5f}, {t.c, 0.5f}, {1, 1, 1, 1}});
    r.EndFrame();
    // The rule itself, in 1/16 pixels, anticlockwise.
    int64_t p[3][2] = {
        {fixed(t.a.x), fixed(t.a.y)}, {fixed(t.b.x), fixed(t.b.y)}, {fixed(t.c.x), fixed(t.c.y)}};
    const auto edge = [](const int64_t* u, const int64_t* v, int64_t x, int64_t y) {
      return (v[0] - u[0]) * (y - u[1]) - (v[1] - u[1]) * (x - u[0]);
    };
    if (edge(p[0], p[1], p[2][0], p[2][1]) < 0)
      std::swap(p[1], p[2]);
    const auto owns = [](const int64_t* u, const int64_t* v) {
      return v[1] < u[1] || (v[1] == u[1] && v[0] < u[0]);
    };
    int covered = 0, wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        bool inside = true;
        for (int k = 0; k < 3; ++k) {
          const int64_t* u = p[(k + 1) % 3];
          const int64_t* v = p[(k + 2) % 3];
          const int64_t e = edge(u, v, x * 16 + 8, y * 16 + 8);
          inside = inside && (e > 0 || (e == 0 && owns(u, v)));
        }
        covered += inside ? 1 : 0;
        wrong += (r.PixelAt(x, y).r == 255) != inside ? 1 : 0;
      }
    EXPECT_GT(covered, 0) << t.name;
    EXPECT_EQ(wrong, 0) << t.name;
  }
}

}  // namespace
