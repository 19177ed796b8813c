// The world picture: meshes, boxes and characters projected through a
// camera into the software renderer's image, read back from PNG files.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/platform/Clock.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CharacterShape.h"
#include "engine/render/FootprintBox.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/WorldDrawer.h"
#include "engine/render/WorldLabel.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/text/FreeTypeTextEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiDrawer.h"

namespace {

using Engine::SceneObject;

const glm::vec4 kClear(0.0f, 0.0f, 0.0f, 1.0f);

struct World : ::testing::Test {
  Engine::ManualClock clock{0};
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 1.0f / 60.0f}};
  Engine::Scene& scene = runtime.Scenes().ActiveScene();
  SceneObject& eye = scene.CreateObject("Camera");
  Engine::Camera& camera = eye.AddComponent<Engine::Camera>();
  Engine::SoftwareRenderer renderer;
  Engine::WorldDrawer drawer;

  World() { drawer.SetCamera(&camera); }

  // A camera straight above the origin looking down, +x to the right and
  // +z up the picture.
  void TopDown(int w, int h, float orthoSize) {
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(orthoSize);
    camera.SetTargetSize(w, h);
    eye.GetTransform().SetPosition({0.0f, 20.0f, 0.0f});
    eye.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
  }

  SceneObject& Box(const char* name, glm::vec3 at, glm::vec3 size, glm::vec4 color) {
    SceneObject& o = scene.CreateObject(name);
    o.GetTransform().SetPosition(at);
    auto& b = o.AddComponent<Engine::FootprintBox>();
    b.size = size;
    b.color = color;
    return o;
  }

  Engine::Texture Render(int w, int h) {
    renderer.BeginFrame(w, h, kClear);
    drawer.Draw(runtime.Scenes(), renderer);
    renderer.EndFrame();
    return renderer.Target();
  }

  // Written as PNG and read back, as a person would look at it.
  static Engine::Texture ThroughPng(const Engine::Texture& image) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("engine_world_" + std::to_string(::getpid()) + ".png");
    std::string error;
    EXPECT_TRUE(Engine::PngCodec::WritePng(image, path, error)) << error;
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(path);
    auto back = Engine::PngCodec::ReadPng(bytes, error);
    EXPECT_TRUE(back) << error;
    return back ? *back : Engine::Texture{};
  }

  // Pixel (x, y) from the bottom-left.
  static glm::u8vec4 At(const Engine::Texture& t, int x, int y) {
    const size_t i = (static_cast<size_t>(t.height - 1 - y) * static_cast<size_t>(t.width) +
                      static_cast<size_t>(x)) *
                     4u;
    return {t.rgba[i], t.rgba[i + 1], t.rgba[i + 2], t.rgba[i + 3]};
  }
  static int CountNotClear(const Engine::Texture& t) {
    int n = 0;
    for (size_t i = 0; i < t.rgba.size(); i += 4)
      n += (t.rgba[i] | t.rgba[i + 1] | t.rgba[i + 2]) != 0 ? 1 : 0;
    return n;
  }
};

TEST_F(World, ImageHasTheSizeAskedForAndTheSameSceneGivesTheSameBytes) {
  TopDown(64, 48, 5.0f);
  Box("a", {0, 0, 0}, {2, 1, 3}, {0.2f, 0.6f, 0.9f, 1});
  Box("b", {3, 0, -2}, {1, 2, 1}, {0.9f, 0.3f, 0.2f, 1});
  const Engine::Texture first = ThroughPng(Render(64, 48));
  EXPECT_EQ(first.width, 64);
  EXPECT_EQ(first.height, 48);
  EXPECT_GT(CountNotClear(first), 0);
  EXPECT_EQ(ThroughPng(Render(64, 48)).rgba, first.rgba);
  // The drawer only reads: the boxes stand where they stood.
  EXPECT_EQ(scene.FindRoot("b")->GetTransform().Position(), glm::vec3(3, 0, -2));
}

