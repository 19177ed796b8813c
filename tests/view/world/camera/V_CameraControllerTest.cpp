/*
 * Drives a camera controller through its gesture handlers and through whole frames, then reads
 * back heights, angles and world positions. The fixture builds a tagged pivot with the tagged
 * camera as its child and creates the controller last; the controller works on both without being
 * handed either. A handler changes the wanted height or position at once, while the pivot and
 * camera move in Step, so the tests read getters before a step and transforms after it.
 */
#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "core/components/TaggedBehaviour.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/model/support/ModelTestSupport.h"
#include "view/world/camera/V_CameraController.h"

namespace {

// The free camera with its pivot at the origin and the camera 40 up and back.
class V_CameraControllerTest : public ::testing::Test {
 protected:
  V_CameraControllerTest() {
    Engine::SceneObject& pivotObject = scene.CreateObject("Pivot");
    pivotObject.AddComponent<CoreGame::TaggedBehaviour>().RegisterDynamicGameTag(
        {"MainCameraPivot"});
    pivot = &pivotObject.GetTransform();
    Engine::SceneObject& eye = scene.CreateObject("Camera");
    eye.SetParent(&pivotObject, false);
    // 0.6 and 0.8 are the sine and cosine of the tilt, so the offset (0, 24, -32) is exactly 40
    // long, and the matching turn about x points the camera at the pivot.
    eye.GetTransform().SetLocalPosition(glm::vec3(0.0f, 40.0f * 0.6f, -40.0f * 0.8f));
    eye.GetTransform().SetLocalRotation(
        glm::angleAxis(std::atan2(0.6f, 0.8f), glm::vec3(1.0f, 0.0f, 0.0f)));
    eye.AddComponent<CoreGame::TaggedBehaviour>().RegisterDynamicGameTag({"MainCamera"});
    camera = &eye.AddComponent<Engine::Camera>();
    controller = &scene.CreateObject("Free").AddComponent<V_CameraController>();
  }
  // The screen size is process-wide, so a size set by one test would otherwise carry over into the
  // next.
  ~V_CameraControllerTest() override { Engine::Screen::SetSize(1080, 1920); }

  void Step(float dt) { rt.Runtime().Step(dt); }

