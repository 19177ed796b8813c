/*
 * Checks the engine's geometry against hand-worked numbers: parent chains, camera projection,
 * anchored rectangles, screen hits on a rectangle, and the cut lines of a sliced sprite. Where a
 * forward mapping has an inverse, a test runs one through the other and expects the starting point
 * back. The scene tests build their objects in a local SceneManager, so nothing carries over
 * between them. Within a test, later expectations often depend on state left by earlier setters,
 * so the order of statements matters.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"

namespace {

using Engine::Camera;
using Engine::RectTransform;
using Engine::SceneManager;
using Engine::SceneObject;
using Engine::TransformKind;

// Compares component by component with a tolerance, because rotations go through float
// trigonometry and a 90 degree turn need not give exact zeros.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, WorldValuesAndAxesFollowTheParentChain) {
  SceneManager m;
  SceneObject& parent = m.ActiveScene().CreateObject("p");
  parent.GetTransform().SetLocalPosition({1, 0, 0});
  parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
  parent.GetTransform().SetLocalScale({2, 2, 2});
  SceneObject& child = parent.CreateChild("c");
  child.GetTransform().SetLocalPosition({0, 0, 1});
  // The parent's scale applies first, then its rotation, then its position: (0, 0, 1) doubles to
  // (0, 0, 2), the 90 degree yaw turns +Z into +X giving (2, 0, 0), and adding (1, 0, 0) gives (3,
  // 0, 0).
  ExpectNear(child.GetTransform().Position(), {3, 0, 0});
  ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
  ExpectNear(child.GetTransform().Right(), {0, 0, -1});
  // Setting a world position has to undo the parent chain: (1, 4, 0) less the parent's (1, 0, 0)
  // is (0, 4, 0), the yaw leaves Y alone, and dividing by the scale of 2 stores (0, 2, 0).
  child.GetTransform().SetPosition({1, 4, 0});
  ExpectNear(child.GetTransform().LocalPosition(), {0, 2, 0});
  ExpectNear(
      child.GetTransform().InverseTransformPoint(child.GetTransform().TransformPoint({1, 2, 3})),
      {1, 2, 3});
}

struct CameraCase {
  const char* name;
  bool orthographic;
  glm::vec3 position;
  glm::vec3 euler;
};

TEST(Camera, WorldScreenRoundTrips) {
  const CameraCase cases[] = {
      {"perspective", false, {0, 0, -10}, {0, 0, 0}},
      {"perspective rotated", false, {3, 5, -2}, {20, -35, 10}},
      {"orthographic", true, {0, 0, -10}, {0, 0, 0}},
      {"orthographic rotated", true, {1, 2, 3}, {45, 30, 0}},
  };
  const glm::vec3 points[] = {{0, 0, 0}, {1.5f, -2, 4}, {-3, 2.5f, 1}};
  for (const auto& c : cases) {
    // A fresh scene for each case keeps a single camera in play.
    SceneManager m;
    SceneObject& o = m.ActiveScene().CreateObject("cam");
    o.GetTransform().SetLocalPosition(c.position);
    o.GetTransform().SetLocalEulerAngles(c.euler);
    Camera& cam = o.AddComponent<Camera>();
    cam.SetTargetSize(800, 600);
    cam.SetOrthographic(c.orthographic);
    for (const auto& p : points) {
      // The z of the screen point is the depth along the camera's view, and the way back needs it:
      // x and y alone only pick out a line in the world.
      const glm::vec3 screen = cam.WorldToScreenPoint(p);
      SCOPED_TRACE(c.name);
      ExpectNear(cam.ScreenToWorldPoint(screen), p);
    }
  }
}

TEST(Camera, KnownProjections) {
  SceneManager m;
  SceneObject& o = m.ActiveScene().CreateObject("cam");
  o.GetTransform().SetLocalPosition({0, 0, -10});
  Camera& cam = o.AddComponent<Camera>();
  cam.SetTargetSize(800, 600);
  // The point straight ahead lands in the centre, at its depth.
  ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {400, 300, 10});
  // Top edge of a 60 degree vertical field of view at depth 10.
  const float top = 10.0f * std::tan(glm::radians(30.0f));
  ExpectNear(cam.WorldToScreenPoint({0, top, 0}), {400, 600, 10});
  cam.SetOrthographic(true);
  cam.SetOrthographicSize(5);
  // The orthographic size is half the view's height, so y = 5 reaches the top edge at pixel 600.
  // Depth doesn't affect x and y here; it is just 3 - (-10) = 13.
  ExpectNear(cam.WorldToScreenPoint({0, 5, 3}), {400, 600, 13});
  // A viewport on the right half shifts and narrows the screen mapping.
  cam.SetViewportRect({0.5f, 0, 0.5f, 1});
  ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {600, 300, 10});
  // The viewport now covers pixels 400 to 800, so 600 is its middle and the ray runs straight
  // ahead. It starts on the near plane, not at the camera's own position.
  const Engine::Ray ray = cam.ScreenPointToRay({600, 300});
  ExpectNear(ray.direction, {0, 0, 1});
  ExpectNear(ray.origin, {0, 0, -10 + cam.NearClipPlane()});
}

TEST(RectTransform, LayoutFromAnchorsPivotAndOffsets) {
  SceneManager m;
  SceneObject& canvas = m.ActiveScene().CreateObject("canvas", TransformKind::Rect);
  RectTransform& c = *canvas.GetRectTransform();
  // With both anchors on one point the size delta is the size itself, so the canvas is 1000 by 500
  // and, with its pivot at the corner, spans (0, 0) to (1000, 500).
  c.SetAnchorMin({0, 0});
  c.SetAnchorMax({0, 0});
  c.SetPivot({0, 0});
  c.SetSizeDelta({1000, 500});
  SceneObject& panel = canvas.CreateChild("panel", TransformKind::Rect);
  RectTransform& p = *panel.GetRectTransform();
  EXPECT_EQ(canvas.CreateChild("plain").GetRectTransform(), nullptr);
  // Stretch horizontally with 10 px margins, 50 px tall at the top.
  p.SetAnchorMin({0, 1});
  p.SetAnchorMax({1, 1});
  p.SetPivot({0.5f, 1});
  p.SetSizeDelta({-20, 50});
  p.SetAnchoredPosition({0, -5});
  // Size is the anchor span plus the size delta: 1000 - 20 = 980 wide, 0 + 50 = 50 tall. The rect
  // is measured from the pivot, so x = -0.5 * 980 and y = -1 * 50.
  const Engine::Rect r = p.GetRect();
  EXPECT_FLOAT_EQ(r.width, 980);
  EXPECT_FLOAT_EQ(r.height, 50);
  EXPECT_FLOAT_EQ(r.x, -490);
  EXPECT_FLOAT_EQ(r.y, -50);
  // The pivot's reference point lies between the anchors in the pivot's proportion, (500, 500)
  // here, and the anchored position (0, -5) is added to it.
  ExpectNear(p.LocalPosition(), {500, 495, 0});
  EXPECT_FLOAT_EQ(p.OffsetMin().x, 10);
  EXPECT_FLOAT_EQ(p.OffsetMax().x, -10);
  const auto corners = p.GetWorldCorners();
  // Corner 0 is the bottom left and corner 2 the top right.
  ExpectNear(corners[0], {10, 445, 0});
  ExpectNear(corners[2], {990, 495, 0});

  // Moving one edge changes both stored values: the size delta becomes -10 - 20 = -30, and the
  // anchored x becomes 20 + 0.5 * 30...
  p.SetOffsetMin({20, p.OffsetMin().y});  // left margin 20, right edge kept
  EXPECT_FLOAT_EQ(p.GetRect().width, 970);
  ExpectNear(p.GetWorldCorners()[2], {990, 495, 0});
  // Setting the local position adjusts the anchored position.
  p.SetLocalPosition({505, 490, 2});
  EXPECT_FLOAT_EQ(p.AnchoredPosition().x, 5);  // moved by the left margin change
  EXPECT_FLOAT_EQ(p.AnchoredPosition().y, -10);
  // Resizing the parent moves and stretches the child.
  c.SetSizeDelta({2000, 1000});
  // The stored offsets stay and only the anchor span grows: 2000 - 30 = 1970 wide, with the pivot
  // at 0.5 * 2000 + 5 = 1005 and 1000 - 10 = 990.
  EXPECT_FLOAT_EQ(p.GetRect().width, 1970);
  ExpectNear(p.Position(), {1005, 990, 2});
}

TEST(RectTransformUtility, ScreenToLocalRoundTripWithAndWithoutCamera) {
  SceneManager m;
  SceneObject& ui = m.ActiveScene().CreateObject("ui", TransformKind::Rect);
  RectTransform& rect = *ui.GetRectTransform();
  rect.SetAnchoredPosition({300, 200});
  rect.SetSizeDelta({100, 50});
  glm::vec2 local;
  // Without a camera, screen pixels are taken as world units, so the local point is simply (310,
  // 190) - (300, 200).
  ASSERT_TRUE(Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {310, 190},
                                                                               nullptr, local));
  EXPECT_NEAR(local.x, 10, 1e-4);
  EXPECT_NEAR(local.y, -10, 1e-4);
  // The rectangle spans x 250 to 350 and y 175 to 225; the two probes fall just inside its top
  // right corner and just past its right edge.
  EXPECT_TRUE(
      Engine::RectTransformUtility::RectangleContainsScreenPoint(rect, {349, 224}, nullptr));
  EXPECT_FALSE(
      Engine::RectTransformUtility::RectangleContainsScreenPoint(rect, {351, 200}, nullptr));

  SceneObject& camObj = m.ActiveScene().CreateObject("cam");
  camObj.GetTransform().SetLocalPosition({300, 200, -500});
  Camera& cam = camObj.AddComponent<Camera>();
  cam.SetTargetSize(800, 600);
  // Local to world to screen and back through the same camera, hence the looser tolerance than in
  // the case without one.
  const glm::vec3 world = rect.TransformPoint({20, 15, 0});
  const glm::vec2 screen = Engine::RectTransformUtility::WorldToScreenPoint(&cam, world);
  ASSERT_TRUE(
      Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, &cam, local));
  EXPECT_NEAR(local.x, 20, 1e-2);
  EXPECT_NEAR(local.y, 15, 1e-2);
  // A rectangle edge-on to the camera can't be hit.
  rect.SetLocalEulerAngles({0, 90, 0});
  EXPECT_FALSE(Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {400, 300},
                                                                                &cam, local));
  // Behind the camera.
  rect.SetLocalEulerAngles({0, 0, 0});
  // The camera still looks along +Z but now stands at z = 500, so the plane at z = 0 could only be
  // met at a negative distance along the ray.
  camObj.GetTransform().SetLocalPosition({300, 200, 500});
  EXPECT_FALSE(Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {400, 300},
                                                                                &cam, local));
}

}  // namespace

namespace {

// A sliced sprite's nine parts over rectangles that fit its borders and
// ones that do not: the corners keep their size, or shrink together in
// proportion, and no part overlaps another or turns over.
TEST(SliceSprite, TheCornersKeepTheirSizeOrShrinkTogetherWhenTheRectIsSmaller) {
  Engine::Sprite sprite;
  auto texture = std::make_shared<Engine::Texture>(40, 20);
  sprite.texture = texture;
  sprite.width = 40;
  sprite.height = 20;
  // Left and right add up to the full 40 pixels of width, so the middle column of the texture is
  // empty, while the rows keep a middle of 20 - 4 - 6 = 10 pixels.
  sprite.border = {10, 4, 30, 6};  // left, bottom, right, top
  const struct {
    const char* what;
    glm::vec4 rect;  // x0, y0, x1, y1
    float scale;
    float xs[4], ys[4];
  } cases[] = {
      {"roomy: borders as they are", {0, 0, 100, 50}, 1, {0, 10, 70, 100}, {0, 4, 44, 50}},
      {"at half scale", {10, 20, 110, 70}, 0.5f, {10, 15, 95, 110}, {20, 22, 67, 70}},
      {"just fits", {0, 0, 40, 10}, 1, {0, 10, 10, 40}, {0, 4, 4, 10}},
      {"narrower than the borders: 1 : 3 kept", {0, 0, 20, 50}, 1, {0, 5, 5, 20}, {0, 4, 44, 50}},
      {"lower than the borders", {0, 0, 100, 5}, 1, {0, 10, 70, 100}, {0, 2, 2, 5}},
      {"no room at all", {7, 7, 7, 7}, 1, {7, 7, 7, 7}, {7, 7, 7, 7}},
  };
  for (const auto& c : cases) {
    // In the 20 wide case the side borders need 40, so both are halved: 10 and 30 become 5 and 15,
    // and the two inner lines meet at x = 5. The empty rectangle must give plain 7s; a NaN from
    // dividing zero by zero would fail these comparisons.
    const Engine::SlicedGrid g =
        Engine::SliceSprite(sprite, c.rect.x, c.rect.y, c.rect.z, c.rect.w, c.scale);
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(g.xs[i], c.xs[i]) << c.what << " column " << i;
      EXPECT_FLOAT_EQ(g.ys[i], c.ys[i]) << c.what << " row " << i;
      if (i > 0) {
        EXPECT_LE(g.xs[i - 1], g.xs[i]) << c.what;
        EXPECT_LE(g.ys[i - 1], g.ys[i]) << c.what;
      }
    }
    // The texture's parts stay the borders' whatever the rectangle.
    const float us[4] = {0, 0.25f, 0.25f, 1}, vs[4] = {0, 0.2f, 0.7f, 1};
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(g.us[i], us[i]) << c.what;
      EXPECT_FLOAT_EQ(g.vs[i], vs[i]) << c.what;
    }
  }
}

}  // namespace