TEST_F(World, FootprintFollowsTheOrthographicSize) {
  // 100 pixels show 2 x orthoSize world units: a 2 x 2 footprint covers
  // 2 / (2 x size) of each side.
  Box("table", {0, 0, 0}, {2, 1, 2}, {1, 1, 1, 1});
  const struct {
    float size;
    int side;
  } cases[] = {{5.0f, 20}, {10.0f, 10}, {2.5f, 40}};
  for (const auto& c : cases) {
    TopDown(100, 100, c.size);
    const Engine::Texture image = ThroughPng(Render(100, 100));
    EXPECT_EQ(CountNotClear(image), c.side * c.side) << "size " << c.size;
    EXPECT_NE(At(image, 50, 50), glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(At(image, 50 + c.side / 2 + 1, 50), glm::u8vec4(0, 0, 0, 255));
  }
}

TEST_F(World, NearerBoxHidesTheFartherWhateverTheDrawingOrder) {
  // A perspective camera at z = -10 looking along +z at two boxes in line.
  camera.SetTargetSize(80, 60);
  eye.GetTransform().SetPosition({0, 0.5f, -10});
  for (bool nearFirst : {true, false}) {
    for (size_t i = scene.RootCount(); i-- > 0;)
      if (scene.Root(i).Name() != "Camera")
        Engine::DestroyImmediate(&scene.Root(i));
    const glm::vec4 red(1, 0, 0, 1), blue(0, 0, 1, 1);
    if (nearFirst) {
      Box("near", {0, 0, 0}, {1, 1, 1}, red);
      Box("far", {0, 0, 5}, {4, 4, 1}, blue);
    } else {
      Box("far", {0, 0, 5}, {4, 4, 1}, blue);
      Box("near", {0, 0, 0}, {1, 1, 1}, red);
    }
    const Engine::Texture image = ThroughPng(Render(80, 60));
    const glm::u8vec4 centre = At(image, 40, 30);
    EXPECT_GT(centre.r, 0) << nearFirst;
    EXPECT_EQ(centre.b, 0) << nearFirst;
    // Beside the near box the far one shows.
    const glm::u8vec4 side = At(image, 40 + 5, 30);
    EXPECT_EQ(side.r, 0) << nearFirst;
    EXPECT_GT(side.b, 0) << nearFirst;
  }
}

TEST_F(World, NothingIsDrawnWhileTheCameraIsInactiveOrGone) {
  TopDown(32, 32, 5.0f);
  Box("a", {0, 0, 0}, {4, 1, 4}, {1, 1, 1, 1});
  EXPECT_GT(CountNotClear(Render(32, 32)), 0);
  eye.SetActive(false);
  EXPECT_EQ(CountNotClear(Render(32, 32)), 0);
  EXPECT_EQ(drawer.TriangleCount(), 0u);
  eye.SetActive(true);
  camera.SetEnabled(false);
  EXPECT_EQ(CountNotClear(Render(32, 32)), 0);
  camera.SetEnabled(true);
  Engine::DestroyImmediate(&eye);
  EXPECT_EQ(drawer.GetCamera(), nullptr);
  EXPECT_EQ(CountNotClear(Render(32, 32)), 0);
}

TEST_F(World, BoxFacesAreLitDifferently) {
  // Looking down at a slant: the top and the side facing the camera differ.
  camera.SetTargetSize(80, 80);
  eye.GetTransform().SetPosition({0, 6, -6});
  eye.GetTransform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0)));
  Box("a", {0, 0, 0}, {2, 2, 2}, {1, 1, 1, 1});
  const Engine::Texture image = Render(80, 80);
  const glm::u8vec4 top = At(image, 40, 54), front = At(image, 40, 40);
  EXPECT_GT(top.r, 0);
  EXPECT_GT(front.r, 0);
  EXPECT_NE(top.r, front.r);
}

