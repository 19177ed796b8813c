/*
 * Checks how a goal works through its tasks and reports its outcome, for the plain goal and for
 * the despawning and order-tracking kinds. A test completes the active task, and the goal takes
 * notice at its next Update, either moving to the following task or finishing. Completion reaches
 * a listener that collects results, so a repeated report would show up as an extra entry. Fakes
 * stand for the owner, the level and the target, and their journals show which questions were
 * asked.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/events/WeakCallbacksStorage.h"
#include "simulation/ai/BM_DespawnGoal.h"
#include "simulation/ai/BM_Goal.h"
#include "simulation/ai/BM_TrackOrdersCountGoal.h"
#include "simulation/ai/tasks/BM_AskForOrderTask.h"
#include "simulation/ai/tasks/BM_DummyTask.h"
#include "tests/simulation/support/AiFakes.h"

namespace {

using GameModels::Base::Level::AI::Tasks::BM_AskForOrderTask;
using GameModels::Base::Level::AI::Tasks::BM_DummyTask;

// The tasks are held by unique_ptr and cannot be copied, which rules out an initializer list; they
// are pushed one at a time.
BM_Goal::Tasks Dummies(std::vector<std::string> ids) {
  BM_Goal::Tasks tasks;
  for (auto& id : ids)
    tasks.push_back(std::make_unique<BM_DummyTask>(id));
  return tasks;
}

class GoalTest : public ::testing::Test {
 protected:
  // Works for goal types that share BM_Goal's constructor arguments. BM_TrackOrdersCountGoal also
  // takes a callback, so its tests build it directly.
  template <class G = BM_Goal>
  std::unique_ptr<G> Make(std::vector<std::string> ids, eSource source = eSource::FreeWill) {
    auto goal = std::make_unique<G>(source, ePriority::Low, Dummies(std::move(ids)), eRole::None);
    goal->OnComplete().AddListener(listener, [this](eResult r) { results.push_back(r); });
    return goal;
  }

  CoreGame::WeakCallbacksStorage listener;
  std::vector<eResult> results;
  SimTest::FakeCharacter owner;
};

TEST_F(GoalTest, TasksSucceedOneAFrameAndTheLastCompletesTheGoal) {
  auto goal = Make({"a", "b", "c"}, eSource::Outside);
  // Tasks take over the source of the goal they are given to.
  for (const auto& task : goal->GoalTasks())
    EXPECT_EQ(task->Source(), eSource::Outside);
  goal->SetOwner(CoreGame::WeakRef<IBM_Character>(&owner));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(goal->ActiveTaskIndex(), i);
    goal->ActiveTask()->Complete(eResult::Successful);
    // Completing a task does not move the index by itself; one Update advances by one task.
    goal->Update();
  }
  EXPECT_TRUE(goal->IsCompleted());
  EXPECT_EQ(goal->CompletedResult(), eResult::Successful);
  EXPECT_EQ(results, (std::vector{eResult::Successful}));
  goal->Update();  // a completed goal is not completed again
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(GoalTest, AFailedTaskFailsTheGoalAndLaterTasksNeverStart) {
  auto goal = Make({"a", "b", "c"});
  goal->ActiveTask()->Complete(eResult::Successful);
  goal->Update();
  goal->ActiveTask()->Complete(eResult::Failed);
  // The second result is ignored, so a late success cannot undo the failure.
  goal->ActiveTask()->Complete(eResult::Successful);  // a task completes once
  EXPECT_EQ(goal->ActiveTask()->CompletedResult(), eResult::Failed);
  goal->Update();
  EXPECT_EQ(results, (std::vector{eResult::Failed}));
  // The index stays on the failed task, which shows where the goal stopped.
  EXPECT_EQ(goal->ActiveTaskIndex(), 1);
  EXPECT_FALSE(goal->GoalTasks()[2]->IsComplete());
}

TEST_F(GoalTest, AnEmptyGoalIsInvalidAndFailsOnItsFirstUpdate) {
  auto goal = Make({});
  EXPECT_FALSE(goal->IsValid());
  EXPECT_EQ(goal->ActiveTask(), nullptr);
  goal->Update();
  // Having nothing to do counts as failure, not success.
  EXPECT_EQ(results, (std::vector{eResult::Failed}));
}

TEST_F(GoalTest, AnActiveTaskWhoseFixedTargetIsGoneFailsTheGoal) {
  SimTest::FakeInteractionObject table;
  BM_Goal::Tasks tasks;
  tasks.push_back(std::make_unique<BM_AskForOrderTask>("MakeOrder", &table));
  BM_Goal goal(eSource::FreeWill, ePriority::Low, std::move(tasks), eRole::None);
  table.validFor = true;
  // With a live, valid target the update leaves the goal running.
  goal.Update();
  EXPECT_FALSE(goal.IsCompleted());
  table.Kill();
  goal.Update();
  EXPECT_TRUE(goal.IsCompleted());
  EXPECT_EQ(goal.CompletedResult(), eResult::Failed);
  // The goal fails its active task along with itself.
  EXPECT_TRUE(goal.ActiveTask()->IsComplete());
  // Two updates but one question: a dead target is detected before it would be asked.
  EXPECT_EQ(table.journal, (std::vector<std::string>{"IsValidFor"}));
}

TEST_F(GoalTest, ResetClearsTheTasksAndTheOwnerButNotTheOutcome) {
  auto goal = Make({"a", "b"});
  goal->SetOwner(CoreGame::WeakRef<IBM_Character>(&owner));
  EXPECT_TRUE(goal->HasOwner());
  goal->ActiveTask()->Complete(eResult::Successful);
  goal->Update();
  goal->Reset();
  EXPECT_FALSE(goal->HasOwner());
  EXPECT_EQ(goal->ActiveTaskIndex(), 0);
  // After a reset the old result can still be read, so IsComplete() must be checked before
  // CompletedResult() is trusted.
  EXPECT_FALSE(goal->ActiveTask()->IsComplete());
  EXPECT_EQ(goal->ActiveTask()->CompletedResult(), eResult::Successful);  // the last result stays
}

TEST_F(GoalTest, ADespawnGoalRemovesItsOwnerOnlyOnSuccess) {
  auto won = Make<BM_DespawnGoal>({"GoAway"});
  won->SetOwner(CoreGame::WeakRef<IBM_Character>(&owner));
  won->ActiveTask()->Complete(eResult::Successful);
  won->Update();
  auto lost = Make<BM_DespawnGoal>({"GoAway"});
  lost->SetOwner(CoreGame::WeakRef<IBM_Character>(&owner));
  lost->ActiveTask()->Complete(eResult::Failed);
  lost->Update();
  // Both goals share one owner, so the single "Remove" must come from the goal that succeeded.
  EXPECT_EQ(owner.journal, (std::vector<std::string>{"Remove"}));
}

TEST_F(GoalTest, TrackingTheOrderCountFailsOnceWhenNoOrderWaits) {
  // The fake is not passed to the goal; its mere existence gives the goal a level to ask.
  SimTest::FakeLevelManager level;
  int calls = 0;
  BM_TrackOrdersCountGoal goal(
      eSource::FreeWill, ePriority::Low, Dummies({"MakeOrder"}), [&] { ++calls; }, eRole::None);
  level.hasAvailableOrder = true;
  goal.Update();
  EXPECT_FALSE(goal.IsCompleted());
  level.hasAvailableOrder = false;
  goal.Update();
  // Already failed, the goal neither calls back again nor asks the level: three updates leave two
  // entries in its journal.
  goal.Update();
  EXPECT_EQ(goal.CompletedResult(), eResult::Failed);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(level.journal, (std::vector<std::string>{"HasAvailableOrder", "HasAvailableOrder"}));

  BM_TrackOrdersCountGoal done(
      eSource::FreeWill, ePriority::Low, Dummies({"MakeOrder"}), [&] { ++calls; }, eRole::None);
  level.hasAvailableOrder = true;
  done.ActiveTask()->Complete(eResult::Successful);
  done.Update();
  EXPECT_EQ(done.CompletedResult(), eResult::Successful);
  // The callback belongs to giving up; normal success does not trigger it.
  EXPECT_EQ(calls, 1);
}

// Admits everyone and records nothing, since the test needs only an area for the visitor to be in.
class Hall : public Engine::WeakReferenceable, public IBM_LevelArea {
 public:
  ~Hall() override { KillLifeToken(); }
  const Engine::LifeToken& GetLifeToken() const override {
    return Engine::WeakReferenceable::GetLifeToken();
  }
  const std::string& AreaName() const override { return name; }
  bool IsAvailableForUse(const std::string&) const override { return true; }
  bool TryComeIn(IBM_Character&) override { return true; }
  void ForceComeIn(IBM_Character&) override {}
  bool GoOut(IBM_Character&) override { return true; }
  void ClearCharacter(IBM_Character&) override {}
  std::string name = "hall";
};

// An ended event's visitor still outside gives up; once inside it stays,
// as does any other visitor outside.
TEST_F(GoalTest, TrackingGivesUpForAnEndedEventsVisitorStillOutside) {
  struct Case {
    const char* name;
    bool endedEventsVisitor;
    bool inside;
    bool givesUp;
  };
  const Case cases[] = {
      {"ended event, outside", true, false, true},
      {"ended event, inside", true, true, false},
      {"running event or common, outside", false, false, false},
  };
  SimTest::FakeLevelManager level;
  // Orders are waiting in all three cases, so a failure can only come from the ended event.
  level.hasAvailableOrder = true;
  Hall area;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimTest::FakeCharacter visitor;
    visitor.area = c.inside ? &area : nullptr;
    // The level knows the visitors of ended events by uid; an empty list stands for a running
    // event or a common visitor.
    level.endedEventVisitors =
        c.endedEventsVisitor ? std::vector<std::string>{visitor.uid} : std::vector<std::string>{};
    int calls = 0;
    BM_TrackOrdersCountGoal goal(
        eSource::FreeWill, ePriority::Low, Dummies({"ComeInside", "MakeOrder"}), [&] { ++calls; },
        eRole::None);
    // The goal learns the visitor's uid and area through its owner, so the owner is set before the
    // first update.
    goal.SetOwner(CoreGame::WeakRef<IBM_Character>(&visitor));
    goal.Update();
    // The second update shows that giving up calls back once, not on each update.
    goal.Update();
    EXPECT_EQ(goal.IsCompleted(), c.givesUp);
    EXPECT_EQ(calls, c.givesUp ? 1 : 0);
    if (c.givesUp) {
      EXPECT_EQ(goal.CompletedResult(), eResult::Failed);
    }
  }
}

TEST_F(GoalTest, TrackingWithoutALevelWaits) {
  // No level fake exists here, so the goal cannot tell whether orders wait and must not fail. The
  // null callback is acceptable because it is not reached.
  BM_TrackOrdersCountGoal goal(eSource::FreeWill, ePriority::Low, Dummies({"MakeOrder"}), nullptr,
                               eRole::None);
  goal.Update();
  EXPECT_FALSE(goal.IsCompleted());
}

TEST_F(GoalTest, TheTaskListDebugText) {
  auto goal = Make({"MakeOrder"});
  // Each line gives the task's id, whether it is complete and its result. Failed is the result a
  // task starts with, so "False : Failed" means not finished yet.
  EXPECT_EQ(goal->GetTasksDebugInfo(), "\n*Tasks*\nMakeOrder: False : Failed\n");
  EXPECT_EQ(goal->GetGoalSpecificDebugInfo(), std::nullopt);
}

}  // namespace
