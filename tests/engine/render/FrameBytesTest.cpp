// The world picture's exact bytes: frames of a restaurant-sized scene from
// several poses (a slant from above, close up through the near plane, top
// down orthographic, see-through colours), and a run of frames in which
// the camera, a mesh and a material change between frames. The hashes were
// taken from the plain rasteriser; any speed-up must leave every byte as
// it was.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/render/SoftwareRenderer.h"
#include "tests/engine/render/support/RestaurantScene.h"

namespace {

uint64_t Fnv1a(const Engine::Texture& t) {
  uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](uint8_t b) {
    h ^= b;
    h *= 1099511628211ull;
  };
  for (int v : {t.width, t.height})
    for (int s = 0; s < 32; s += 8)
      mix(static_cast<uint8_t>(static_cast<uint32_t>(v) >> s));
  for (uint8_t b : t.rgba)
    mix(b);
  return h;
}

std::string Hex(uint64_t h) {
  static const char* digits = "0123456789abcdef";
  std::string s(16, '0');
  for (size_t i = 0; i < 16; ++i)
    s[15 - i] = digits[(h >> (4 * i)) & 15u];
  return s;
}

struct FrameBytes : ::testing::Test {
  TestSupport::RestaurantScene world;
  Engine::SoftwareRenderer renderer;

  std::string Frame(int w, int h) {
    world.Frame(renderer, w, h);
    return Hex(Fnv1a(renderer.Target()));
  }
  void Pose(glm::vec3 at, float pitch, float yaw) {
    world.eye->GetTransform().SetPosition(at);
    world.eye->GetTransform().SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
                                          glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0)));
  }

  // A frame of the kept-renderer cases: its size and clear colour, the
  // table's place, and what is drawn beside the world.
  struct KeptFrame {
    const char* name;
    int w, h;
    glm::vec4 clear;
    bool quadFirst, quadAfter, glyphAfter;
    float tableX;
  };
  // Draws each frame with `kept` and with a new renderer, which must give
  // the same bytes; the banner and a glyph at (glyphX, glyphY) are drawn as
  // the frame says.
  void ExpectKeptDrawsWhatANewOneDraws(Engine::SoftwareRenderer& kept,
                                       const std::vector<KeptFrame>& frames,
                                       const Engine::Quad& banner,
                                       int glyphX,
                                       int glyphY) {
    Engine::SceneObject& table = *world.scene.FindRoot("Table");
    const std::vector<uint8_t> ink(12 * 9, 200);
    const Engine::CoverageBitmap glyph{12, 9, ink.data()};
    for (const auto& f : frames) {
      table.GetTransform().SetPosition({f.tableX, 0, 3});
      world.camera->SetTargetSize(f.w, f.h);
      std::vector<uint8_t> images[2];
      for (int run = 0; run < 2; ++run) {
        Engine::SoftwareRenderer fresh;
        Engine::SoftwareRenderer& r = run == 0 ? kept : fresh;
        r.BeginFrame(f.w, f.h, f.clear);
        if (f.quadFirst)
          r.DrawQuad(banner);
        world.drawer.Draw(world.runtime.Scenes(), r);
        if (f.quadAfter)
          r.DrawQuad(banner);
        if (f.glyphAfter)
          r.DrawCoverage(glyph, glyphX, glyphY, {1, 1, 1, 1}, {});
        r.EndFrame();
        images[run] = r.Target().rgba;
      }
      EXPECT_TRUE(images[0] == images[1]) << f.name;
    }
  }
};

