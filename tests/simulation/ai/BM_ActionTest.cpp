/*
 * Drives BM_Action through a subclass whose hooks write a journal and whose permission to progress
 * is a switch the test sets. Start comes first, then each Update progresses, waits or finishes the
 * action, according to that switch and the durations in SD_Action. The tests compare state,
 * result, accumulated times and the order of hooks, and check that ending an action by Finish or
 * Break cuts off its event listeners.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/events/WeakEvent.h"
#include "simulation/ai/BM_Action.h"
#include "simulation/ai/IBM_Character.h"
#include "tests/simulation/support/AiFakes.h"

namespace {

using GameModels::Base::Level::AI::Behaviours::StaticData::SD_Action;
using ::testing::ElementsAre;

// Stores the priority position flag so a test can see an action change it; it starts true because
// Break is expected to clear it.
struct Owner final : SimTest::FakeCharacter {
  bool priority = true;
  void EnableEquipmentGroups(bool, const std::vector<std::string>&) override {}
  void AddSimpleItem(const std::string&, const std::string&) override {}
  bool PriorityPosition() const override { return priority; }
  void SetPriorityPosition(bool value) override { priority = value; }
};

// An action whose progress the test scripts, keeping a journal of its hooks.
class ScriptedAction final : public BM_Action {
 public:
  using BM_Action::BM_Action;
  bool canProgress = true;
  eResult finishedResult = eResult::Successful;
  std::vector<std::string> journal;
  // Opens the base's storage to the test, so that it can subscribe listeners whose life is tied to
  // the action.
  CoreGame::WeakCallbacksStorage& Callbacks() { return weakCallbacks; }

 protected:
  bool CanProgress() override { return canProgress; }
  eResult GetProgressFinishedResult() override { return finishedResult; }
  void OnStart() override { journal.push_back("start"); }
  void OnUpdate(float) override { journal.push_back("update"); }
  void OnFinish(eResult r) override {
    journal.push_back(r == eResult::Successful ? "finish ok" : "finish failed");
  }
  void OnBreak() override { journal.push_back("break"); }
  void OnWait() override { journal.push_back("wait"); }
};

TEST(BM_Action, ATimedActionFinishesOnTheFirstUpdateAtOrPastItsDuration) {
  SD_Action data;
  data.Duration = 1.0f;
  Owner owner;
  ScriptedAction action(data, owner);
  EXPECT_EQ(action.State(), eProcessState::InProgress);
  // Failed is also the result before the end, so it proves a failure only together with the
  // Completed state.
  EXPECT_EQ(action.Result(), eResult::Failed);
  action.Start();
  // Progress before each test: 0, 0.4, 0.8, 1.2.
  for (int i = 0; i < 3; ++i) {
    action.Update(0.4f);
    EXPECT_EQ(action.State(), eProcessState::InProgress) << i;
  }
  action.Update(0.4f);
  EXPECT_EQ(action.State(), eProcessState::Completed);
  EXPECT_EQ(action.Result(), eResult::Successful);
  action.Update(0.4f);  // nothing once completed
  // The fourth update both runs OnUpdate and finishes the action, hence four updates before the
  // finish.
  EXPECT_THAT(action.journal,
              ElementsAre("start", "update", "update", "update", "update", "finish ok"));
}

TEST(BM_Action, ABlockedActionWaitsUntilItsWaitingDurationThenFails) {
  SD_Action data;
  data.WaitingDuration = 1.0f;
  Owner owner;
  ScriptedAction action(data, owner);
  action.Start();
  action.canProgress = false;
  action.Update(0.4f);
  EXPECT_EQ(action.State(), eProcessState::InWaiting);
  // Waiting before each test: 0, 0.4, 0.8, then 1.2 fails.
  for (int i = 0; i < 3; ++i)
    action.Update(0.4f);
  EXPECT_EQ(action.State(), eProcessState::InWaiting);
  // Four updates of 0.4 give 1.2, not 1.6: the one that blocks adds no waiting time.
  EXPECT_FLOAT_EQ(action.WaitingTime(), 1.2f);
  action.Update(0.4f);
  EXPECT_EQ(action.State(), eProcessState::Completed);
  EXPECT_EQ(action.Result(), eResult::Failed);
  EXPECT_THAT(action.journal, ElementsAre("start", "wait", "wait", "wait", "finish failed"));
}

TEST(BM_Action, AResumedActionWaitsAgainFromZeroAndWaitingIsNoProgress) {
  SD_Action data;
  data.Duration = 0.5f;
  data.WaitingDuration = 0.0f;
  Owner owner;
  ScriptedAction action(data, owner);
  action.Start();
  action.canProgress = false;
  action.Update(0.4f);  // blocks
  action.canProgress = true;
  action.Update(0.4f);  // resumes and progresses in the same update
  EXPECT_EQ(action.State(), eProcessState::InProgress);
  // Only the second update counts; the blocked one added no progress.
  EXPECT_FLOAT_EQ(action.ProgressDuration(), 0.4f);
  EXPECT_FLOAT_EQ(action.WaitingTime(), 0.0f);
  // With no waiting allowed, a second block fails on the next update.
  action.canProgress = false;
  // Enters waiting at 0; the next update finds 0 already at the limit of 0 and fails.
  action.Update(0.4f);
  action.Update(0.4f);
  EXPECT_EQ(action.Result(), eResult::Failed);
  EXPECT_EQ(action.State(), eProcessState::Completed);
}

TEST(BM_Action, FinishAndBreakEndTheActionsSubscriptions) {
  SD_Action data;
  Owner owner;
  CoreGame::WeakEventArgs0 moved;
  int calls = 0;
  {
    ScriptedAction action(data, owner);
    action.Start();
    moved.AddListener(action.Callbacks(), [&calls] { ++calls; });
    moved.Invoke();
    action.Finish(eResult::Successful);
    moved.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(owner.priority);  // Finish leaves the position flag alone
  }
  ScriptedAction broken(data, owner);
  broken.Start();
  moved.AddListener(broken.Callbacks(), [&calls] { ++calls; });
  broken.Break();
  moved.Invoke();
  // Still 1 from the first action, so the second action's listener never ran.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(owner.priority);
  EXPECT_EQ(broken.State(), eProcessState::InProgress);  // Break keeps the state
  EXPECT_THAT(broken.journal, ElementsAre("start", "break"));
}

}  // namespace
