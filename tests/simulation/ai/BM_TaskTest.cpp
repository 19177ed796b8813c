/*
 * Checks the rules tasks share, with a fake character, level and target object. A task without a
 * target passes its questions to the level, one with a fixed target asks that object, and both
 * report themselves unavailable once the one they ask is gone. Completion is tested apart from
 * this, as it needs neither.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simulation/ai/tasks/BM_DummyTask.h"
#include "simulation/ai/tasks/BM_TakeOrderTask.h"
#include "tests/simulation/support/AiFakes.h"

namespace {

using GameModels::Base::Level::AI::Tasks::BM_DummyTask;
using GameModels::Base::Level::AI::Tasks::BM_TakeOrderTask;

TEST(AiTaskTest, WithoutATargetTheLevelAnswersWhileItLives) {
  SimTest::FakeCharacter user;
  BM_DummyTask task("Default");
  EXPECT_TRUE(task.IsValid(&user));
  EXPECT_FALSE(task.IsAvailable(user));  // no level
  EXPECT_EQ(task.TryFindInteraction(user), nullptr);
  {
    // Lives for this block only: the task finds it while it exists and, without being told,
    // answers false again after the brace.
    SimTest::FakeLevelManager level;
    level.hasAvailableObject = true;
    level.bestInteraction = nullptr;
    EXPECT_TRUE(task.IsAvailable(user));
    task.TryFindInteraction(user);
    EXPECT_EQ(level.journal, (std::vector<std::string>{"HasAvailableObjectForUse Default",
                                                       "TryFindBestInteraction Default"}));
  }
  EXPECT_FALSE(task.IsAvailable(user));
}

TEST(AiTaskTest, AFixedTargetIsAskedWithTheUsePointAndTestedBeforeUse) {
  SimTest::FakeCharacter user;
  SimTest::FakeInteractionObject table;
  BM_TakeOrderTask task("TakeOrder", &table, nullptr, std::string("Seat1"));
  EXPECT_TRUE(task.IsTargetFixed());
  table.availableForUse = true;
  table.validFor = true;
  table.interaction = nullptr;
  EXPECT_TRUE(task.IsAvailable(user));
  EXPECT_TRUE(task.IsValid(&user));
  task.TryFindInteraction(user);
  EXPECT_EQ(table.journal,
            (std::vector<std::string>{"AvailableForUse TakeOrder 'Seat1'", "IsValidFor",
                                      "TryFindInteraction TakeOrder 'Seat1'"}));
  table.Kill();
  EXPECT_FALSE(task.IsAvailable(user));
  EXPECT_FALSE(task.IsValid(&user));
  EXPECT_EQ(task.TryFindInteraction(user), nullptr);
  // Still three lines: after Kill() the target isn't asked again.
  EXPECT_EQ(table.journal.size(), 3u);
}

TEST(AiTaskTest, CompleteRunsOnceAndResetKeepsTheResult) {
  BM_DummyTask task("Default");
  task.Complete(eResult::Failed);
  // Ignored, since the first result stands until Reset(). Reset() clears just the completed state,
  // which lets a later Complete() replace Failed.
  task.Complete(eResult::Successful);
  EXPECT_EQ(task.CompletedResult(), eResult::Failed);
  task.Reset();
  EXPECT_FALSE(task.IsComplete());
  EXPECT_EQ(task.CompletedResult(), eResult::Failed);
  task.Complete(eResult::Successful);
  EXPECT_EQ(task.CompletedResult(), eResult::Successful);
}

}  // namespace
