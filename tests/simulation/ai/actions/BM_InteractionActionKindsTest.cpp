// The short interaction actions: simple, change animation state, look at
// and ask for order; each with the task classes it completes.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/VectorMath.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/actions/BM_AskForOrderAction.h"
#include "simulation/ai/actions/BM_ChangeAnimStateAction.h"
#include "simulation/ai/actions/BM_DriveAction.h"
#include "simulation/ai/actions/BM_LookAtAction.h"
#include "simulation/ai/actions/BM_SimpleAction.h"
#include "simulation/ai/tasks/BM_AskForOrderTask.h"
#include "simulation/ai/tasks/BM_ChangeAnimStateTask.h"
#include "simulation/ai/tasks/BM_DriveToTask.h"
#include "simulation/ai/tasks/BM_DummyTask.h"
#include "simulation/ai/tasks/BM_LookAtTask.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/simulation/support/AiFakes.h"

namespace {

namespace sd = GameModels::Base::Level::AI::Interactions::Actions::StaticData;
using namespace GameModels::Base::Level::AI::Tasks;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Starts each short action by hand against one seat interaction, a fake character and a fake
// table, then reads the result from the action, the task and the fakes' journals. An action may be
// finished as soon as it is started, so many tests never call Update; the others pass in the frame
// time themselves. Start takes the task separately from the record, which lets a test pair an
// action with a task class it does not serve.
class ActionKindsTest : public ::testing::Test {
 protected:
  ActionKindsTest() {
    // The point lies at x = 4 and also faces +x, while the body is left where the scene created
    // it.
    point.GetTransform().SetPosition({4, 0, 0});
    point.GetTransform().SetRotation(Engine::Math::LookRotation({1, 0, 0}));
    seat.usePoint = &point;
    seat.Init(table);
    user.sceneNode = &body;
    user.navAgent = &agent;
    user.visualController = &visual;
  }
  // The returned action has already been started and may already be completed. Used as
  // Start(...)->Result(), it lives only to the end of that expression, so a test that needs
  // updates or events afterwards must keep the pointer.
  template <class TAction, class TRecord>
  std::unique_ptr<TAction> Start(const TRecord& record, BM_InteractionAction::AITask& task) {
    auto action = std::make_unique<TAction>(record, user, task, seat);
    action->Start();
    return action;
  }

