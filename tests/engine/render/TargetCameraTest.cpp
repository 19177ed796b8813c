// Target cameras: a camera with a target texture draws the objects of its
// layers into that picture before the main one, the main camera leaves
// those layers out, and a raw image shows the picture and turns a point on
// it into a ray through its camera.
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/platform/Clock.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FootprintBox.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/WorldDrawer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

using Engine::SceneObject;

constexpr int kWindowLayer = 20;
const glm::vec4 kRed(1.0f, 0.0f, 0.0f, 1.0f);
const glm::vec4 kBlue(0.0f, 0.0f, 1.0f, 1.0f);

struct TargetCameras : ::testing::Test {
  Engine::ManualClock clock{0};
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 1.0f / 60.0f}};
  Engine::Scene& scene = runtime.Scenes().ActiveScene();
  Engine::SoftwareRenderer screen;

  TargetCameras() {
    Engine::Screen::SetSize(64, 64);
    runtime.SetRenderer(&screen);
  }
  ~TargetCameras() override { runtime.SetRenderer(nullptr); }

  // Straight above (0, 0, z0) looking down.
  Engine::Camera& TopDown(const char* name, float z0, int layer) {
    SceneObject& eye = scene.CreateObject(name);
    eye.SetLayer(layer);
    eye.GetTransform().SetPosition({0.0f, 20.0f, z0});
    eye.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    auto& camera = eye.AddComponent<Engine::Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(4.0f);
    return camera;
  }
  SceneObject& Box(const char* name, glm::vec3 at, glm::vec4 color, int layer) {
    SceneObject& o = scene.CreateObject(name);
    o.SetLayer(layer);
    o.GetTransform().SetPosition(at);
    auto& b = o.AddComponent<Engine::FootprintBox>();
    b.size = {6.0f, 1.0f, 6.0f};
    b.color = color;
    return o;
  }
  static bool Shows(const Engine::Texture& t, int x, int y, glm::vec4 color) {
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x)) * 4u;
    // Lit from above: the top face keeps the colour's dominant channel.
    return color.r > 0.5f ? t.rgba[at] > 100 && t.rgba[at + 2] < 50
                          : t.rgba[at + 2] > 100 && t.rgba[at] < 50;
  }
};

TEST_F(TargetCameras, EachCameraShowsItsLayersOnly) {
  Engine::Camera& main = TopDown("Main", 0.0f, 0);
  main.SetCullingMask(~0u);
  runtime.World().SetCamera(&main);
  // The window's scene stands far off, under the main camera too.
  Engine::Camera& window = TopDown("Window", 100.0f, kWindowLayer);
  window.SetCullingMask(1u << kWindowLayer);
  window.SetTargetTexture(32, 48);
  Box("level", {0.0f, 0.0f, 0.0f}, kBlue, 0);
  Box("level far", {0.0f, 0.0f, 100.0f}, kBlue, 0);
  Box("chest", {0.0f, 0.0f, 100.0f}, kRed, kWindowLayer);
  Box("chest under main", {0.0f, 0.0f, 0.0f}, kRed, kWindowLayer);

  runtime.Step(1.0f / 60.0f);

  const Engine::Texture& picture = window.TargetTexture()->Pixels();
  ASSERT_EQ(picture.width, 32);
  ASSERT_EQ(picture.height, 48);
  EXPECT_TRUE(Shows(picture, 16, 24, kRed)) << "the window's layer, seen by its camera";
  EXPECT_EQ(window.SurfaceWidth(), 32) << "projects on its own picture";
  EXPECT_TRUE(Shows(screen.Target(), 32, 32, kBlue)) << "the main camera leaves the layer out";
  EXPECT_EQ(runtime.World().ExcludedLayers(), 1u << kWindowLayer);

  // Inactive: no longer drawn, and its layers come back to the main one.
  window.GetSceneObject().SetActive(false);
  runtime.Step(1.0f / 60.0f);
  EXPECT_EQ(runtime.World().ExcludedLayers(), 0u);
}

TEST_F(TargetCameras, ARawImageShowsThePictureAndCastsThroughItsCamera) {
  Engine::Camera& window = TopDown("Window", 100.0f, kWindowLayer);
  window.SetTargetTexture(32, 32);
  SceneObject& ui = scene.CreateObject("Canvas", Engine::TransformKind::Rect);
  ui.AddComponent<Engine::Canvas>();
  SceneObject& view = ui.CreateChild("View", Engine::TransformKind::Rect);
  auto& rect = static_cast<Engine::RectTransform&>(view.GetTransform());
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({0.0f, 0.0f});
  rect.SetPivot({0.0f, 0.0f});
  rect.SetAnchoredPosition({16.0f, 16.0f});
  rect.SetSizeDelta({32.0f, 32.0f});
  auto& image = view.AddComponent<Engine::RawImage>();
  runtime.Step(1.0f / 60.0f);  // the canvas takes the screen
  EXPECT_EQ(image.ShownTexture(), nullptr);
  image.SetSourceCamera(&window);
  EXPECT_EQ(image.ShownTexture(), &window.TargetTexture()->Pixels());

  struct Case {
    glm::vec2 screen;
    bool hits;
    glm::vec2 worldXZ;
  };
  // The image's corners and centre map to the camera's view: 8 x 8 world
  // units around (0, 100); off the image nothing.
  for (const Case& c :
       {Case{{32.0f, 32.0f}, true, {0.0f, 100.0f}}, Case{{16.5f, 16.5f}, true, {-3.875f, 96.125f}},
        Case{{8.0f, 8.0f}, false, {}}, Case{{50.0f, 30.0f}, false, {}}}) {
    Engine::Ray ray;
    ASSERT_EQ(image.ScreenPointToCameraRay(c.screen, nullptr, ray), c.hits)
        << c.screen.x << "," << c.screen.y;
    if (!c.hits)
      continue;
    EXPECT_NEAR(ray.origin.x, c.worldXZ.x, 0.05f);
    EXPECT_NEAR(ray.origin.z, c.worldXZ.y, 0.05f);
    EXPECT_NEAR(ray.direction.y, -1.0f, 1e-4f) << "looks down";
  }
  window.SetTargetTexture(0, 0);
  Engine::Ray ray;
  EXPECT_FALSE(image.ScreenPointToCameraRay({32.0f, 32.0f}, nullptr, ray)) << "no picture, no ray";
}

}  // namespace