TEST_F(World, MeshesTakeTheirMaterialAndAtlasColumnAndHideWhenDisabled) {
  TopDown(40, 20, 2.5f);  // 10 x 5 world units, 4 pixels per unit
  // Two cells side by side on the floor, u in column 0 and column 2 of a
  // four-column atlas.
  auto mesh = std::make_shared<Engine::Mesh>("cells");
  mesh->SetVertices({{-2, 0, -1},
                     {-2, 0, 1},
                     {0, 0, 1},
                     {0, 0, -1},  //
                     {0, 0, -1},
                     {0, 0, 1},
                     {2, 0, 1},
                     {2, 0, -1}});
  ASSERT_TRUE(mesh->SetTriangles({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
  ASSERT_TRUE(mesh->SetUVs({{0, 0},
                            {0, 1},
                            {0.25f, 1},
                            {0.25f, 0},  //
                            {0.5f, 0},
                            {0.5f, 1},
                            {0.75f, 1},
                            {0.75f, 0}}));
  auto atlas = std::make_shared<Engine::Texture>(4, 1);
  atlas->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255};
  auto material = std::make_shared<Engine::Material>("Custom/Grid");
  material->SetMainTexture(atlas);
  SceneObject& grid = scene.CreateObject("grid");
  grid.AddComponent<Engine::MeshFilter>().SetSharedMesh(mesh);
  auto& mr = grid.AddComponent<Engine::MeshRenderer>();
  mr.SetSharedMaterial(material);
  Engine::Texture image = Render(40, 20);
  // Seen from above the floor is fully lit: the atlas colours as they are.
  EXPECT_EQ(At(image, 16, 10), glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(At(image, 24, 10), glm::u8vec4(0, 0, 255, 255));
  EXPECT_EQ(At(image, 10, 10), glm::u8vec4(0, 0, 0, 255));
  EXPECT_EQ(CountNotClear(image), 16 * 8);

  material->SetColor({0.5f, 1, 1, 1});
  image = Render(40, 20);
  EXPECT_EQ(At(image, 16, 10), glm::u8vec4(128, 0, 0, 255));
  mr.SetEnabled(false);
  EXPECT_EQ(CountNotClear(Render(40, 20)), 0);
  mr.SetEnabled(true);
  mesh->Destroy();
  EXPECT_EQ(CountNotClear(Render(40, 20)), 0);
}

TEST_F(World, TrianglesSharingAnEdgeCoverEachPixelOnce) {
  // Half-transparent white over black: a pixel covered twice would be brighter.
  Engine::SoftwareRenderer r;
  r.BeginFrame(16, 16, kClear);
  const glm::vec4 half(1, 1, 1, 0.5f);
  r.DrawWorldTriangle({{1.3f, 1.1f, 0.5f}, {14.7f, 2.9f, 0.5f}, {13.2f, 15.4f, 0.5f}, half});
  r.DrawWorldTriangle({{1.3f, 1.1f, 0.5f}, {13.2f, 15.4f, 0.5f}, {2.1f, 14.6f, 0.5f}, half});
  r.EndFrame();
  int covered = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const glm::u8vec4 p = r.PixelAt(x, y);
      EXPECT_TRUE(p.r == 0 || p.r == 128) << x << "," << y << " " << int(p.r);
      covered += p.r == 128 ? 1 : 0;
    }
  EXPECT_GT(covered, 120);
}

TEST_F(World, CharacterFacesItsForwardAxis) {
  TopDown(60, 60, 3.0f);  // 10 pixels per unit
  SceneObject& cook = scene.CreateObject("cook");
  auto& shape = cook.AddComponent<Engine::CharacterShape>();
  shape.width = 1.0f;
  shape.color = {0.2f, 0.8f, 0.2f, 1};
  const struct {
    float degrees;
    glm::ivec2 nose, back;
  } cases[] = {{0.0f, {30, 37}, {30, 23}},    // forward +z: up the picture
               {90.0f, {37, 30}, {23, 30}},   // +x: to the right
               {180.0f, {30, 23}, {30, 37}},  // -z: down
               {270.0f, {23, 30}, {37, 30}}};
  for (const auto& c : cases) {
    cook.GetTransform().SetRotation(glm::angleAxis(glm::radians(c.degrees), glm::vec3(0, 1, 0)));
    const Engine::Texture image = Render(60, 60);
    EXPECT_NE(At(image, c.nose.x, c.nose.y), glm::u8vec4(0, 0, 0, 255)) << c.degrees;
    EXPECT_EQ(At(image, c.back.x, c.back.y), glm::u8vec4(0, 0, 0, 255)) << c.degrees;
  }
}

TEST_F(World, RuntimeDrawsTheWorldUnderTheUiAndLabelsThroughTheFont) {
  std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  Engine::FreeTypeTextEngine ft;
  ASSERT_TRUE(ft.Open({std::istreambuf_iterator<char>(in), {}}));
  Engine::ITextEngine::SetInstance(&ft);
  Engine::Screen::SetSize(120, 60);
  TopDown(0, 0, 3.0f);
  camera.SetTargetSize(0, 0);  // follows the screen
  SceneObject& cook = Box("cook", {0, 0, 0}, {1, 1, 1}, {0.1f, 0.1f, 0.6f, 1});
  auto& label = cook.AddComponent<Engine::WorldLabel>();
  label.text = "Ann: cook";
  label.height = 0.0f;
  label.fontSize = 12.0f;
  // A UI strip across the middle of the picture, over the box.
  SceneObject& canvas = scene.CreateObject("Canvas", Engine::TransformKind::Rect);
  canvas.AddComponent<Engine::Canvas>();
  SceneObject& strip = canvas.CreateChild("strip", Engine::TransformKind::Rect);
  strip.GetRectTransform()->SetAnchorMin({0.4f, 0.0f});
  strip.GetRectTransform()->SetAnchorMax({0.5f, 1.0f});
  strip.GetRectTransform()->SetSizeDelta({0, 0});
  strip.AddComponent<Engine::Image>().SetColor({1, 0, 0, 1});
  runtime.World().SetCamera(&camera);
  runtime.SetRenderer(&renderer);
  runtime.Step(0.016f);
  EXPECT_EQ(renderer.Target().width, 120);
  EXPECT_EQ(renderer.PixelAt(52, 30), glm::u8vec4(255, 0, 0, 255));  // the UI over the world
  const glm::u8vec4 beside = renderer.PixelAt(62, 27);  // the box (or a glyph on it) beside it
  EXPECT_GT(beside.b, 100);
  EXPECT_GE(beside.b, beside.r);
  strip.SetActive(false);
  EXPECT_EQ(runtime.World().Labels().size(), 1u);
  // Light glyph pixels around the centre of the box (the box is dark blue).
  int light = 0;
  for (int y = 20; y < 40; ++y)
    for (int x = 20; x < 100; ++x)
      light += renderer.PixelAt(x, y).r > 128 ? 1 : 0;
  EXPECT_GT(light, 20);

  // Behind the camera: no label.
  label.height = 30.0f;
  runtime.Step(0.016f);
  EXPECT_TRUE(runtime.World().Labels().empty());
  runtime.SetRenderer(nullptr);
  Engine::ITextEngine::SetInstance(nullptr);
  Engine::Screen::SetSize(1080, 1920);
}

}  // namespace