  CoreGameTest::CoreTestRuntime rt;
  ModelTest::FakeLobby lobby;
  // Must stay below rt: members are initialised in order of declaration, and this one reads rt.
  Engine::Scene& scene = rt.Scenes().ActiveScene();
  Engine::Transform* pivot = nullptr;
  Engine::Camera* camera = nullptr;
  V_CameraController* controller = nullptr;
};

TEST_F(V_CameraControllerTest, PinchesChangeTheHeightWithinItsRange) {
  EXPECT_EQ(controller->CameraPivot(), pivot);
  EXPECT_FLOAT_EQ(controller->CurHeight(), 40.0f);
  EXPECT_FLOAT_EQ(controller->CoefCurHeightToMax(), 1.0f);
  // The height falls by ten times the pinch's excess over 1, so 1.1 takes 40 to 39. The next two
  // pinches ask for 39 - 90 and 5 + 1010, and are held at the bounds 5 and 40.
  controller->TwistAndPinchHandler({{0.0f, 0.0f}, 15.0f, 1.1f});
  EXPECT_FLOAT_EQ(controller->CurHeight(), 39.0f);
  EXPECT_FLOAT_EQ(controller->CurAngleY(), 15.0f);
  controller->TwistAndPinchHandler({{0.0f, 0.0f}, 0.0f, 10.0f});
  EXPECT_FLOAT_EQ(controller->CurHeight(), 5.0f);
  controller->TwistAndPinchHandler({{0.0f, 0.0f}, 0.0f, -100.0f});
  EXPECT_FLOAT_EQ(controller->CurHeight(), 40.0f);
}

TEST_F(V_CameraControllerTest, ALongFrameEasesAllTheWay) {
  controller->PanHandler({{-100.0f, 0.0f}, 0.0f, 1.0f});  // the view moves right
  EXPECT_NEAR(controller->MoveTo().x, 6.0f, 1e-4f);
  Step(0.2f);  // 0.2 * 7 clamps to 1
  EXPECT_NEAR(pivot->Position().x, 6.0f, 1e-4f);
  EXPECT_NEAR(glm::length(camera->GetTransform().Position() - pivot->Position()), 40.0f, 1e-3f);
}

TEST_F(V_CameraControllerTest, ATargetPointWithinReachEndsTheApproachWhereThePivotIs) {
  controller->SetCustomTargetPoint(glm::vec3(1.5f, 0.0f, 0.0f));
  EXPECT_TRUE(controller->IsCustomTargetPoint());
  Step(0.1f);
  EXPECT_FALSE(controller->IsCustomTargetPoint());
  EXPECT_EQ(pivot->Position(), glm::vec3(0.0f));  // stops where it is

  // Out of reach, so the approach goes on after the step. At the pan's rate of 7 the pivot would
  // get to x = 7 in 0.1 s; stopping at 2 proves the target has its own rate, 2 per second.
  controller->SetCustomTargetPoint(glm::vec3(10.0f, 0.0f, 0.0f));
  Step(0.1f);  // at the target's own rate: 0.2 of the way
  EXPECT_NEAR(pivot->Position().x, 2.0f, 1e-4f);
  EXPECT_TRUE(controller->IsCustomTargetPoint());
}

TEST_F(V_CameraControllerTest, ATallerScreenRescalesTheHeightFromTheNextFrame) {
  controller->TwistAndPinchHandler({{0.0f, 0.0f}, 0.0f, 1.5f});  // 40 -> 35
  // Half the screen height halves the camera height, 35 x 960 / 1920 = 17.5. The first step still
  // eases the camera to the old 35 although CurHeight is already new; the second brings it to
  // 17.5.
  Engine::Screen::SetSize(1080, 1920 / 2);
  Step(1.0f);
  EXPECT_FLOAT_EQ(controller->CurHeight(), 17.5f);
  EXPECT_NEAR(glm::length(camera->GetTransform().Position() - pivot->Position()), 35.0f, 1e-3f);
  Step(1.0f);
  EXPECT_NEAR(glm::length(camera->GetTransform().Position() - pivot->Position()), 17.5f, 1e-3f);
}

TEST_F(V_CameraControllerTest, TheCameraSeesOnlyPointsInFrontAndInsideTheView) {
  const Engine::Camera& eye = *camera;
  EXPECT_TRUE(V_CameraController::CameraCanSeePoint(eye, glm::vec3(0.0f)));
  const glm::vec3 behind = eye.GetTransform().Position() - eye.GetTransform().Forward() * 5.0f;
  EXPECT_FALSE(V_CameraController::CameraCanSeePoint(eye, behind));
  // Viewport x and y run from 0 to 1 across the view, and the third value is the distance in front
  // of the camera, here 20.
  const glm::vec3 rightEdge = eye.ViewportToWorldPoint(glm::vec3(1.0f, 0.5f, 20.0f));
  const glm::vec3 topEdge = eye.ViewportToWorldPoint(glm::vec3(0.5f, 1.0f, 20.0f));
  const glm::vec3 leftEdge = eye.ViewportToWorldPoint(glm::vec3(0.0f, 0.5f, 20.0f));
  // The right and top edges are outside (a hair past them, as an exact edge
  // point does not survive the round trip through world space).
  EXPECT_FALSE(
      V_CameraController::CameraCanSeePoint(eye, rightEdge + eye.GetTransform().Right() * 0.001f));
  EXPECT_FALSE(
      V_CameraController::CameraCanSeePoint(eye, topEdge + eye.GetTransform().Up() * 0.001f));
  EXPECT_TRUE(
      V_CameraController::CameraCanSeePoint(eye, rightEdge - eye.GetTransform().Right() * 0.001f));
  EXPECT_TRUE(
      V_CameraController::CameraCanSeePoint(eye, leftEdge + eye.GetTransform().Right() * 0.001f));
}

}  // namespace