TEST_F(FrameBytes, PosesGiveTheirBytes) {
  const struct {
    const char* name;
    int w, h;
    glm::vec3 at;
    float pitch, yaw;
    bool ortho;
    const char* hash;
  } cases[] = {
      {"slant, screen size", 1080, 1920, {15, 30, -6}, 55, 0, false, "8b785144661b9f4a"},
      {"slant, small", 270, 480, {15, 30, -6}, 55, 0, false, "1dfd2901fa70210f"},
      {"close up through the near plane",
       360,
       640,
       {9.3f, 1.1f, 1.7f},
       12,
       20,
       false,
       "beeccf87b4075425"},
      {"low, across the room", 640, 360, {1, 1.8f, 12.2f}, 8, 90, false, "39a2adbebb1b2da4"},
      {"top down orthographic", 300, 500, {15, 40, 12.5f}, 90, 0, true, "079a196517368c25"},
  };
  for (const auto& c : cases) {
    world.camera->SetOrthographic(c.ortho);
    world.camera->SetOrthographicSize(14.0f);
    world.camera->SetTargetSize(c.w, c.h);
    Pose(c.at, c.pitch, c.yaw);
    EXPECT_EQ(Frame(c.w, c.h), c.hash) << c.name;
  }
}

TEST_F(FrameBytes, SeeThroughColoursGiveTheirBytes) {
  world.floorMaterial->SetColor({1, 1, 1, 0.6f});
  world.Box("Glass", {12, 0, 8}, {6, 2, 3}, {0.3f, 0.8f, 0.9f, 0.45f});
  world.Box("Glass", {13, 0.5f, 8.5f}, {2, 2.5f, 5}, {0.9f, 0.8f, 0.1f, 0.3f});
  world.camera->SetTargetSize(270, 480);
  EXPECT_EQ(Frame(270, 480), "ddc5306b93186c04");
}

TEST_F(FrameBytes, FramesFollowChangesBetweenThem) {
  // Each step changes one thing the picture depends on, then draws.
  world.camera->SetTargetSize(270, 480);
  std::string hashes;
  hashes += Frame(270, 480) + " ";
  hashes += Frame(270, 480) + " ";  // nothing changed
  Pose({16, 28, -5}, 52, 3);
  hashes += Frame(270, 480) + " ";
  std::vector<glm::vec2> uv = world.floorMesh->UVs();
  for (size_t i = 0; i < uv.size(); i += 12)
    uv[i] = uv[i + 1] = uv[i + 2] = uv[i + 3] = {0.6f, 0.5f};
  ASSERT_TRUE(world.floorMesh->SetUVs(uv));
  hashes += Frame(270, 480) + " ";
  world.floorMaterial->SetColor({0.8f, 0.9f, 1, 1});
  hashes += Frame(270, 480) + " ";
  world.scene.FindRoot("Floor")->GetTransform().SetPosition({15, 0.2f, 12});
  hashes += Frame(270, 480) + " ";
  world.scene.Root(25).SetActive(false);  // a table in the middle
  hashes += Frame(270, 480) + " ";
  world.camera->SetFieldOfView(40.0f);
  hashes += Frame(270, 480) + " ";
  // The floor's look changes in its texture, then it goes and comes back,
  // then shows another mesh.
  world.atlas->rgba[4] = 30;
  hashes += Frame(270, 480) + " ";
  auto& floorRenderer = *world.scene.FindRoot("Floor")->GetComponent<Engine::MeshRenderer>();
  floorRenderer.SetEnabled(false);
  hashes += Frame(270, 480) + " ";
  floorRenderer.SetEnabled(true);
  hashes += Frame(270, 480) + " ";
  world.scene.FindRoot("Floor")->GetComponent<Engine::MeshFilter>()->SetSharedMesh(
      TestSupport::RestaurantScene::CellMesh(40, 30, 0.6f));
  hashes += Frame(270, 480);
  EXPECT_EQ(hashes,
            "1dfd2901fa70210f 1dfd2901fa70210f 0bb669b1c5f0cc63 70b5dde5ba88547b f05b1737fabd39fd "
            "a891ff0c2f00a398 a796642ac7bcdd4d af6662bb08e5ec59 561fad4c0aca3929 e68768dd569aa579 "
            "561fad4c0aca3929 e38f594284179bd3");
}

