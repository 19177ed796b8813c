/*
 * Checks the helpers that move a UI rect to a new parent without shifting it on screen, express
 * one rect's position in another's space, and bound a world box in screen pixels. The fixture
 * builds objects in the active scene of a fresh runtime and puts a CameraManager there, through
 * which a test sets the UI or main camera. While no UI camera is set, world x and y serve directly
 * as the screen point, so those expectations are plain numbers. Once a camera is set, the expected
 * points are projected through that same camera and compared with the helper's result.
 */
#include <array>
#include <limits>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/helpers/RectTransformExtension.h"
#include "core/view/CameraManager.h"
#include "core/view/UiUtils.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/core/support/CoreTestRuntime.h"

namespace CoreGameTest {
namespace {

using CoreGame::CameraManager;
using CoreGame::UiUtils;

// Counts enable and disable hooks, so a test can see that a group was switched off and on again
// even though it ends up enabled.
class CountingGroup : public Engine::CanvasGroup {
 public:
  int enables = 0;
  int disables = 0;

 protected:
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

class UiUtilsTest : public ::testing::Test {
 protected:
  // Scene() reads rt, so rt has to stay declared before rig; members are built in declaration
  // order.
  UiUtilsTest() : rig(Scene().CreateObject("rig").AddComponent<CameraManager>()) {}

  Engine::Scene& Scene() { return rt.Scenes().ActiveScene(); }

  Engine::RectTransform& MakeRect(Engine::SceneObject* parent,
                                  const char* name,
                                  glm::vec3 position) {
    Engine::SceneObject& o = parent != nullptr
                                 ? parent->CreateChild(name, Engine::TransformKind::Rect)
                                 : Scene().CreateObject(name, Engine::TransformKind::Rect);
    // Set after the object has its parent and in world space: a child of a rect at (100, 200) that
    // is given (130, 260) sits at (130, 260), not at the sum.
    o.GetTransform().SetPosition(position);
    return *o.GetRectTransform();
  }

  Engine::Camera& MakeCamera(const char* name, glm::vec3 position, glm::quat rotation) {
    Engine::SceneObject& o = Scene().CreateObject(name);
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetRotation(rotation);
    Engine::Camera& camera = o.AddComponent<Engine::Camera>();
    // A fixed square target makes the projected pixels independent of a window.
    camera.SetTargetSize(1000, 1000);
    return camera;
  }

  CoreTestRuntime rt;
  CameraManager& rig;
};

TEST_F(UiUtilsTest, ReparentingUnderTheOverlayUiKeepsTheScreenPosition) {
  Engine::RectTransform& from = MakeRect(nullptr, "from", {100.0f, 200.0f, 0.0f});
  Engine::RectTransform& target =
      MakeRect(&from.GetSceneObject(), "target", {130.0f, 260.0f, 0.0f});
  Engine::RectTransform& to = MakeRect(nullptr, "to", {500.0f, 700.0f, 0.0f});
  // Scale and rotation on the new parent make a plain offset wrong: the distance (-370, -440) from
  // "to" to the target becomes about (-270.2, -392.1) in the parent's own axes.
  to.SetLocalScale({2.0f, 0.5f, 1.0f});
  to.SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));

  // The return value is the screen point from before the move, not the one reached after it.
  const glm::vec2 prev = UiUtils::ChangeParentWithSavePosition(target, to);
  EXPECT_EQ(prev, glm::vec2(130.0f, 260.0f));
  EXPECT_EQ(target.GetSceneObject().Parent(), &to.GetSceneObject());
  EXPECT_NEAR(target.Position().x, 130.0f, 1e-3f);
  EXPECT_NEAR(target.Position().y, 260.0f, 1e-3f);
  // The target ends exactly in its new parent's plane, hence no tolerance.
  EXPECT_EQ(target.LocalPosition().z, 0.0f);