  // Declared first because members are built in this order and destroyed in reverse: the scene,
  // the point and the body all come out of this runtime and rely on it.
  CoreGameTest::CoreTestRuntime runtime;
  Engine::Scene& scene = runtime.Scenes().ActiveScene();
  Engine::SceneObject& point = scene.CreateObject("Seat");
  Engine::SceneObject& body = scene.CreateObject("Body");
  SimTest::FakeInteractionObject table;
  SimTest::FakeCharacter user;
  BM_Interaction seat;
  // Journal the navigation agent writes into, so it has to stand before the agent. The same holds
  // for the visual controller's journal and the controller further down.
  std::vector<std::string> moves;
  SimTest::FakeNavigationAgent agent{moves};
  std::vector<std::string> shown;
  SimTest::FakeVisualController visual{shown};
  BM_DummyTask dummy{"Dummy"};
};

TEST_F(ActionKindsTest, SimpleActionsCompleteTheirTaskOnlyWhenAskedAndZeroDurationNeverEnds) {
  sd::SD_SimpleAction record;
  auto staying = Start<BM_SimpleAction>(record, dummy);
  // Fifty seconds pass with the record's default values. Neither the action nor its task ends, so
  // a duration left at zero is no limit at all.
  for (int i = 0; i < 50; ++i)
    staying->Update(1.0f);
  EXPECT_EQ(staying->State(), eProcessState::InProgress);
  EXPECT_FALSE(dummy.IsComplete());

  // The task is completed during Start, before any update, and with the record's result. That
  // result is separate from the action's own: here the task ends as Failed while the action later
  // ends as Successful.
  record.CompleteTask = true;
  record.CompleteTaskResult = eResult::Failed;
  record.Duration = 0.5f;
  auto timed = Start<BM_SimpleAction>(record, dummy);
  EXPECT_TRUE(dummy.IsComplete());
  EXPECT_EQ(dummy.CompletedResult(), eResult::Failed);
  // Two half seconds make 1.0 s, clearly past the 0.5 s limit.
  timed->Update(0.5f);
  timed->Update(0.5f);
  EXPECT_EQ(timed->Result(), eResult::Successful);  // the Duration limit succeeds
}

TEST_F(ActionKindsTest, ChangeAnimStateSetsOrForcesTheStateAndCompletesOnlyItsOwnTaskClass) {
  BM_ChangeAnimStateTask change("Anim", nullptr);
  sd::SD_ChangeAnimStateAction record;
  record.AnimStateType = eAnimationStateType::Sit;
  record.AnimSubStateType = eAnimationSubStateType::Talk;
  auto plain = Start<BM_ChangeAnimStateAction>(record, change);
  EXPECT_EQ(plain->Result(), eResult::Successful);
  EXPECT_TRUE(change.IsComplete());
  // The journal prints state and substate as numbers: Sit is 1 and Talk is 1.
  EXPECT_THAT(shown, ElementsAre("ChangeState 1/1"));

  shown.clear();
  // A forced animation name replaces the ChangeState call with ForcePlayAnimation, which still
  // carries the same 1/1 pair. The movement state is set before the animation is forced, and the
  // exact list checks that order.
  record.ForcedAnimName = "Sit_Glad";
  record.ForcedMovementState = false;
  auto forced = Start<BM_ChangeAnimStateAction>(record, dummy);
  EXPECT_EQ(forced->Result(), eResult::Successful);
  // The action succeeds on a foreign task but leaves it open; only its own task class is completed
  // by it.
  EXPECT_FALSE(dummy.IsComplete());
  EXPECT_THAT(shown, ElementsAre("SetMovementState false", "ForcePlayAnimation Sit_Glad 1/1"));
}

TEST_F(ActionKindsTest, ChangeAnimStateWaitsForTheStateAndItsDurationDecidesByIt) {
  sd::SD_ChangeAnimStateAction record;
  record.AnimStateType = eAnimationStateType::Drive;
  record.WaitForChange = true;
  record.Duration = 0.2f;
  // The controller never reports the state as reached, so 3 x 0.2 = 0.6 s of updates run past the
  // 0.2 s limit. While waiting for a change, running out of time means Failed, unlike the simple
  // action, where it means Successful.
  visual.reachesState = false;
  auto never = Start<BM_ChangeAnimStateAction>(record, dummy);
  for (int i = 0; i < 3; ++i)
    never->Update(0.2f);
  EXPECT_EQ(never->Result(), eResult::Failed);

  visual.reachesState = true;
  // Without a limit the action still does not finish inside Start, even though the state is
  // already reached; the check comes with the first update.
  record.Duration = 0.0f;
  auto reached = Start<BM_ChangeAnimStateAction>(record, dummy);
  EXPECT_EQ(reached->State(), eProcessState::InProgress);
  reached->Update(0.1f);
  EXPECT_EQ(reached->Result(), eResult::Successful);

  // With no visual controller the action fails in Start, without waiting for an update.
  user.visualController = nullptr;
  EXPECT_EQ(Start<BM_ChangeAnimStateAction>(record, dummy)->Result(), eResult::Failed);
}

TEST_F(ActionKindsTest, LookAtTurnsTowardsTheTargetUntilWithinTheErrorAngle) {
  Engine::SceneObject& target = scene.CreateObject("Target");
  // If the height counted, the direction would be (0, 0.51, -0.86), about 0.53 away from the
  // expected (0, 0, -1) and far outside the 0.05 allowed below.
  target.GetTransform().SetPosition({0, 3, -5});  // behind, and the height does not count
  BM_LookAtTask look("Look", nullptr, &target);
  sd::SD_LookAtAction record;
  // One degree of remaining error moves the forward vector by about 0.017, which fits within the
  // 0.05 checked at the end.
  record.MaxErrorAngle = 1.0f;
  auto action = Start<BM_LookAtAction>(record, look);
  // No angle between two rotations exceeds 180 degrees, so the first comparison cannot fail by
  // itself.
  float last = 180.0f;
  int frames = 0;
  // The cap of 100 frames turns an action that never finishes into a failed expectation rather
  // than an endless loop.
  while (action->State() != eProcessState::Completed && frames < 100) {
    action->Update(0.05f);
    const float left =
        Engine::Math::Angle(body.GetTransform().Rotation(), action->DesiredRotation());
    // The remaining angle may stay equal but must not grow, so the turn neither swings past the
    // target nor goes the wrong way round.
    EXPECT_LE(left, last);
    last = left;
    ++frames;
  }
  EXPECT_EQ(action->Result(), eResult::Successful);
  // More than two frames are needed, which shows a gradual turn and not a snap to the target.
  EXPECT_GT(frames, 2);
  EXPECT_LT(glm::length(body.GetTransform().Forward() - glm::vec3(0, 0, -1)), 0.05f);
  EXPECT_TRUE(look.IsComplete());
  EXPECT_EQ(look.CompletedResult(), eResult::Successful);
}

TEST_F(ActionKindsTest, LookAtWithoutItsTaskFacesTheUsePointAndFailsWithoutWhatItNeeds) {
  sd::SD_LookAtAction record;
  record.MaxErrorAngle = 1.0f;
  auto action = Start<BM_LookAtAction>(record, dummy);
  // The dummy task carries no target, so the use point decides the rotation: +x, as set in the
  // fixture.
  EXPECT_LT(Engine::Math::Angle(action->DesiredRotation(), Engine::Math::LookRotation({1, 0, 0})),
            0.01f);

  // A look-at task whose target is null is not treated like a foreign task: there is no fallback
  // to the use point, and the task itself is completed as Failed.
  BM_LookAtTask gone("Look", nullptr, nullptr);
  EXPECT_EQ(Start<BM_LookAtAction>(record, gone)->Result(), eResult::Failed);
  EXPECT_TRUE(gone.IsComplete());
  EXPECT_EQ(gone.CompletedResult(), eResult::Failed);
  // The use point would still give a direction here, yet the action fails in Start because it
  // needs the navigation agent as well.
  user.navAgent = nullptr;
  EXPECT_EQ(Start<BM_LookAtAction>(record, dummy)->Result(), eResult::Failed);
}

TEST_F(ActionKindsTest, AskForOrderAsksTheLevelForAnEatOrGoAwayGoal) {
  // The level manager is not handed to the action, which reaches it by another way, so it has to
  // be alive before the action starts.
  SimTest::FakeLevelManager level;
  BM_AskForOrderTask ask("Ask", nullptr);
  sd::SD_AskForOrderAction record;
  EXPECT_EQ(Start<BM_AskForOrderAction>(record, ask)->Result(), eResult::Successful);
  EXPECT_TRUE(ask.IsComplete());
  EXPECT_THAT(level.journal, ElementsAre("CreateGoal_EatOrGoAway c1"));

  // Cleared so that the empty journal below speaks for the second start alone: a foreign task
  // fails before the level is asked for a goal.
  level.journal.clear();
  EXPECT_EQ(Start<BM_AskForOrderAction>(record, dummy)->Result(), eResult::Failed);
  EXPECT_THAT(level.journal, IsEmpty());
}

TEST_F(ActionKindsTest, DrivingTurnsOnTheSpotWhenFarOffThenCarriesTheDriverToTheTarget) {
  // The vehicle faces +z; the target lies 45 degrees off, to the right.
  Engine::SceneObject& vehicle = scene.CreateObject("Truck");
  // The vehicle is the table's scene node, and that node is what the action moves. The use point
  // becomes its child at local zero, so the point travels along with the vehicle.
  table.sceneNode = &vehicle;
  point.SetParent(&vehicle, false);
  point.GetTransform().SetLocalPosition({0, 0, 0});
  BM_DriveToTask drive("Drive", nullptr, {10, 0, 10});
  sd::SD_DriveAction record;
  record.StoppingDistance = 0.5f;
  auto action = Start<BM_DriveAction>(record, drive);
  EXPECT_THAT(shown, ElementsAre("ChangeState 2/0"));

  const float frame = 1.0f / 60.0f;
  action->Update(frame);
  EXPECT_EQ(vehicle.GetTransform().Position(), glm::vec3(0.0f));  // 0.1 - 45 * 0.005 < 0
  // The vehicle has turned by more than two degrees in one frame while its position stayed at the
  // origin.
  EXPECT_GT(Engine::Math::Angle(vehicle.GetTransform().Rotation(), glm::quat(1, 0, 0, 0)), 2.0f);

  // While the controller forbids driving, even the turn on the spot pauses. It must be allowed
  // again before the loop below, or the vehicle would stand still for all 1000 frames.
  visual.canDrive = false;
  const glm::quat held = vehicle.GetTransform().Rotation();
  action->Update(frame);
  EXPECT_LT(Engine::Math::Angle(vehicle.GetTransform().Rotation(), held), 0.001f);
  visual.canDrive = true;

  int frames = 0;
  while (action->State() != eProcessState::Completed && frames < 1000) {
    action->Update(frame);
    // The target is about 14.1 units away. At 0.1 per second the 1000 frames of 1/60 s would cover
    // only some 1.7 units, so the speed cannot be meant per second.
    EXPECT_LE(action->CurrentSpeed(), 0.1f + 1e-6f);
    ++frames;
  }
  EXPECT_EQ(action->Result(), eResult::Successful);
  EXPECT_TRUE(drive.IsComplete());
  // Measured on the body, not on the vehicle, to show that the driver was carried along; only x
  // and z count.
  EXPECT_LT(glm::length(glm::vec2(body.GetTransform().Position().x - 10.0f,
                                  body.GetTransform().Position().z - 10.0f)),
            0.5f);

  BM_DriveToTask there("Drive", nullptr, {0.2f, 0, 0});
  // The drive left the body near (10, 10). Back at the origin it is 0.2 from the new target,
  // inside the stopping distance of 0.5, so the action succeeds in Start although the vehicle is
  // still far off.
  body.GetTransform().SetPosition({0, 0, 0});
  EXPECT_EQ(Start<BM_DriveAction>(record, there)->Result(), eResult::Successful);
  EXPECT_EQ(Start<BM_DriveAction>(record, dummy)->Result(), eResult::Failed);
}

TEST_F(ActionKindsTest, ATrackedObjectsMovePutsAFixedActionsOwnerBackOnTheUsePoint) {
  sd::SD_SimpleAction record;
  record.TrackObjectPosition = true;
  auto action = Start<BM_SimpleAction>(record, dummy);
  point.GetTransform().SetPosition({5, 0, 2});
  // Moving the point does nothing by itself; the table's event triggers the teleport, with no
  // update in between. The journal shows x and z.
  table.positionChanged.Invoke();
  EXPECT_THAT(moves, ElementsAre("TeleportTo 5.000000,2.000000"));

  record.TrackObjectPosition = false;
  auto untracked = Start<BM_SimpleAction>(record, dummy);
  // Breaking the action ends its listening. The journal is cleared after the break, so whatever
  // the break wrote there is not mistaken for an answer to the event.
  action->Break();
  moves.clear();
  table.positionChanged.Invoke();  // broken off, and the other never listened
  EXPECT_THAT(moves, IsEmpty());
}

}  // namespace
