// One-shot listeners: a record that leaves its storage as it runs, so a
// listener waiting for something to happen once holds nothing afterwards.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/events/WeakEvent.h"
#include "core/logging/CapturingAppender.h"
#include "tests/support/CountingAllocator.h"

namespace CoreGame {
namespace {

struct Subscriptions {
  WeakEventArgs1<int> event;
  std::optional<WeakCallbacksStorage> storage{std::in_place};
  std::vector<std::string> calls;
  WeakDelegateArgs1<int> once;
  WeakDelegateArgs1<int> other;

  void Record(const char* name, int v) { calls.push_back(name + std::to_string(v)); }
};

// The one-shot joins first, a standing listener of the same storage second;
// `before` runs, then the event fires twice (1, then 2).
TEST(OnceListener, RunsOnceAndLeavesWhateverHappensAroundIt) {
  using Step = std::function<void(Subscriptions&, int)>;
  struct Case {
    const char* name;
    std::function<void(Subscriptions&)> before;
    Step during;
    std::vector<std::string> calls;
    int recordsLeft;  // -1: the storage is gone
  };
  const auto nothing = [](Subscriptions&) {};
  const auto quiet = [](Subscriptions&, int) {};
  const Case cases[] = {
      {"runs once and leaves", nothing, quiet, {"once1", "other1", "other2"}, 1},
      {"disposed before it runs",
       [](Subscriptions& s) { s.once.Dispose(); },
       quiet,
       {"other1", "other2"},
       1},
      {"removed from its storage before it runs",
       [](Subscriptions& s) { s.storage->Remove(*s.once.CallbackRecord()); },
       quiet,
       {"other1", "other2"},
       1},
      {"storage cleared first", [](Subscriptions& s) { s.storage->Clear(); }, quiet, {}, 0},
      {"storage destroyed first", [](Subscriptions& s) { s.storage.reset(); }, quiet, {}, -1},
      {"adds a listener while running",
       nothing,
       [](Subscriptions& s, int) {
         s.event.AddListener(*s.storage, [&s](int v) { s.Record("added", v); });
       },
       // The in-pass rule: the new listener hears the running pass at once.
       {"once1", "added1", "other1", "other2", "added2"},
       2},
      {"removes the other listener while running",
       nothing,
       [](Subscriptions& s, int) { s.other.Dispose(); },
       {"once1"},
       0},
      {"fires its own event again while running",
       nothing,
       [](Subscriptions& s, int v) {
         if (v == 1)
           s.event.Invoke(10);
       },
       {"once1", "other10", "other1", "other2"},
       1},
      {"clears its storage while running",
       nothing,
       [](Subscriptions& s, int) { s.storage->Clear(); },
       {"once1"},
       0},
      {"destroys its storage while running",
       nothing,
       [](Subscriptions& s, int) { s.storage.reset(); },
       {"once1"},
       -1},
      {"throws",
       nothing,
       [](Subscriptions&, int) { throw std::runtime_error("no"); },
       {"once1", "other1", "other2"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedLogCapture capture;
    Subscriptions s;
    s.once = s.event.AddOnceListener(*s.storage, [&s, &c](int v) {
      s.Record("once", v);
      c.during(s, v);
    });
    s.other = s.event.AddListener(*s.storage, [&s](int v) { s.Record("other", v); });
    c.before(s);
    s.event.Invoke(1);
    s.event.Invoke(2);
    EXPECT_EQ(s.calls, c.calls);
    EXPECT_FALSE(s.once.IsAlive());
    EXPECT_EQ(s.storage ? static_cast<int>(s.storage->Count()) : -1, c.recordsLeft);
  }
}

// What a one-shot's callback holds (a task's own storage of listeners)
// goes when it has run, or when its subscription ends without running.
TEST(OnceListener, WhatItHoldsGoesWhenItHasRunOrEnded) {
  struct Case {
    const char* name;
    std::function<void(WeakEventArgs0&, WeakCallbacksStorage&)> end;
  };
  const Case cases[] = {
      {"ran", [](WeakEventArgs0& event, WeakCallbacksStorage&) { event.Invoke(); }},
      {"storage cleared", [](WeakEventArgs0&, WeakCallbacksStorage& s) { s.Clear(); }},
      {"event cleared", [](WeakEventArgs0& event, WeakCallbacksStorage&) { event.Clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WeakEventArgs0 event;
    WeakCallbacksStorage storage;
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = held;
    event.AddOnceListener(storage, [held = std::move(held)] { ++*held; });
    ASSERT_FALSE(watch.expired());
    c.end(event, storage);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(storage.Count(), 0u);
  }
}

// An event whose added-hook calls the newcomer at once: the one-shot runs
// while it is being added and is gone when AddOnceListener returns.
TEST(OnceListener, RunByTheAddedHookLeavesBeforeItsAddReturns) {
  WeakEventArgs1<int> event;
  event.InitAddedEvent([](const WeakDelegateArgs1<int>& joined) { joined.Invoke(7); });
  WeakCallbacksStorage storage;
  std::vector<int> got;
  auto delegate = event.AddOnceListener(storage, [&got](int v) { got.push_back(v); });
  EXPECT_EQ(got, std::vector<int>{7});
  EXPECT_FALSE(delegate.IsAlive());
  EXPECT_EQ(storage.Count(), 0u);
  event.Invoke(8);
  EXPECT_EQ(got, std::vector<int>{7});
}

// A one-shot delegate handed to a caller that answers once (a serving's
// outcome): the first call runs, a second one finds it dead.
TEST(OnceListener, OnceDelegateAnswersOnce) {
  WeakCallbacksStorage storage;
  int calls = 0;
  auto delegate = storage.CreateOnceDelegate<bool>([&calls](bool) { ++calls; });
  EXPECT_EQ(storage.Count(), 1u);
  EXPECT_TRUE(delegate.TryInvoke(true));
  EXPECT_FALSE(delegate.TryInvoke(true));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(storage.Count(), 0u);
}

// One-shots take the blocks and the room the storage's other records use:
// once an event has been waited on a few times, waiting again allocates
// nothing.
TEST(OnceListener, WaitingAgainAllocatesNothing) {
  WeakEventArgs1<int> event;
  WeakCallbacksStorage storage;
  int heard = 0;
  const auto wait = [&] {
    event.AddOnceListener(storage, [&heard](int v) { heard += v; });
    event.Invoke(1);
  };
  for (int i = 0; i < 3; ++i)
    wait();
  CoreGameTest::ScopedAllocationCounter allocations;
  for (int i = 0; i < 10; ++i)
    wait();
  EXPECT_EQ(allocations.Count(), 0u);
  EXPECT_EQ(heard, 13);
  EXPECT_EQ(storage.Count(), 0u);
}

}  // namespace
}  // namespace CoreGame
