/*
 * Checks that a cancel ends a loop built on timed waits, whether it comes from Cancel, from the
 * task's destructor or from a source used without a task.
 */
#include <atomic>
#include <chrono>

#include <gtest/gtest.h>

#include "engine/platform/BackgroundTask.h"

namespace {

using namespace std::chrono_literals;

TEST(BackgroundTask, CancellationEndsALongWaitAtOnce) {
  std::atomic<int> rounds{0};
  const auto start = std::chrono::steady_clock::now();
  {
    Engine::BackgroundTask task([&](const Engine::CancellationToken& token) {
      while (!token.IsCancellationRequested()) {
        ++rounds;
        token.WaitFor(60s);
      }
    });
    // A cancel sent before the body's first check would leave rounds at 0, so the test waits until
    // the loop has entered its first round.
    while (rounds.load() == 0)
      std::this_thread::sleep_for(1ms);
    task.Cancel();
    task.Join();
    EXPECT_TRUE(task.IsFinished());
  }
  EXPECT_EQ(rounds.load(), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
}

TEST(BackgroundTask, TheDestructorCancelsAndJoins) {
  std::atomic<bool> sawCancel{false};
  {
    Engine::BackgroundTask task([&](const Engine::CancellationToken& token) {
      while (!token.WaitFor(10ms)) {
      }
      sawCancel = true;
    });
  }
  EXPECT_TRUE(sawCancel.load());
}

TEST(BackgroundTask, AWaitWithoutCancellationRunsItsPeriod) {
  Engine::CancellationSource source;
  const auto token = source.Token();
  EXPECT_FALSE(token.WaitFor(1ms));
  source.Cancel();
  // The token was taken before the cancel and still sees it, so a wait begun afterwards reports
  // true as well.
  EXPECT_TRUE(token.WaitFor(60s));
  EXPECT_TRUE(token.IsCancellationRequested());
  EXPECT_FALSE(Engine::CancellationToken().IsCancellationRequested());
}

}  // namespace
