#include <vector>

#include <gtest/gtest.h>

#include "core/events/WeakCallbacksStorage.h"
#include "tests/view/world/support/CameraRigScene.h"

namespace {

using WorldViewTest::CameraRigScene;

TEST(CameraRigTest, TheTransformChangedEventFiresOnAddAndOnlyInFramesThatMovedTheCamera) {
  CameraRigScene s;
  CoreGame::WeakCallbacksStorage storage;
  int early = 0;
  int late = 0;
  s.rig->MainCameraTransformChangedEvent().AddListener(storage, [&] { ++early; });
  EXPECT_EQ(early, 0);  // nothing calls it before the rig is constructed
  s.Construct();
  EXPECT_EQ(early, 1);  // a listener already there is called as the rig constructs
  s.rig->MainCameraTransformChangedEvent().AddListener(storage, [&] { ++late; });
  EXPECT_EQ(late, 1);  // called once as it is added, before any change

  s.Frame();  // the first publication
  EXPECT_EQ(late, 2);
  s.Frame(3);  // nothing moved or turned
  EXPECT_EQ(late, 2);

  s.rig->GetRotatableAndScalableCameraController().AddRotate(30.0f);  // a turn on the spot
  s.Frame();
  EXPECT_EQ(late, 3);
  EXPECT_EQ(early, 3);
  EXPECT_NE(s.rig->MainCameraRotation().Value(), s.rig->MainCameraRotation().PrevValue());
}

TEST(CameraRigTest, OnlyARotationChangeRaisesTheEventOnce) {
  CameraRigScene s;
  s.Construct();
  s.Frame();
  CoreGame::WeakCallbacksStorage storage;
  int calls = 0;
  s.rig->MainCameraTransformChangedEvent().AddListener(
      storage, [&] { ++calls; }, false);
  // The tilt curve turns the camera about its own position: only the
  // rotation changes.
  s.rig->rotatableAndScalableCameraController.rotateCameraComponent.xAngleChange =
      Engine::AnimationCurve::Flat(0.0f, 50.0f, 1.0f, 50.0f);
  const glm::vec3 position = s.rig->MainCameraPosition().Value();
  s.Frame();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(s.rig->MainCameraPosition().Value(), position);
  s.Frame();
  EXPECT_EQ(calls, 1);
}

TEST(CameraRigTest, DependentCamerasAndTheOverlayTakeTheMainProjectionEachFrame) {
  CameraRigScene s;
  Engine::Camera& dependent = s.scene.CreateObject("Dependent").AddComponent<Engine::Camera>();
  Engine::Camera& overlay = s.scene.CreateObject("Overlay").AddComponent<Engine::Camera>();
  s.rig->AddMainDependentCamera(dependent);
  s.manager->SetUiOverlayCamera(&overlay);
  s.camera->SetOrthographic(true);
  s.Construct();
  s.Frame();
  for (Engine::Camera* camera : {&dependent, &overlay}) {
    EXPECT_TRUE(camera->Orthographic());
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 7.0f);  // the zoom's middle
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.0f);
  }
  s.rig->GetRotatableAndScalableCameraController().AddScale(-0.5f);
  s.Frame(60);
  EXPECT_FLOAT_EQ(dependent.OrthographicSize(), 4.0f);
  EXPECT_FLOAT_EQ(overlay.FieldOfView(), 55.0f);
  Engine::Destroy(&dependent.GetSceneObject());  // a camera that goes is skipped
  s.Frame(2);
  EXPECT_FLOAT_EQ(overlay.OrthographicSize(), 4.0f);
}

TEST(CameraRigTest, LookAtPointsAndRays) {
  CameraRigScene s;
  s.Construct();
  s.Frame();
  const glm::vec3 centre = s.rig->GetLookAtPoint();
  EXPECT_NEAR(glm::length(centre), 0.0f, 1e-4f);  // the camera looks at the pivot

  // A point at the pivot's height is its own look-at point; one above it
  // gives the floor point on the same line of sight.
  const glm::vec3 onFloor(3.0f, 0.0f, 2.0f);
  const glm::vec3 same = s.rig->GetLookAtPoint(onFloor);
  EXPECT_NEAR(glm::length(same - onFloor), 0.0f, 1e-4f);
  const glm::vec3 above = s.rig->GetLookAtPoint(glm::vec3(3.0f, 1.0f, 2.0f));
  EXPECT_NEAR(above.y, 0.0f, 1e-4f);
  EXPECT_NEAR(above.x, 3.0f, 1e-4f);
  EXPECT_NEAR(above.z, 3.0f, 1e-4f);  // 45 degrees down: one up is one further on

  const Engine::Ray toPivot = s.rig->GetCameraRayToPivot();
  EXPECT_NEAR(glm::length(toPivot.direction), 1.0f, 1e-6f);
  EXPECT_NEAR(glm::length(toPivot.GetPoint(13.0f)), 0.0f, 1e-3f);  // 13 away at the middle zoom

  // Looking level or up, the look-at point is the pivot.
  for (float tilt : {0.0f, -20.0f}) {
    SCOPED_TRACE(tilt);
    s.camera->GetTransform().SetLocalRotation(
        glm::angleAxis(glm::radians(tilt), glm::vec3(1.0f, 0.0f, 0.0f)));
    EXPECT_EQ(s.rig->GetLookAtPoint(), s.rig->CameraPivotPosition());
  }
}

TEST(CameraRigTest, ResetToDefaultGlidesHomeAndGivesBackTheStartingZoom) {
  CameraRigScene s;
  s.Construct();
  s.Frame();
  s.rig->GetMovableCameraController().TeleportTo(glm::vec3(6.0f, 0.0f, 6.0f));
  s.rig->GetRotatableAndScalableCameraController().AddScale(0.3f);
  s.Frame(60);
  s.rig->ResetToDefault();
  s.Frame(240);
  EXPECT_NEAR(glm::length(s.rig->CameraPivotPosition()), 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(s.rig->GetRotatableAndScalableCameraController()
                      .GetScalableCameraController()
                      .CurrentScalePercent(),
                  0.5f);
}

}  // namespace
