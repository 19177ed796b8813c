// The move action: its target, the stopping distance, a disabled agent,
// path retries, the stuck teleport and the movement type.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/actions/BM_MoveAction.h"
#include "simulation/ai/tasks/BM_DummyTask.h"
#include "simulation/ai/tasks/BM_MoveToTask.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/simulation/support/AiFakes.h"

namespace {

using GameModels::Base::Level::AI::Tasks::BM_DummyTask;
using GameModels::Base::Level::AI::Tasks::BM_MoveToTask;
using SD_MoveAction = BM_MoveAction::SD_MoveAction;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Plays the navigation agent's side by hand: a test sets the fake agent's velocity, path state,
// enabled flag or arrival flag, then calls Update with a frame time of its choice. The agent's
// commands land in one journal in the order they were given, which is how the tests tell a start,
// a resend, a teleport and a stop apart. The system messages about a blocked path go to the
// character's own journal.
class MoveActionTest : public ::testing::Test {
 protected:
  MoveActionTest() {
    point.GetTransform().SetPosition({4, 0, 0});
    seat.usePoint = &point;
    seat.Init(table);
    user.sceneNode = &body;
    user.navAgent = &agent;
  }
  // Builds the action from the fixture's shared record, so a test sets the record's fields before
  // calling this.
  std::unique_ptr<BM_MoveAction> Start(BM_InteractionAction::AITask& task) {
    auto action = std::make_unique<BM_MoveAction>(record, user, task, seat);
    action->Start();
    return action;
  }
  // Counts from the beginning of the test, since nothing clears this journal; callers compare with
  // an earlier count or expect a running total.
  int Blocked() const {
    return static_cast<int>(
        std::count(user.journal.begin(), user.journal.end(), "SendAISystemMessage 0"));
  }

