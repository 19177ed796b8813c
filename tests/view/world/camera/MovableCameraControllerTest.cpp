#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/InvalidEnumArgumentException.h"
#include "core/logging/CapturingAppender.h"
#include "tests/view/world/support/CameraRigScene.h"
#include "view/world/camera/MovableCameraController.h"

namespace {

using WorldViewTest::CameraRigScene;
using Type = CameraGoesBehaviourType;

class MovableCameraControllerTest : public ::testing::Test {
 protected:
  MovableCameraControllerTest() { s.Construct(); }
  MovableCameraController& Movable() { return s.rig->movableCameraController; }
  Type Current() { return Movable().CameraMovableType().Value(); }
  CoreGame::IGetMovableSteering::Action Note(std::string what) {
    return [this, what] { journal.push_back(what); };
  }

  CameraRigScene s;
  std::vector<std::string> journal;
};

TEST_F(MovableCameraControllerTest, InitialisationDragsFromTheFinger) {
  EXPECT_EQ(Current(), Type::FromFinger);
  EXPECT_EQ(Movable().CurrentStrategy(), &Movable().fromFingerStrategy);
  EXPECT_EQ(&s.manager->MovableSteering(), &Movable());  // installed on the core rig
}

TEST_F(MovableCameraControllerTest, TypesWithoutAStrategyAreRefusedBeforeAnythingChanges) {
  std::vector<Type> seen;
  CoreGame::WeakCallbacksStorage storage;
  Movable().CameraMovableType().InstantChangeEvent().AddListener(
      storage, [&](auto* p) { seen.push_back(p->Value()); }, false);
  EXPECT_THROW(Movable().SetMovableType(Type::NotSpecified),
               CoreGame::InvalidEnumArgumentException);
  EXPECT_THROW(Movable().SetMovableType(static_cast<Type>(7)),
               CoreGame::ArgumentOutOfRangeException);
  EXPECT_EQ(Current(), Type::FromFinger);  // type and strategy still agree
  EXPECT_EQ(Movable().CurrentStrategy(), &Movable().fromFingerStrategy);
  EXPECT_TRUE(seen.empty());
  s.rig->SetMovableToFollowFinger();
  EXPECT_EQ(seen, std::vector<Type>{Type::FollowFinger});
  EXPECT_EQ(Movable().CurrentStrategy(), &Movable().followFingerStrategy);
}

TEST_F(MovableCameraControllerTest, ADragMovesTheTouchedFloorPointUnderTheFinger) {
  Movable().TouchMoveHandler({0.7f, 0.5f});  // right after a reset: only recorded
  EXPECT_FALSE(Movable().fromFingerStrategy.IsCameraMove());
  Movable().TouchMoveHandler({0.5f, 0.5f});
  // The point first touched lay to the right of the centre: the view goes there.
  ASSERT_TRUE(Movable().fromFingerStrategy.IsCameraMove());
  EXPECT_GT(Movable().fromFingerStrategy.Direction().x, 0.99f);
  const float wanted = Movable().fromFingerStrategy.DistanceToStop();
  s.Frame(600);
  EXPECT_FALSE(Movable().fromFingerStrategy.IsCameraMove());
  EXPECT_NEAR(s.pivot->Position().x, wanted, 1e-4f);  // the glide ends exactly there
}

TEST_F(MovableCameraControllerTest, ADragAboveTheHorizonRaisesOnEveryMove) {
  // Kept as it is: no move is made and every frame of such a drag raises.
  for (int frame = 0; frame < 3; ++frame) {
    // The rig tilts the camera back each tick; the drag comes between ticks.
    s.camera->GetTransform().SetLocalRotation(
        glm::angleAxis(glm::radians(-40.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    try {
      Movable().TouchMoveHandler({0.5f, 0.9f});
      ADD_FAILURE() << "frame " << frame << " did not raise";
    } catch (const CoreGame::Exception& e) {
      EXPECT_EQ(std::string(e.what()), "Very strange bug! Screen pos: (0.50, 0.90)");
    }
    s.Frame();
  }
  EXPECT_FALSE(Movable().fromFingerStrategy.IsCameraMove());
  EXPECT_NEAR(s.pivot->Position().x, 0.0f, 1e-6f);
}

TEST_F(MovableCameraControllerTest, AFlickLengthensTheGlideByAClampedFactor) {
  struct Case {
    float flickTime, factor;
  };
  const Case cases[] = {{0.01f, 1.0f}, {0.04f, 2.0f}, {0.06f, 3.0f}, {1.0f, 3.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flickTime);
    Movable().fromFingerStrategy.SetValue(glm::vec3(2.0f, 0.0f, 0.0f));
    Movable().FlickedGestureHandler(c.flickTime);
    EXPECT_FLOAT_EQ(Movable().fromFingerStrategy.DistanceToStop(), 2.0f * c.factor);
  }
}

TEST_F(MovableCameraControllerTest, TheFingerNearTheEdgePansAtTheCurvesSpeed) {
  s.rig->SetMovableToFollowFinger();
  FollowFingerStrategy& follow = Movable().followFingerStrategy;
  struct Case {
    glm::vec2 finger;
    float speed;
    glm::vec3 direction;
  };
  const float d = 0.70710677f;
  const Case cases[] = {
      {{0.3f, 0.3f}, 0.0f, {0, 0, 0}},    // the inner rectangle's corner: inside
      {{0.69f, 0.69f}, 0.0f, {0, 0, 0}},  // just inside
      // Past the right and top edges (0.3 + 0.4 rounds up in single
      // precision, so 0.7 itself still counts as inside): before the first key.
      {{0.75f, 0.5f}, 1.0f, {1, 0, 0}},
      {{0.5f, 0.75f}, 1.0f, {0, 0, 1}},  // along the pivot's forward
      {{1.0f, 1.0f}, 10.0f, {d, 0, d}},  // after the last key, diagonally
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.finger.x << ", " << c.finger.y);
    Movable().TouchMoveHandler(c.finger);
    EXPECT_FLOAT_EQ(follow.Speed(), c.speed);
    EXPECT_NEAR(follow.Direction().x, c.direction.x, 1e-5f);
    EXPECT_NEAR(follow.Direction().z, c.direction.z, 1e-5f);
  }
  // The pan does not decay while the finger stays out.
  Movable().TouchMoveHandler({0.75f, 0.5f});
  s.Frame(60);
  EXPECT_NEAR(s.pivot->Position().x, 1.0f, 1e-3f);
  EXPECT_TRUE(follow.IsCameraMove());
}

TEST_F(MovableCameraControllerTest, ThePivotIsClampedToTheBorder) {
  Movable().PivotPositionWithoutScaleOffset = glm::vec3(60.0f, 0.0f, -40.0f);
  s.Frame();
  EXPECT_FLOAT_EQ(s.pivot->Position().x, 57.5f);
  EXPECT_FLOAT_EQ(s.pivot->Position().z, -30.0f);
}

TEST_F(MovableCameraControllerTest, SmoothMovesCallBackOnArrivalOrAtOnceWhenAlreadyThere) {
  EXPECT_FALSE(Movable().SmoothMoveTo(glm::vec3(0.0f, 5.0f, 0.0f), Note("here")));
  EXPECT_EQ(journal, std::vector<std::string>{"here"});
  EXPECT_EQ(Current(), Type::FromFinger);

  EXPECT_TRUE(Movable().SmoothMoveTo(glm::vec3(3.0f, 0.0f, 4.0f), Note("arrived")));
  EXPECT_EQ(Current(), Type::CameraSteering);
  s.Frame(120);
  EXPECT_EQ(journal, (std::vector<std::string>{"here", "arrived"}));
  EXPECT_NEAR(s.pivot->Position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(s.pivot->Position().z, 4.0f, 1e-4f);

  // A touch ends a move and hands the camera back to the finger.
  EXPECT_TRUE(Movable().SmoothMoveTo(glm::vec3(0.0f, 0.0f, 0.0f), Note("interrupted")));
  s.Frame();
  Movable().TouchBeganHandler({0.5f, 0.5f});
  EXPECT_EQ(journal.back(), "interrupted");
  EXPECT_EQ(Current(), Type::FromFinger);
}

TEST_F(MovableCameraControllerTest, ATouchBlockedMoveIgnoresTouchesUntilItArrives) {
  EXPECT_TRUE(Movable().SmoothMoveTo(glm::vec3(2.0f, 0.0f, 0.0f), true, Note("arrived")));
  s.Frame();
  Movable().TouchBeganHandler({0.5f, 0.5f});
  Movable().TouchMoveHandler({0.6f, 0.5f});
  EXPECT_EQ(Current(), Type::CameraSteering);
  s.Frame(120);
  EXPECT_EQ(journal, std::vector<std::string>{"arrived"});
  Movable().TouchMoveHandler({0.6f, 0.5f});  // moves stay blocked after arrival
  EXPECT_EQ(Current(), Type::CameraSteering);
  Movable().TouchBeganHandler({0.5f, 0.5f});  // a touch began no longer is
  EXPECT_EQ(Current(), Type::FromFinger);
}

TEST_F(MovableCameraControllerTest, ASwitchWaitsForALookAtANodeButNotAtAPoint) {
  Engine::Transform& table = s.scene.CreateObject("table").GetTransform();
  table.SetPosition(glm::vec3(4.0f, 0.0f, 2.0f));
  EXPECT_TRUE(Movable().SmoothLookAt(table, Note("at table")));
  EXPECT_EQ(Movable().ActiveMoveToTarget(), &table);
  s.rig->SetMovableToFollowFinger();
  EXPECT_EQ(Current(), Type::CameraSteering);  // waits
  s.Frame(120);
  EXPECT_EQ(journal, std::vector<std::string>{"at table"});
  EXPECT_EQ(Current(), Type::FollowFinger);
  EXPECT_EQ(Movable().ActiveMoveToTarget(), nullptr);
  // The table is at the centre of the view now.
  const glm::vec3 centre = s.rig->GetLookAtPoint();
  EXPECT_NEAR(centre.x, 4.0f, 1e-3f);
  EXPECT_NEAR(centre.z, 2.0f, 1e-3f);

  s.rig->SetMovableToFromFinger();
  EXPECT_TRUE(Movable().SmoothLookAt(glm::vec3(0.0f), Note("at origin")));
  s.rig->SetMovableToFollowFinger();  // at once: the steering is abandoned
  EXPECT_EQ(Current(), Type::FollowFinger);
  EXPECT_EQ(journal.size(), 1u);  // its callback waits for the next end of a move
  EXPECT_TRUE(Movable().SmoothMoveTo(glm::vec3(1.0f, 0.0f, 1.0f), Note("next")));
  EXPECT_EQ(journal.back(), "at origin");
}

TEST_F(MovableCameraControllerTest, FollowKeepsReaimingAndNoPurposeIsLogged) {
  Engine::Transform& cook = s.scene.CreateObject("cook").GetTransform();
  cook.SetPosition(glm::vec3(2.0f, 0.0f, 0.0f));
  s.manager->MovableSteering().Follow(&cook);
  EXPECT_EQ(Current(), Type::CameraSteering);
  s.Frame(120);
  cook.SetPosition(glm::vec3(2.0f, 0.0f, 3.0f));
  s.Frame(120);
  const glm::vec3 centre = s.rig->GetLookAtPoint();
  EXPECT_NEAR(centre.x, 2.0f, 1e-3f);
  EXPECT_NEAR(centre.z, 3.0f, 1e-3f);

  CoreGame::ScopedLogCapture capture;
  Movable().Follow(nullptr);
  const auto logged = capture.EventsOf("MovableCameraController");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].Msg(), "Wrong purpose of follow.");
  EXPECT_EQ(logged[0].level, CoreGame::Level::ERROR);
  EXPECT_NE(Movable().cameraSteeringStrategy.PurposeOfFollowing(), nullptr);  // still following
}

TEST_F(MovableCameraControllerTest, ATeleportJumpsInTheNextPlacement) {
  Movable().TeleportTo(glm::vec3(5.0f, 0.0f, -5.0f));
  EXPECT_NEAR(s.pivot->Position().x, 0.0f, 1e-5f);
  s.Frame();
  EXPECT_NEAR(s.pivot->Position().x, 5.0f, 1e-3f);
  EXPECT_NEAR(s.pivot->Position().z, -5.0f, 1e-3f);
}

}  // namespace

// The rig outlives its scene nodes: steering through core, touches, zoom and
// frames after the pivot or the camera went must touch neither (the
// sanitizers catch a read of the freed nodes) and a smooth move reports
// itself over at once instead of never.
TEST(MovableCameraControllerGoneNodesTest, SteeringAfterThePivotOrTheCameraIsGoneIsHarmless) {
  for (const bool pivotGoes : {true, false}) {
    SCOPED_TRACE(pivotGoes ? "pivot" : "camera");
    CameraRigScene s;
    s.Construct();
    s.Frame();
    Engine::Transform& target = s.scene.CreateObject("Target").GetTransform();
    target.SetPosition({4.0f, 0.0f, 3.0f});
    Engine::Destroy(pivotGoes ? &s.pivot->GetSceneObject() : &s.camera->GetSceneObject());
    s.Frame();  // the nodes are released at the end of the frame

    std::vector<std::string> journal;
    CoreGame::IGetMovableSteering& steering = s.manager->MovableSteering();
    EXPECT_FALSE(steering.SmoothLookAt(glm::vec3(3.0f, 0.0f, 2.0f),
                                       [&journal] { journal.push_back("look"); }));
    EXPECT_FALSE(steering.SmoothMoveTo(target, true, [&journal] { journal.push_back("move"); }));
    steering.TeleportTo(target);
    steering.Follow(&target);
    MovableCameraController& movable = s.rig->movableCameraController;
    EXPECT_EQ(movable.CalcCorrectMoveToPos(target.Position()), target.Position());
    movable.SetMovableType(CameraGoesBehaviourType::FromFinger);
    movable.TouchBeganHandler({0.5f, 0.5f});
    movable.TouchMoveHandler({0.6f, 0.4f});
    movable.SetMovableType(CameraGoesBehaviourType::FollowFinger);
    movable.TouchMoveHandler({0.95f, 0.5f});
    s.rig->GetRotatableAndScalableCameraController().AddScale(-0.3f);
    s.rig->GetRotatableAndScalableCameraController().AddRotate(20.0f);
    s.Frame(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"look", "move"}));
  }
}
