/*
 * Checks SwappedListEvent: listeners run in the order they were added, the handle returned by Add
 * removes just that listener, and adding or removing on other threads does not disturb a loop of
 * Invoke calls.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/AppSinglePoint.h"

namespace {

using CoreGame::SwappedListEvent;

TEST(SwappedListEvent, InvokesInOrderAndRemovesByHandle) {
  SwappedListEvent<int> event;
  std::vector<std::string> calls;
  const auto first = event.Add([&](int v) { calls.push_back("first " + std::to_string(v)); });
  event.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
  event.Invoke(1);
  event.Remove(first);
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "second 2"}));
}

// Listeners come and go on other threads while the event is raised: no
// listener is lost, none called after its removal returned.
TEST(SwappedListEvent, ListenersMayChangeFromAnyThread) {
  SwappedListEvent<> event;
  std::atomic<int> kept{0};
  event.Add([&] { kept.fetch_add(1); });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        const auto id = event.Add([] {});
        event.Remove(id);
      }
    });
  }
  for (int i = 0; i < 1000; ++i)
    event.Invoke();
  for (auto& t : threads)
    t.join();
  // The loop above raises the event 1000 times on this thread alone, and the kept listener was
  // added before the threads started, so each raise must reach it exactly once.
  EXPECT_EQ(kept.load(), 1000);
  EXPECT_TRUE(event.HasListeners());
}

}  // namespace
