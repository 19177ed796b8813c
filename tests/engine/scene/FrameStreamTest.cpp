/*
 * Checks when per-frame callbacks tied to an owner object run and what ends them: disposing the
 * subscription, dropping it, or destroying the owner. Each test subscribes, steps the runtime and
 * compares the journal the callbacks wrote.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/FrameStream.h"
#include "engine/scene/SceneManager.h"

namespace {

class FrameStreamFixture : public ::testing::Test {
 protected:
  Engine::ManualClock clock{0};
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 0.1f}};
  Engine::SceneObject& owner = runtime.Scenes().ActiveScene().CreateObject("Owner");
  std::vector<std::string> journal;
};

TEST_F(FrameStreamFixture, RunsEachFrameInItsStepUntilDisposed) {
  // Subscribed first but run second: the step of the frame decides the order, not the order of
  // subscribing.
  auto late = Engine::FrameStream::EveryLateUpdate(owner, [&] { journal.push_back("late"); });
  auto update = Engine::FrameStream::EveryUpdate(owner, [&] { journal.push_back("update"); });
  runtime.StepFrames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"update", "late", "update", "late"}));
  late.Dispose();
  late.Dispose();
  journal.clear();
  runtime.StepFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"update"}));
  EXPECT_FALSE(late.IsActive());
  EXPECT_TRUE(update.IsActive());
}

TEST_F(FrameStreamFixture, EndsWithItsOwnerAndDisposingAfterwardsIsHarmless) {
  auto stream = Engine::FrameStream::EveryLateUpdate(owner, [&] { journal.push_back("late"); });
  runtime.StepFrames(1);
  Engine::Destroy(&owner);
  EXPECT_FALSE(stream.IsActive());
  runtime.StepFrames(2);
  EXPECT_EQ(journal.size(), 1u);
  stream.Dispose();
}

TEST_F(FrameStreamFixture, ACallbackMayEndItsOwnStreamAndAddOnesThatStartNextFrame) {
  // The callback needs its own subscription, which exists only once EveryLateUpdate has returned.
  // The optional is filled before the first step, so it has a value when the callback runs.
  std::optional<Engine::FrameSubscription> self;
  // Keeps the new subscriptions alive, since dropping one ends its stream.
  std::vector<Engine::FrameSubscription> added;
  self = Engine::FrameStream::EveryLateUpdate(owner, [&] {
    journal.push_back("self");
    added.push_back(Engine::FrameStream::EveryLateUpdate(owner, [&] { journal.push_back("new"); }));
    self->Dispose();
  });
  auto after = Engine::FrameStream::EveryLateUpdate(owner, [&] { journal.push_back("after"); });
  runtime.StepFrames(2);
  // Frame one gives "self" and "after"; frame two gives "after", then "new", which was added
  // later.
  EXPECT_EQ(journal, (std::vector<std::string>{"self", "after", "after", "new"}));
}

TEST_F(FrameStreamFixture, DroppingTheSubscriptionEndsTheStream) {
  {
    auto stream = Engine::FrameStream::EveryUpdate(owner, [&] { journal.push_back("x"); });
  }
  runtime.StepFrames(1);
  EXPECT_TRUE(journal.empty());
}

}  // namespace