// A camera's window shown untinted texel for texel is copied a run at a
// time; the same picture read right to left from its mirror image takes the
// texel-by-texel loop. Both must put the same bytes on the screen: opaque,
// see-through and empty parts, over a backdrop that is not one colour, with
// and without the window's blank tiles.
TEST_F(FrameBytes, AWindowShownTexelForTexelDrawsWhatTheTexelLoopDraws) {
  constexpr int kW = 270, kH = 480;
  world.scene.FindRoot("Floor")->GetComponent<Engine::MeshRenderer>()->SetEnabled(false);
  world.Box("Glass", {12, 0, 8}, {6, 2, 3}, {0.3f, 0.8f, 0.9f, 0.45f});
  world.Box("Glass", {13, 0.5f, 8.5f}, {2, 2.5f, 5}, {0.9f, 0.8f, 0.1f, 0.3f});
  world.camera->SetTargetSize(kW, kH);
  Engine::SoftwareRenderer window;
  window.BeginFrame(kW, kH, glm::vec4(0.0f));
  world.drawer.Draw(world.runtime.Scenes(), window);
  Engine::Quad veil;
  veil.x0 = 30;
  veil.y0 = 300;
  veil.x1 = 200;
  veil.y1 = 470;
  veil.color = {0.8f, 0.2f, 0.6f, 0.5f};
  veil.clip = {0, 0, 1e6f, 1e6f};
  window.DrawQuad(veil);
  window.EndFrame();
  const Engine::Texture& picture = window.Target();
  const Engine::SoftwareRenderer::BlankTiles blank = window.BlankTilesOfTarget();
  ASSERT_NE(blank.flags, nullptr);
  ASSERT_NE(std::count(blank.flags->begin(), blank.flags->end(), uint8_t{1}), 0);
  Engine::Texture mirror(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      std::memcpy(
          &mirror.rgba[(static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4u],
          &picture.rgba[(static_cast<size_t>(y) * kW + static_cast<size_t>(kW - 1 - x)) * 4u], 4);
  size_t alphas[3] = {0, 0, 0};  // none, some, full
  for (size_t i = 3; i < picture.rgba.size(); i += 4)
    ++alphas[picture.rgba[i] == 0 ? 0 : picture.rgba[i] == 255 ? 2 : 1];
  ASSERT_GT(alphas[0], 0u);
  ASSERT_GT(alphas[1], 0u);
  ASSERT_GT(alphas[2], 0u);

  const auto shown = [&](const Engine::Texture& texture, glm::vec4 uv,
                         const Engine::SoftwareRenderer::BlankTiles& tiles) {
    Engine::SoftwareRenderer screen;
    screen.BeginFrame(kW, kH, {0.3f, 0.6f, 0.3f, 1.0f});
    Engine::Quad backdrop;
    backdrop.x0 = 0;
    backdrop.y0 = 0;
    backdrop.x1 = 150;
    backdrop.y1 = static_cast<float>(kH);
    backdrop.color = {0.1f, 0.1f, 0.9f, 0.6f};
    backdrop.clip = {0, 0, 1e6f, 1e6f};
    screen.DrawQuad(backdrop);
    Engine::Quad q;
    q.x0 = 0;
    q.y0 = 0;
    q.x1 = static_cast<float>(kW);
    q.y1 = static_cast<float>(kH);
    q.texture = &texture;
    q.uv = uv;
    q.clip = {0, 0, 1e6f, 1e6f};
    screen.DrawQuad(q, tiles);
    return Hex(Fnv1a(screen.Target()));
  };
  const std::string loop = shown(mirror, {1, 0, 0, 1}, {});
  EXPECT_EQ(shown(picture, {0, 0, 1, 1}, {}), loop);
  EXPECT_EQ(shown(picture, {0, 0, 1, 1}, blank), loop);
}

}  // namespace

namespace {

// A renderer that lives across frames (keeping strips) must give every
// frame exactly what a new renderer gives it.
TEST_F(FrameBytes, AKeptRendererDrawsWhatANewOneDraws) {
  world.camera->SetTargetSize(200, 300);
  const glm::vec4 clear(0.1f, 0.1f, 0.12f, 1), other(0.3f, 0.2f, 0.1f, 1);
  Engine::Quad banner;
  banner.x0 = 20;
  banner.y0 = 100;
  banner.x1 = 180;
  banner.y1 = 140;
  banner.color = {0.9f, 0.9f, 0.2f, 0.7f};
  const std::vector<KeptFrame> frames = {
      {"first", 200, 300, clear, false, false, false, 2},
      {"the same again", 200, 300, clear, false, false, false, 2},
      {"and again", 200, 300, clear, false, false, false, 2},
      {"a quad over the world", 200, 300, clear, false, true, false, 2},
      {"the world alone after it", 200, 300, clear, false, false, false, 2},
      {"a glyph over the world", 200, 300, clear, false, false, true, 2},
      {"the world alone after the glyph", 200, 300, clear, false, false, false, 2},
      {"a quad under the world", 200, 300, clear, true, false, false, 2},
      {"the world alone after that", 200, 300, clear, false, false, false, 2},
      {"a table moved", 200, 300, clear, false, false, false, 9},
      {"another clear colour", 200, 300, other, false, false, false, 9},
      {"another size", 210, 300, other, false, false, false, 9},
      {"back", 200, 300, clear, false, false, false, 2},
      {"and still", 200, 300, clear, false, false, false, 2},
      // Five blocks a strip: kept blocks between drawn ones cut the runs.
      {"wide", 600, 300, clear, false, false, false, 2},
      {"wide again", 600, 300, clear, false, false, false, 2},
      {"wide, a table moved", 600, 300, clear, false, false, false, 5},
      {"wide, moved back", 600, 300, clear, false, false, false, 2},
  };
  Engine::SoftwareRenderer kept;
  ExpectKeptDrawsWhatANewOneDraws(kept, frames, banner, 100, 60);
}

// On a transparent clear with the floor gone most blocks hold no triangle;
// a kept renderer leaves those it cleared before as they are, and must
// still give every frame what a new renderer gives it: a table moving
// through empty blocks and back, a quad and a glyph drawn over empty
// blocks, another size, another clear colour.
TEST_F(FrameBytes, AKeptRendererOnATransparentClearDrawsWhatANewOneDraws) {
  world.scene.FindRoot("Floor")->GetComponent<Engine::MeshRenderer>()->SetEnabled(false);
  const glm::vec4 none(0.0f), tinted(0.2f, 0.1f, 0.3f, 0.4f);
  Engine::Quad banner;
  banner.x0 = 10;
  banner.y0 = 250;
  banner.x1 = 190;
  banner.y1 = 290;
  banner.color = {0.9f, 0.9f, 0.2f, 0.7f};
  const std::vector<KeptFrame> frames = {
      {"first", 200, 300, none, false, false, false, 2},
      {"the same again", 200, 300, none, false, false, false, 2},
      {"a table moved", 200, 300, none, false, false, false, 12},
      {"moved back", 200, 300, none, false, false, false, 2},
      {"a quad over empty blocks", 200, 300, none, false, true, false, 2},
      {"the world alone after it", 200, 300, none, false, false, false, 2},
      {"a glyph over an empty block", 200, 300, none, false, false, true, 2},
      {"the world alone after the glyph", 200, 300, none, false, false, false, 2},
      {"another size", 260, 300, none, false, false, false, 2},
      {"back", 200, 300, none, false, false, false, 2},
      {"another clear colour", 200, 300, tinted, false, false, false, 2},
      {"transparent again", 200, 300, none, false, false, false, 2},
      {"and still", 200, 300, none, false, false, false, 2},
  };
  Engine::SoftwareRenderer kept;
  ExpectKeptDrawsWhatANewOneDraws(kept, frames, banner, 150, 280);
  // The frames had empty blocks to leave alone.
  ASSERT_NE(kept.BlankTilesOfTarget().flags, nullptr);
  const std::vector<uint8_t>& blank = *kept.BlankTilesOfTarget().flags;
  EXPECT_NE(std::count(blank.begin(), blank.end(), uint8_t{1}), 0);
}

}  // namespace
