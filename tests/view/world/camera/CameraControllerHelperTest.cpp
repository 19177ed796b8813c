#include <string>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "engine/render/Camera.h"
#include "tests/view/world/support/CameraRigScene.h"
#include "view/world/camera/CameraControllerHelper.h"

namespace {

TEST(CameraControllerHelperTest, KinematicsAndASpeedThatNeverReverses) {
  EXPECT_FLOAT_EQ(CameraControllerHelper::CalculateDistance(3.0f, 2.0f), 6.0f);
  EXPECT_FLOAT_EQ(CameraControllerHelper::CalculateDistance(3.0f, -1.0f, 2.0f), 4.0f);
  EXPECT_FLOAT_EQ(CameraControllerHelper::CalculateDeltaDistance(2.0f, 4.0f, 0.5f), 1.5f);
  struct Case {
    float speed, acceleration, time, result;
  };
  const Case cases[] = {
      {5.0f, 0.0f, 1.0f, 5.0f},                              // no acceleration: unchanged
      {5.0f, -2.0f, 1.0f, 3.0f},                             // slows down
      {5.0f, -10.0f, 1.0f, 0.0f},                            // would reverse: stops
      {-5.0f, 2.0f, 1.0f, -3.0f},                            // negative speeds slow down too
      {-5.0f, 10.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 1.0f, 1.0f},  // zero counts as positive
      {0.0f, -1.0f, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speed << " " << c.acceleration);
    EXPECT_FLOAT_EQ(CameraControllerHelper::SafeCalculationOfSpeed(c.speed, c.acceleration, c.time),
                    c.result);
  }
}

TEST(CameraControllerHelperTest, ScreenPointsLandOnTheRigsFloorOrRaise) {
  WorldViewTest::CameraRigScene s;
  s.Construct();
  // The centre of the view is the pivot, on the floor plane.
  const glm::vec3 centre =
      CameraControllerHelper::GetScreenPointProjectionOnPlane(*s.camera, {0.5f, 0.5f});
  EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 0.0f, 1e-4f);
  EXPECT_NEAR(centre.z, 0.0f, 1e-3f);

  // Looking up, every point of the top of the screen is above the horizon.
  s.camera->GetTransform().SetLocalRotation(
      glm::angleAxis(glm::radians(-30.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
  try {
    CameraControllerHelper::GetScreenPointProjectionOnPlane(*s.camera, {0.5f, 1.2f});
    FAIL() << "no error";
  } catch (const CoreGame::Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Very strange bug! Screen pos: (0.50, 1.20)");
  }
}

}  // namespace