  // Must stay the first member: the scene and its objects are taken from it while the later
  // members are being built.
  CoreGameTest::CoreTestRuntime runtime;
  Engine::Scene& scene = runtime.Scenes().ActiveScene();
  Engine::SceneObject& point = scene.CreateObject("Seat");
  Engine::SceneObject& body = scene.CreateObject("Body");
  SimTest::FakeInteractionObject table;
  SimTest::FakeCharacter user;
  BM_Interaction seat;
  std::vector<std::string> moves;
  SimTest::FakeNavigationAgent agent{moves};
  SD_MoveAction record;
  BM_DummyTask walk{"Walk"};
};

TEST_F(MoveActionTest, ATargetWithinTheStoppingDistanceSucceedsWithoutMoving) {
  // On the ground the target is about 0.14 away, but 3.0 with the height included; only the flat
  // distance lies within the default stopping distance.
  BM_MoveToTask task("Move", nullptr, {0.1f, 3.0f, 0.1f});  // height does not count
  auto action = Start(task);
  EXPECT_EQ(action->State(), eProcessState::Completed);
  EXPECT_EQ(action->Result(), eResult::Successful);
  EXPECT_TRUE(task.IsComplete());
  EXPECT_EQ(task.CompletedResult(), eResult::Successful);
  // Both entries belong to the finish of a move, which switches running off and stops the agent. A
  // start would have left a MoveTo between them.
  EXPECT_THAT(moves, ElementsAre("EnableRunSpeed false", "Stop"));  // no MoveTo
}

TEST_F(MoveActionTest, WithoutAMoveTaskItHeadsForTheUsePointAndFinishesWhenReached) {
  auto action = Start(walk);
  // The target lies 0.1 above the use point's own height of 0. The journal prints x and z only, so
  // this lift does not show there.
  EXPECT_EQ(action->Target(), glm::vec3(4.0f, 0.1f, 0.0f));
  EXPECT_THAT(moves, ElementsAre("EnableRunSpeed false", "MoveTo 4.000000,0.000000"));
  // A moving agent that has not arrived keeps the action in progress; arrival is taken from the
  // agent's flag, not from the body's position, which never changes here.
  agent.velocity = {1, 0, 0};
  action->Update(0.1f);
  EXPECT_EQ(action->State(), eProcessState::InProgress);
  agent.destinationReached = true;
  action->Update(0.1f);
  EXPECT_EQ(action->Result(), eResult::Successful);
  EXPECT_FALSE(walk.IsComplete());  // only a move task is completed
  EXPECT_THAT(moves, ElementsAre("EnableRunSpeed false", "MoveTo 4.000000,0.000000",
                                 "EnableRunSpeed false", "Stop"));
}

TEST_F(MoveActionTest, NoAgentFailsAndADisabledOneIsRetriedUntilTheWaitRunsOut) {
  user.navAgent = nullptr;
  // Without an agent there is nothing to wait for, so the failure comes in Start, whereas a
  // disabled agent is given time.
  EXPECT_EQ(Start(walk)->Result(), eResult::Failed);

  user.navAgent = &agent;
  agent.enabled = false;
  record.WaitingDuration = 1.0f;
  auto stalled = Start(walk);
  // The first update turns it waiting; then waiting 0, 0.4, 0.8, and the
  // update that sees 1.2 fails.
  for (int i = 0; i < 5; ++i) {
    // Checked before each update, so the last round proves the action was still open when it
    // entered the fifth update.
    EXPECT_NE(stalled->State(), eProcessState::Completed) << i;
    stalled->Update(0.4f);
  }
  EXPECT_EQ(stalled->Result(), eResult::Failed);
  // No MoveTo was ever sent to the disabled agent; the two entries are the usual finish.
  EXPECT_THAT(moves, ElementsAre("EnableRunSpeed false", "Stop"));

  moves.clear();
  auto resumed = Start(walk);
  // This update, with the agent still disabled, puts the action into waiting; only then is the
  // agent enabled.
  resumed->Update(0.4f);
  agent.enabled = true;
  resumed->Update(0.4f);  // the waiting frame starts the movement
  EXPECT_THAT(moves, ElementsAre("EnableRunSpeed false", "MoveTo 4.000000,0.000000"));
  agent.velocity = {1, 0, 0};
  resumed->Update(0.4f);
  EXPECT_EQ(resumed->State(), eProcessState::InProgress);
}

TEST_F(MoveActionTest, PathErrorsAreRetriedThreeTimesThenTheMoveFails) {
  auto action = Start(walk);
  // The agent counts as moving, which keeps the standstill rule out of this test.
  agent.velocity = {1, 0, 0};
  agent.pathfindingState = ePathfindingState::Error;
  std::vector<int> announced;
  int frame = 0;
  while (action->State() != eProcessState::Completed && frame < 40) {
    ++frame;
    // An announcement is recognised by the message count rising during one update, so its frame
    // number can be noted.
    const int before = Blocked();
    action->Update(0.5f);
    if (Blocked() > before)
      announced.push_back(frame);
  }
  // Four updates of 0.5 s lie between announcements, a pause of 2 s after each one.
  EXPECT_THAT(announced, ElementsAre(1, 5, 9));
  EXPECT_EQ(frame, 10);  // the next error after the third announcement
  EXPECT_EQ(action->Result(), eResult::Failed);
  // Each announcement sends the agent again.
  EXPECT_EQ(std::count(moves.begin(), moves.end(), "MoveTo 4.000000,0.000000"), 4);
}

TEST_F(MoveActionTest, AnErrorFreeFrameClearsTheRetries) {
  auto action = Start(walk);
  agent.velocity = {1, 0, 0};
  // Each round uses up the three retries and then gives one update without an error. If that frame
  // did not clear the count, the second round would fail the move; with it, the totals run 3, 6,
  // 9.
  for (int round = 0; round < 3; ++round) {
    agent.pathfindingState = ePathfindingState::Error;
    // The limit of 40 updates keeps the loop finite if the expected messages never come.
    for (int i = 0; i < 40 && Blocked() < 3 * (round + 1); ++i)
      action->Update(0.5f);
    agent.pathfindingState = ePathfindingState::None;
    action->Update(0.5f);
  }
  EXPECT_EQ(Blocked(), 9);
  EXPECT_EQ(action->State(), eProcessState::InProgress);
}

TEST_F(MoveActionTest, StandingStillForFiveSecondsTeleportsOntoTheTarget) {
  auto action = Start(walk);
  for (int i = 0; i < 5; ++i) {
    // The clock and the update advance by the same second, so the standstill lasts equally long by
    // either measure. The agent's velocity is left untouched, which means it stands.
    runtime.Clock().AdvanceFrame(1.0f);
    action->Update(1.0f);
    EXPECT_EQ(action->State(), eProcessState::InProgress) << i;
  }
  runtime.Clock().AdvanceFrame(1.0f);
  // Five updates of one second leave the move open and the sixth ends it. The teleport counts as
  // arriving, hence Successful.
  action->Update(1.0f);
  EXPECT_EQ(action->Result(), eResult::Successful);
  EXPECT_EQ(std::count(moves.begin(), moves.end(), "TeleportTo 4.000000,0.000000"), 1);
}

TEST_F(MoveActionTest, TheRecordsMovementTypeBeatsTheTasksAndWalkIsTheDefault) {
  using MT = client_view_data::ViewData_CharacterAiEnums_eMovementType;
  // In the first two rows the record and the task disagree and the record wins. In the third the
  // record says nothing, so the task's Run applies; in the last neither says anything and running
  // stays off.
  struct Case {
    MT recordType;
    eMovementType taskType;
    const char* expected;
  } cases[] = {
      {client_view_data::ViewData_CharacterAiEnums_eMovementType_Run, eMovementType::Walk,
       "EnableRunSpeed true"},
      {client_view_data::ViewData_CharacterAiEnums_eMovementType_Walk, eMovementType::Run,
       "EnableRunSpeed false"},
      {client_view_data::ViewData_CharacterAiEnums_eMovementType_NotSpecified, eMovementType::Run,
       "EnableRunSpeed true"},
      {client_view_data::ViewData_CharacterAiEnums_eMovementType_NotSpecified,
       eMovementType::NotSpecified, "EnableRunSpeed false"},
  };
  for (const Case& c : cases) {
    moves.clear();
    record.MovementType = c.recordType;
    walk.SetPreferredMoveType(c.taskType);
    auto action = Start(walk);
    // Has to stop the test when it fails, because front() on an empty vector is undefined.
    ASSERT_FALSE(moves.empty());
    // The speed is set before anything else the agent is told, so the first entry is the one to
    // compare.
    EXPECT_EQ(moves.front(), c.expected);
  }
}

TEST_F(MoveActionTest, ATrackedObjectsMoveSendsTheMoverToTheNewPlaceUntilTheMoveEnds) {
  record.TrackObjectPosition = true;
  auto action = Start(walk);
  point.GetTransform().SetPosition({6, 0, 0});
  // The event reports the table's move; after the next update the agent's latest order is the new
  // place, x = 6.
  table.positionChanged.Invoke();
  agent.velocity = {1, 0, 0};
  action->Update(0.1f);
  EXPECT_EQ(moves.back(), "MoveTo 6.000000,0.000000");  // not fixed on the point: no teleport
  agent.destinationReached = true;
  action->Update(0.1f);
  // Cleared after the arrival, so the finishing entries do not hide whether the event still has an
  // effect.
  moves.clear();
  table.positionChanged.Invoke();  // finished: no longer tracked
  EXPECT_THAT(moves, IsEmpty());
}

}  // namespace
