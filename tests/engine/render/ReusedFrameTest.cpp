// Drawing that takes short cuts gives the bytes of the plain way: a
// filtered quad drawn a run of columns at a time against the same quad drawn
// pixel by pixel, and a renderer reused from frame to frame (which clears
// only what was drawn on since its last clear, and marks only the tiles a
// camera's picture draws) against a new renderer for every frame.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Texture.h"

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

bool Everywhere(const void*, glm::vec2) {
  return true;
}

// A backdrop of several colours, so blending shows.
void Backdrop(Engine::SoftwareRenderer& r, int w, int h) {
  r.BeginFrame(w, h, {0.1f, 0.2f, 0.3f, 1.0f});
  Engine::Quad band;
  band.x0 = 0.0f;
  band.x1 = static_cast<float>(w) * 0.6f;
  band.y0 = 3.0f;
  band.y1 = static_cast<float>(h) * 0.5f;
  band.color = {0.9f, 0.7f, 0.2f, 0.8f};
  band.clip = kNoClip;
  r.DrawQuad(band);
}

TEST(ReusedFrame, AFilteredQuadDrawsWhatThePixelByPixelPathDraws) {
  const Engine::Texture sprite = Sprite();
  const struct {
    float x0, y0, x1, y1;
    glm::vec4 uv;
  } places[] = {
      {2.5f, 1.25f, 297.0f, 93.5f, {0, 0, 1, 1}},              // stretched wide and tall
      {10.0f, 10.0f, 17.0f, 16.0f, {0, 0, 1, 1}},              // its own size
      {20.3f, 5.0f, 23.9f, 8.1f, {0, 0, 1, 1}},                // shrunk
      {0.0f, 0.0f, 300.0f, 100.0f, {0.3f, 0.2f, 0.7f, 0.9f}},  // a slice of its middle
  };
  const glm::vec4 tints[] = {{1, 1, 1, 1}, {0.5f, 0.9f, 0.2f, 1}, {1, 1, 1, 0.45f}};
  for (const auto& p : places) {
    for (const glm::vec4& tint : tints) {
      Engine::Quad q;
      q.x0 = p.x0;
      q.y0 = p.y0;
      q.x1 = p.x1;
      q.y1 = p.y1;
      q.uv = p.uv;
      q.color = tint;
      q.texture = &sprite;
      q.bilinear = true;
      q.clip = kNoClip;
      Engine::SoftwareRenderer runs, pixels;
      Backdrop(runs, 300, 100);
      Backdrop(pixels, 300, 100);
      runs.DrawQuad(q);
      q.covers = &Everywhere;  // the same quad through the pixel-by-pixel loop
      pixels.DrawQuad(q);
      EXPECT_TRUE(runs.Target().rgba == pixels.Target().rgba)
          << "quad " << p.x0 << ", " << p.y0 << " to " << p.x1 << ", " << p.y1 << ", tint alpha "
          << tint.a;
    }
  }
}

// One frame of a screen showing a camera's picture: the picture (a
// triangle that moves with the frame), the screen's own panel that moves,
// and the picture shown whole through its blank tiles.
struct Frame {
  int width = 260, height = 140;
  glm::vec4 clear{0.0f, 0.0f, 0.0f, 1.0f};
  float shift = 0.0f;
  bool panel = true;
};

void Draw(const Frame& f, Engine::SoftwareRenderer& window, Engine::SoftwareRenderer& screen) {
  window.BeginFrame(f.width, f.height, glm::vec4(0.0f));
  Engine::WorldTriangle tri;
  tri.a = {10.0f + f.shift, 5.0f, 0.5f};
  tri.b = {90.0f + f.shift, 20.0f, 0.5f};
  tri.c = {40.0f + f.shift, 70.0f, 0.5f};
  tri.color = {0.9f, 0.4f, 0.1f, 1.0f};
  window.DrawWorldTriangle(tri);
  const Engine::Texture& picture = window.Target();
  const Engine::SoftwareRenderer::BlankTiles blank = window.BlankTilesOfTarget();

  screen.BeginFrame(f.width, f.height, f.clear);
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

}  // namespace
