/*
 * Checks that a listener may remove all listeners during a call, that one that throws is reported
 * without ending the call, and that invoking takes nothing from the heap.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/Signal.h"
#include "tests/engine/TestSupport.h"
#include "tests/support/CountingAllocator.h"

namespace {

using ::testing::ElementsAre;

TEST(SignalTest, RemovalTakesEffectAtOnceAndAFailingListenerStopsNoOther) {
  EngineTest::CapturedErrors errors;
  Engine::Signal<int> signal("Click");
  std::vector<std::string> calls;
  Engine::Signal<int>::Handle last = 0;
  signal.AddListener([&](int v) {
    calls.push_back("clear " + std::to_string(v));
    if (v == 1)
      signal.RemoveAllListeners();  // the ones after it are not called
  });
  signal.AddListener([&](int) { throw std::runtime_error("listener failed"); });
  last = signal.AddListener([&](int v) { calls.push_back("last " + std::to_string(v)); });

  signal.Invoke(0);
  EXPECT_THAT(calls, ElementsAre("clear 0", "last 0"));
  EXPECT_THAT(errors.entries, ElementsAre("Click: listener failed"));

  EXPECT_TRUE(signal.RemoveListener(last));
  EXPECT_FALSE(signal.RemoveListener(last)) << "gone already";
  EXPECT_FALSE(signal.RemoveListener(0));
  calls.clear();
  // Two listeners are left, and the first removes both, itself included, while it is running.
  signal.Invoke(1);
  EXPECT_THAT(calls, ElementsAre("clear 1"));
  EXPECT_EQ(signal.ListenerCount(), 0u);
  signal.Invoke(2);
  EXPECT_THAT(calls, ElementsAre("clear 1"));
}

TEST(SignalTest, InvokingAllocatesNothing) {
  Engine::Signal<int> signal;
  int sum = 0;
  const auto removed = signal.AddListener([&](int v) { sum -= v; });
  signal.AddListener([&](int v) { sum += v; });
  // If the removed listener still ran, it would cancel out the other and leave the sum at 0
  // instead of 1 + 2 + 3 = 6.
  signal.RemoveListener(removed);
  // Counting starts once the listeners are in place, so only Invoke is measured.
  CoreGameTest::ScopedAllocationCounter allocations;
  for (int i = 1; i <= 3; ++i)
    signal.Invoke(i);
  EXPECT_EQ(allocations.Count(), 0u);
  EXPECT_EQ(sum, 6);
}

}  // namespace
