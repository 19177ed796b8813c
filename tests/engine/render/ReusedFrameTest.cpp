// Drawing that takes short cuts gives the bytes of the plain way: a
// filtered quad drawn a run of columns (or a row of one colour) at a time,
// and a plain colour blended four pixels at a time, against the same quad
// drawn pixel by pixel; and a renderer reused from frame to frame (which
// clears only what was drawn on since its last clear, and marks only the
// tiles a camera's picture draws) against a new renderer for every frame,
// with and without full clears between.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/support/SlicedPanel.h"

namespace {

constexpr Engine::ClipRect kNoClip{0.0f, 0.0f, 1e6f, 1e6f};

// A sprite with a panel's parts: a flat middle, edges of other colours,
// transparent and half-transparent texels.
Engine::Texture Sprite() {
  Engine::Texture t(7, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 7; ++x) {
      uint8_t* p = &t.rgba[static_cast<size_t>(y * 7 + x) * 4u];
      const bool edge = x == 0 || y == 0 || x == 6 || y == 5;
      p[0] = edge ? static_cast<uint8_t>(40 * x) : 200;
      p[1] = edge ? static_cast<uint8_t>(30 * y) : 120;
      p[2] = 90;
      p[3] = x == 0 && y == 0 ? 0 : (edge ? static_cast<uint8_t>(100 + 20 * y) : 255);
    }
  return t;
}

// Texture rows that are alike (their upper half: columns of other colours
// and alphas, one transparent), and rows of one colour each but for one
// texel (their lower half).
Engine::Texture Stripes() {
  Engine::Texture t(5, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 5; ++x) {
      uint8_t* p = &t.rgba[static_cast<size_t>(y * 5 + x) * 4u];
      const bool upper = y < 4;
      p[0] = static_cast<uint8_t>(upper ? 10 + 30 * x : 220);
      p[1] = static_cast<uint8_t>(x == 4 && y == 6 ? 10 : 140);
      p[2] = 60;
      p[3] = static_cast<uint8_t>(upper ? 60 * x : (y == 5 ? 90 : 255));
    }
  return t;
}

bool Everywhere(const void*, glm::vec2) {
  return true;
}

// A backdrop of a colour for every pixel, so blending shows everywhere:
// opaque in its lower part, every alpha in its upper part.
void Backdrop(Engine::SoftwareRenderer& r, int w, int h) {
  r.BeginFrame(w, h, {0.0f, 0.0f, 0.0f, 0.0f});
  Engine::Texture texels(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &texels.rgba[static_cast<size_t>(y * w + x) * 4u];
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(255 - x);
      p[2] = static_cast<uint8_t>(x * 7 + y * 3);
      p[3] = static_cast<uint8_t>(y < h / 2 ? x + y : 255);
    }
  Engine::Quad q;
  q.x1 = static_cast<float>(w);
  q.y1 = static_cast<float>(h);
  q.texture = &texels;
  q.clip = kNoClip;
  r.DrawQuad(q);
}

TEST(ReusedFrame, AFilteredQuadDrawsWhatThePixelByPixelPathDraws) {
  const Engine::Texture sprite = Sprite(), panel = TestSupport::PanelTexture(), stripes = Stripes();
  Engine::Texture white(1, 1);
  std::fill(white.rgba.begin(), white.rgba.end(), uint8_t{255});
  const float slice0 = 10.0f / 32.0f, slice1 = 22.0f / 32.0f;
  const struct {
    const Engine::Texture* texture;
    float x0, y0, x1, y1;
    glm::vec4 uv;
  } places[] = {
      {&sprite, 2.5f, 1.25f, 297.0f, 93.5f, {0, 0, 1, 1}},              // stretched wide and tall
      {&sprite, 10.0f, 10.0f, 17.0f, 16.0f, {0, 0, 1, 1}},              // its own size
      {&sprite, 20.3f, 5.0f, 23.9f, 8.1f, {0, 0, 1, 1}},                // shrunk
      {&sprite, 0.0f, 0.0f, 300.0f, 100.0f, {0.3f, 0.2f, 0.7f, 0.9f}},  // a slice of its middle
      {&panel, 10.0f, 10.0f, 290.0f, 90.0f, {slice0, slice0, slice1, slice1}},  // the middle
      {&panel, 0.0f, 10.0f, 10.0f, 90.0f, {0, slice0, slice0, slice1}},         // a side edge
      {&panel, 290.5f, 9.5f, 300.0f, 90.5f, {slice1, slice0, 1, slice1}},       // the other
      {&panel, 10.0f, 90.0f, 290.0f, 100.0f, {slice0, slice1, slice1, 1}},      // the top edge
      {&panel, 0.0f, 0.0f, 300.0f, 100.0f, {0, 0, 1, 1}},                       // all of it
      {&panel, 3.0f, 2.0f, 13.0f, 40.0f, {0, 0, 1, 1}},  // shrunk across, stretched down
      {&stripes, 0.0f, 0.0f, 300.0f, 100.0f, {0, 0, 1, 1}},
      {&stripes, 0.0f, 0.0f, 300.0f, 100.0f, {0, 0.6f, 1, 0.95f}},       // alike rows only
      {&stripes, 0.0f, 0.0f, 300.0f, 100.0f, {0.1f, 0.0f, 0.7f, 0.3f}},  // flat rows and not
      {&white, -4.0f, -3.0f, 305.0f, 101.5f, {0, 0, 1, 1}},              // a white texel
  };
  const glm::vec4 tints[] = {{1, 1, 1, 1},     {0.5f, 0.9f, 0.2f, 1},        {1, 1, 1, 0.45f},
                             {1, 1, 1, 0.01f}, {0.08f, 0.06f, 0.12f, 0.92f}, {1, 1, 1, 0.001f}};
  for (const auto& p : places) {
    for (const glm::vec4& tint : tints) {
      Engine::Quad q;
      q.x0 = p.x0;
      q.y0 = p.y0;
      q.x1 = p.x1;
      q.y1 = p.y1;
      q.uv = p.uv;
      q.color = tint;
      q.texture = p.texture;
      q.bilinear = true;
      q.clip = kNoClip;
      Engine::SoftwareRenderer runs, pixels;
      Backdrop(runs, 300, 100);
      Backdrop(pixels, 300, 100);
      runs.DrawQuad(q);
      q.covers = &Everywhere;  // the same quad through the pixel-by-pixel loop
      pixels.DrawQuad(q);
      EXPECT_TRUE(runs.Target().rgba == pixels.Target().rgba)
          << p.texture->width << " x " << p.texture->height << " texels, quad " << p.x0 << ", "
          << p.y0 << " to " << p.x1 << ", " << p.y1 << ", uv " << p.uv.x << ", " << p.uv.y << " to "
          << p.uv.z << ", " << p.uv.w << ", tint " << tint.r << ", " << tint.g << ", " << tint.b
          << ", " << tint.a;
    }
  }
}

// A plain colour over every byte value under it (each channel and the
// alpha), at the alphas where the division by 255 rounds closest.
TEST(ReusedFrame, APlainColourBlendsWhatThePixelByPixelPathBlends) {
  const glm::vec4 colours[] = {{1, 1, 1, 0.01f},
                               {0, 0, 0, 0.5f},
                               {0.3f, 0.6f, 0.9f, 0.999f},
                               {0.08f, 0.06f, 0.12f, 0.92f},
                               {1, 0, 0.5f, 1.0f / 255.0f},
                               {0.2f, 1, 0.7f, 254.0f / 255.0f}};
  for (const glm::vec4& colour : colours) {
    Engine::Quad q;
    q.x0 = 0.5f;  // a start and width that are not whole groups of pixels
    q.y0 = 0.0f;
    q.x1 = 263.0f;
    q.y1 = 8.0f;
    q.color = colour;
    q.clip = kNoClip;
    Engine::SoftwareRenderer runs, pixels;
    Backdrop(runs, 270, 8);
    Backdrop(pixels, 270, 8);
    runs.DrawQuad(q);
    q.covers = &Everywhere;
    pixels.DrawQuad(q);
    EXPECT_TRUE(runs.Target().rgba == pixels.Target().rgba)
        << "colour " << colour.r << ", " << colour.g << ", " << colour.b << ", " << colour.a;
  }
}

// A full clear of both images in a frame: none, right after BeginFrame, or
// after everything is drawn (each image then holds its clear colour alone).
enum class FullClear { None, BeforeDrawing, AfterDrawing };

// One frame of a screen showing a camera's picture: the picture (a
// triangle that moves with the frame), the screen's own panel that moves,
// and the picture shown whole through its blank tiles.
struct Frame {
  int width = 260, height = 140;
  glm::vec4 clear{0.0f, 0.0f, 0.0f, 1.0f};
  float shift = 0.0f;
  bool panel = true;
  FullClear fullClear = FullClear::None;
};

void Draw(const Frame& f, Engine::SoftwareRenderer& window, Engine::SoftwareRenderer& screen) {
  window.BeginFrame(f.width, f.height, glm::vec4(0.0f));
  if (f.fullClear == FullClear::BeforeDrawing)
    window.ClearWholeImage();
  Engine::WorldTriangle tri;
  tri.a = {10.0f + f.shift, 5.0f, 0.5f};
  tri.b = {90.0f + f.shift, 20.0f, 0.5f};
  tri.c = {40.0f + f.shift, 70.0f, 0.5f};
  tri.color = {0.9f, 0.4f, 0.1f, 1.0f};
  window.DrawWorldTriangle(tri);
  if (f.fullClear == FullClear::AfterDrawing)
    window.ClearWholeImage();  // the triangle still queued
  const Engine::Texture& picture = window.Target();
  const Engine::SoftwareRenderer::BlankTiles blank = window.BlankTilesOfTarget();

  screen.BeginFrame(f.width, f.height, f.clear);
  if (f.fullClear == FullClear::BeforeDrawing)
    screen.ClearWholeImage();
  if (f.panel) {
    Engine::Quad panel;
    panel.x0 = 150.0f - f.shift;
    panel.x1 = 200.0f - f.shift;
    panel.y0 = 90.0f;
    panel.y1 = 135.0f;
    panel.color = {0.2f, 0.5f, 0.9f, 0.6f};
    panel.clip = kNoClip;
    screen.DrawQuad(panel);
  }
  Engine::Quad shown;
  shown.x0 = 0.0f;
  shown.y0 = 0.0f;
  shown.x1 = static_cast<float>(f.width);
  shown.y1 = static_cast<float>(f.height);
  shown.color = {1, 1, 1, 1};
  shown.texture = &picture;
  shown.clip = kNoClip;
  screen.DrawQuad(shown, blank);
  if (f.fullClear == FullClear::AfterDrawing)
    screen.ClearWholeImage();
}

TEST(ReusedFrame, ARendererReusedFromFrameToFrameDrawsWhatANewOneDraws) {
  std::vector<Frame> frames;
  for (int i = 0; i < 6; ++i) {
    Frame f;
    f.shift = 37.0f * static_cast<float>(i % 4);
    f.panel = i != 3;
    frames.push_back(f);
  }
  Frame other = frames[1];
  other.clear = {0.3f, 0.1f, 0.1f, 1.0f};  // another clear colour
  frames.push_back(other);
  frames.push_back(frames[2]);
  Frame smaller = frames[0];
  smaller.width = 200;  // another size
  frames.push_back(smaller);
  frames.push_back(frames[0]);

  Engine::SoftwareRenderer window, screen;
  for (size_t i = 0; i < frames.size(); ++i) {
    Draw(frames[i], window, screen);
    Engine::SoftwareRenderer newWindow, newScreen;
    Draw(frames[i], newWindow, newScreen);
    EXPECT_TRUE(screen.Target().rgba == newScreen.Target().rgba) << "frame " << i;
    EXPECT_TRUE(window.Target().rgba == newWindow.Target().rgba) << "frame " << i;
  }
}

// What a full clear leaves the renderer knowing stays true: frames after
// one, kept or not, draw what new renderers draw, and a full clear after
// the drawing leaves nothing but the clear colour.
TEST(ReusedFrame, AFullClearLeavesWhatTheRendererKeepsTrue) {
  Frame still;
  still.shift = 37.0f;
  Frame before = still, after = still, moved = still;
  before.fullClear = FullClear::BeforeDrawing;
  after.fullClear = FullClear::AfterDrawing;
  moved.shift = 74.0f;
  Frame movedAfter = moved;
  movedAfter.fullClear = FullClear::AfterDrawing;
  const Frame frames[] = {still, still, before, still,      after, still,  still,
                          after, after, moved,  movedAfter, moved, before, moved};

  Engine::SoftwareRenderer window, screen;
  for (size_t i = 0; i < std::size(frames); ++i) {
    Draw(frames[i], window, screen);
    Engine::SoftwareRenderer newWindow, newScreen;
    Draw(frames[i], newWindow, newScreen);
    EXPECT_TRUE(screen.Target().rgba == newScreen.Target().rgba) << "frame " << i;
    EXPECT_TRUE(window.Target().rgba == newWindow.Target().rgba) << "frame " << i;
    if (frames[i].fullClear == FullClear::AfterDrawing) {
      Engine::SoftwareRenderer cleared;
      cleared.BeginFrame(frames[i].width, frames[i].height, frames[i].clear);
      EXPECT_TRUE(screen.Target().rgba == cleared.Target().rgba) << "frame " << i;
    }
  }
}

}  // namespace