  // A given screen point instead of the current one.
  UiUtils::ChangeParentWithSavePosition(target, from, glm::vec2(40.0f, 50.0f));
  EXPECT_EQ(target.GetSceneObject().Parent(), &from.GetSceneObject());
  EXPECT_NEAR(target.Position().x, 40.0f, 1e-3f);
  EXPECT_NEAR(target.Position().y, 50.0f, 1e-3f);
}

TEST_F(UiUtilsTest, ReparentingThroughAUiCameraKeepsTheProjectedPoint) {
  Engine::Camera& uiCamera = MakeCamera("uiCamera", {0.0f, 0.0f, -10.0f}, glm::quat(1, 0, 0, 0));
  rig.SetUiCamera(&uiCamera);
  Engine::RectTransform& target = MakeRect(nullptr, "target", {1.0f, 2.0f, 0.0f});
  Engine::RectTransform& to = MakeRect(nullptr, "to", {-3.0f, 1.0f, 5.0f});  // a farther plane
  const glm::vec2 before =
      Engine::RectTransformUtility::WorldToScreenPoint(&uiCamera, target.Position());

  EXPECT_EQ(UiUtils::ChangeParentWithSavePosition(target, to), before);
  const glm::vec2 after =
      Engine::RectTransformUtility::WorldToScreenPoint(&uiCamera, target.Position());
  // Seen from z = -10 the depth grows from 10 to 15, so the world point has to move out from (1,
  // 2) to about (1.5, 3) to stay on the same pixel.
  EXPECT_NEAR(after.x, before.x, 1e-2f);
  EXPECT_NEAR(after.y, before.y, 1e-2f);
  EXPECT_NEAR(target.Position().z, 5.0f, 1e-4f);
}

TEST_F(UiUtilsTest, AFailedConversionRaisesNotImplementedWithTheTargetAlreadyMoved) {
  Engine::RectTransform& target = MakeRect(nullptr, "target", {10.0f, 10.0f, 0.0f});
  Engine::RectTransform& edgeOn = MakeRect(nullptr, "edgeOn", {0.0f, 0.0f, 0.0f});
  // Turned 90 degrees about y, the parent's plane runs along the view direction, so a screen point
  // has no single point on it.
  edgeOn.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  EXPECT_THROW(UiUtils::ChangeParentWithSavePosition(target, edgeOn),
               CoreGame::NotImplementedException);
  // The parent is changed before the point is converted, so a caller that catches the exception
  // finds the target under the new parent.
  EXPECT_EQ(target.GetSceneObject().Parent(), &edgeOn.GetSceneObject());
}

TEST_F(UiUtilsTest, TheNearestGroupAlphaIsSwitchedOffAndOnAgain) {
  Engine::RectTransform& to = MakeRect(nullptr, "to", {0.0f, 0.0f, 0.0f});
  CountingGroup& outer = to.GetSceneObject().AddComponent<CountingGroup>();
  Engine::RectTransform& holder = MakeRect(&to.GetSceneObject(), "holder", {0.0f, 0.0f, 0.0f});
  CountingGroup& nearest = holder.GetSceneObject().AddComponent<CountingGroup>();
  Engine::RectTransform& target = MakeRect(nullptr, "target", {5.0f, 5.0f, 0.0f});
  // Adding the component may already have run OnEnable, so the counts are compared with a baseline
  // taken here.
  const int outerEnables = outer.enables;
  const int enables = nearest.enables;

  UiUtils::ChangeParentWithSavePosition(target, holder);
  // Exactly one off and on for the closest group at or above the new parent; the group further up
  // must not notice.
  EXPECT_EQ(nearest.disables, 1);
  EXPECT_EQ(nearest.enables, enables + 1);
  EXPECT_TRUE(nearest.IsEnabled());
  EXPECT_EQ(outer.disables, 0);
  EXPECT_EQ(outer.enables, outerEnables);
}

TEST_F(UiUtilsTest, AnchoredPositionInRectTransformGoesThroughOverlayScreenSpace) {
  Engine::RectTransform& from = MakeRect(nullptr, "from", {300.0f, 400.0f, 0.0f});
  Engine::RectTransform& to = MakeRect(nullptr, "to", {100.0f, 100.0f, 0.0f});
  to.SetLocalScale({2.0f, 2.0f, 1.0f});
  const glm::vec2 local =
      CoreGame::RectTransformExtension::AnchoredPositionInRectTransform(from, to);
  // The offset (200, 300) divided by the parent's scale of 2 gives (100, 150).
  EXPECT_NEAR(local.x, 100.0f, 1e-4f);
  EXPECT_NEAR(local.y, 150.0f, 1e-4f);
}

// Screen bounds from the corners the test names, through the camera.
template <size_t N>
void Bounds(const Engine::Camera& camera,
            const std::array<glm::vec3, N>& corners,
            glm::vec2& min,
            glm::vec2& max) {
  // Start with an inverted, empty range so that the first corner replaces both ends. The upper end
  // starts at -max() because min() of a float is the smallest positive normal value.
  min = glm::vec2(std::numeric_limits<float>::max());
  max = glm::vec2(-std::numeric_limits<float>::max());
  for (const glm::vec3& c : corners) {
    const glm::vec2 p(camera.WorldToScreenPoint(c));
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
}

TEST_F(UiUtilsTest, ScreenBoundsOfAWorldBoxCoverAllEightCorners) {
  // A perspective camera turned about its view axis: the corner nearest the
  // camera on both raised axes projects farthest out, the one on both lowered
  // axes farthest from it the least.
  Engine::Camera& camera =
      MakeCamera("main", glm::vec3(0.0f), glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
  rig.SetMainCamera(&camera);
  const glm::vec3 lo(1.0f, 1.0f, 10.0f);
  const glm::vec3 hi(2.0f, 2.0f, 20.0f);

  glm::vec2 min, max;
  UiUtils::CalcScreenBoundsFrom3d(lo, hi, min, max);

  glm::vec2 allMin, allMax;
  Bounds<8>(camera,
            {glm::vec3(lo.x, lo.y, lo.z), glm::vec3(hi.x, lo.y, lo.z), glm::vec3(lo.x, hi.y, lo.z),
             glm::vec3(hi.x, hi.y, lo.z), glm::vec3(lo.x, lo.y, hi.z), glm::vec3(hi.x, lo.y, hi.z),
             glm::vec3(lo.x, hi.y, hi.z), glm::vec3(hi.x, hi.y, hi.z)},
            allMin, allMax);
  // Compared without tolerance, so the helper has to project the corners just as Bounds does.
  EXPECT_EQ(min, allMin);
  EXPECT_EQ(max, allMax);

  // Leaving out (min x, min y, max z) and (max x, max y, min z) would give a
  // smaller rectangle here.
  glm::vec2 sixMin, sixMax;
  Bounds<6>(camera,
            {glm::vec3(lo.x, lo.y, lo.z), glm::vec3(hi.x, hi.y, hi.z), glm::vec3(lo.x, hi.y, lo.z),
             glm::vec3(hi.x, lo.y, lo.z), glm::vec3(lo.x, hi.y, hi.z), glm::vec3(hi.x, lo.y, hi.z)},
            sixMin, sixMax);
  // Along the camera's turned x axis a corner lies at (x + y) / (1.414 z). The two omitted corners
  // give 2 / 28.3 = 0.071 and 4 / 14.1 = 0.283, while the other six stay between 0.106 and 0.212,
  // so both ends shrink by more than a pixel.
  EXPECT_LT(min.x, sixMin.x - 1.0f);
  EXPECT_GT(max.x, sixMax.x + 1.0f);
}

TEST_F(UiUtilsTest, ScreenBoundsNeedTheMainCamera) {
  glm::vec2 min, max;
  // rig exists but was given no main camera, and that has to surface as this exception.
  EXPECT_THROW(UiUtils::CalcScreenBoundsFrom3d(glm::vec3(0.0f), glm::vec3(1.0f), min, max),
               CoreGame::NullReferenceException);
}

}  // namespace
}  // namespace CoreGameTest
