/*
 * Checks how the camera rig's zoom percent drives orthographic size, pivot distance, field of view
 * and tilt, and how its heading turns and returns. Changes go in through the rig or straight into
 * its two controllers, and the scene's frames then carry them out. Starting values such as the
 * default heading are taken when the scene is constructed, so tests that need other ones set them
 * before Construct.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/platform/Mathf.h"
#include "tests/view/world/support/CameraRigScene.h"
#include "view/world/camera/RotateCameraComponent.h"
#include "view/world/camera/ScalableCameraController.h"

namespace {

using WorldViewTest::CameraRigScene;

// The scene is left unconstructed so that a test can still change the pivot, the camera or a curve
// first. A test that runs frames must call Construct itself.
class CameraZoomAndHeadingTest : public ::testing::Test {
 protected:
  ScalableCameraController& Zoom() {
    return s.rig->rotatableAndScalableCameraController.scalableCameraController;
  }
  RotateCameraComponent& Turn() {
    return s.rig->rotatableAndScalableCameraController.rotateCameraComponent;
  }
  float Distance() const { return glm::length(s.distancePivot->Position() - s.pivot->Position()); }
  float Heading() const { return RotateCameraComponent::HeadingOf(*s.pivot); }

  CameraRigScene s;
};

TEST_F(CameraZoomAndHeadingTest, APercentSetsSizeDistanceAndFieldOfView) {
  struct Case {
    float percent, size, distance, fov;
  };
  // All three values are linear in the percent: at 0.5 the size is 4 + 6 * 0.5 = 7, the distance 8
  // + 10 * 0.5 = 13 and the field of view 55 + 10 * 0.5 = 60.
  const Case cases[] = {
      {0.0f, 4.0f, 8.0f, 55.0f}, {1.0f, 10.0f, 18.0f, 65.0f}, {0.5f, 7.0f, 13.0f, 60.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    Zoom().desiredPercent = c.percent;
    // Initialize applies the desired percent at once, so no frame is needed before the checks.
    Zoom().Initialize(*s.camera, *s.distancePivot, *s.pivot, s.pivot->Position());
    EXPECT_FLOAT_EQ(Zoom().CurrentScalePercent(), c.percent);
    EXPECT_FLOAT_EQ(s.camera->OrthographicSize(), c.size);
    EXPECT_NEAR(Distance(), c.distance, 1e-4f);
    EXPECT_FLOAT_EQ(s.camera->FieldOfView(), c.fov);
  }
}

TEST_F(CameraZoomAndHeadingTest, TheDesiredPercentIsClamped) {
  s.Construct();  // starts at 0.5
  // The argument is added to the desired percent and does not replace it: 0.5 + 0.3 = 0.8, then
  // 1.6 is cut to 1, then 1 - 2 = -1 is raised to 0.
  Zoom().SetDesiredPercent(0.3f);
  EXPECT_FLOAT_EQ(Zoom().DesiredPercent(), 0.8f);
  Zoom().SetDesiredPercent(0.8f);
  EXPECT_FLOAT_EQ(Zoom().DesiredPercent(), 1.0f);
  Zoom().SetDesiredPercent(-2.0f);
  EXPECT_FLOAT_EQ(Zoom().DesiredPercent(), 0.0f);
}

TEST_F(CameraZoomAndHeadingTest, AStopDropsOneStepAndTheZoomStillArrives) {
  s.Construct();
  s.rig->GetRotatableAndScalableCameraController().AddScale(0.4f);  // 0.5 -> 0.9
  s.Frame();
  // One frame lasts 1/60 s. The speed at a gap of 0.4 is 2 + 10 * 0.004672 = 2.04672, so the
  // percent moves by about 0.0341 to 0.5341.
  const float afterOne = Zoom().CurrentScalePercent();
  // The gap of 0.4 closes at the curve's speed for that gap.
  EXPECT_NEAR(afterOne, 0.5f + (2.0f + 10.0f * (3 * 0.0016f - 2 * 0.000064f)) / 60.0f, 1e-5f);
  // Stop cancels one step but leaves the desired percent at 0.9, so the remaining gap is still
  // there for the frames that follow.
  s.rig->GetRotatableAndScalableCameraController().Stop();
  s.Frame();
  EXPECT_FLOAT_EQ(Zoom().CurrentScalePercent(), afterOne);  // the dropped step
  s.Frame(30);
  EXPECT_FLOAT_EQ(Zoom().CurrentScalePercent(), 0.9f);  // lands exactly
  EXPECT_FLOAT_EQ(s.camera->FieldOfView(), 64.0f);
}

TEST_F(CameraZoomAndHeadingTest, TheHeadingReturnsTheShortWayThroughZero) {
  // This must come before Construct, which records the pivot's heading as the default to return
  // to.
  s.pivot->SetLocalRotation(glm::angleAxis(glm::radians(350.0f), glm::vec3(0, 1, 0)));
  s.Construct();
  EXPECT_NEAR(Turn().DefaultRotationY(), 350.0f, 1e-3f);
  s.rig->GetRotatableAndScalableCameraController().AddRotate(20.0f);
  s.Frame();
  EXPECT_NEAR(Heading(), 10.0f, 1e-3f);

  s.rig->ResetToDefault();
  s.rig->GetRotatableAndScalableCameraController().AddRotate(90.0f);  // dropped while returning
  EXPECT_EQ(Turn().DeltaRotationAngle(), 0.0f);
  float previous = 10.0f;
  // The limit of 120 frames keeps a return that never ends from hanging the test; the check after
  // the loop then reports it.
  for (int frame = 0; frame < 120 && Turn().IsToDefaultMode(); ++frame) {
    s.Frame();
    const float now = Heading();
    // Never the long way: the heading stays within 10 degrees of 0.
    EXPECT_LE(std::fabs(Engine::Mathf::DeltaAngle(0.0f, now)), 10.0f + 1e-3f);
    // The difference is positive while the heading falls, so this limits one frame's turn towards
    // home to the 20 degrees of the whole way back.
    EXPECT_LE(Engine::Mathf::DeltaAngle(now, previous), 20.0f);
    previous = now;
  }
  EXPECT_FALSE(Turn().IsToDefaultMode());
  EXPECT_LT(std::fabs(Engine::Mathf::DeltaAngle(Heading(), 350.0f)), 0.1f);
  EXPECT_LT(Turn().CurrentDefaultRotationY(), 0.0f);  // the kept value reads near -10
}

TEST_F(CameraZoomAndHeadingTest, WithoutATiltCurveTheCameraKeepsItsOwnTilt) {
  Turn().xAngleChange = Engine::AnimationCurve();
  s.camera->GetTransform().SetLocalRotation(
      glm::angleAxis(glm::radians(30.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
  s.Construct();
  // The zoom goes from 0.5 to 1 so that a tilt wrongly tied to it would show.
  Zoom().SetDesiredPercent(0.5f);
  s.Frame(60);
  // Turning the forward axis down by 30 degrees gives it a y of -0.5, and the arcsine of 0.5 gives
  // the 30 degrees back.
  const glm::vec3 forward = s.camera->GetTransform().LocalRotation() * glm::vec3(0, 0, 1);
  EXPECT_NEAR(glm::degrees(std::asin(-forward.y)), 30.0f, 1e-3f);
}

TEST_F(CameraZoomAndHeadingTest, AfterAResetTheTiltJumpsWhileTheFieldOfViewGlides) {
  // A tilt that depends on the zoom: 30 degrees at 0, 60 at 1.
  Turn().xAngleChange = Engine::AnimationCurve::Flat(0.0f, 30.0f, 1.0f, 60.0f);
  s.Construct();
  Zoom().SetDesiredPercent(0.5f);  // to 1
  s.Frame(60);
  ASSERT_FLOAT_EQ(Zoom().CurrentScalePercent(), 1.0f);
  ASSERT_FLOAT_EQ(s.camera->FieldOfView(), 65.0f);

  s.rig->ResetToDefault();
  s.Frame();
  // The percent is back at its default after a single frame, and the tilt curve is read at that
  // percent: 30 + 30 * 0.5 = 45.
  EXPECT_FLOAT_EQ(Zoom().CurrentScalePercent(), 0.5f);
  const glm::vec3 forward = s.camera->GetTransform().LocalRotation() * glm::vec3(0, 0, 1);
  EXPECT_NEAR(glm::degrees(std::asin(-forward.y)), 45.0f, 1e-3f);  // the default tilt at once
  EXPECT_GT(s.camera->FieldOfView(), 60.0f);                       // still on its way
  EXPECT_LT(s.camera->FieldOfView(), 65.0f);
  s.Frame(120);
  EXPECT_FALSE(Zoom().IsToDefaultMode());
  // The return may end slightly short of 60, hence the wide tolerance.
  EXPECT_NEAR(s.camera->FieldOfView(), 60.0f, 0.1f);
}

}  // namespace
