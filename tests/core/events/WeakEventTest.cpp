/*
 * Exercises weak events of zero to three arguments: who is called, in what order and with which
 * argument. Four recorders share one call log, so comparing one vector checks both the set and the
 * order of the calls. Each subscription is kept by the listener's storage while the event holds a
 * delegate to it, so it can end from either side; DelegateCount, storage Count and IsAlive show
 * which side has noticed. Passes use different arguments, so a log entry also tells which pass
 * made it.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/events/WeakEvent.h"
#include "core/logging/CapturingAppender.h"
#include "tests/support/CountingAllocator.h"

namespace CoreGame {
namespace {

// A listener with its own storage, recording "name:arg" per call.
struct Rec {
  WeakCallbacksStorage storage;
  // Not owned: the vector has to outlive the recorder.
  std::vector<std::string>* calls;
  std::string name;
  Rec(std::vector<std::string>& c, std::string n) : calls(&c), name(std::move(n)) {}
  void On(int v) { calls->push_back(name + ":" + std::to_string(v)); }
  // Builds a new callback each time. RemoveListener(x.Cb()) therefore finds a subscription because
  // object and method compare equal, not because it is the same callback object.
  Callback<int> Cb() { return {this, &Rec::On}; }
  WeakDelegateArgs1<int> Join(WeakEventArgs1<int>& e, bool isWhen = true) {
    return e.AddListener(storage, Cb(), isWhen);
  }
};

class WeakEvents : public ::testing::Test {
 protected:
  // Must stay ahead of the recorders, which take its address. Members are destroyed in reverse, so
  // the event goes first, then the recorders and the log last.
  std::vector<std::string> calls;
  Rec a{calls, "A"}, b{calls, "B"}, c{calls, "C"}, d{calls, "D"};
  WeakEventArgs1<int> event;
  ScopedLogCapture capture;
};

TEST_F(WeakEvents, CallsInSubscriptionOrder) {
  a.Join(event);
  b.Join(event);
  c.Join(event);
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"A:1", "B:1", "C:1"}));
  EXPECT_FALSE(event.IsInvokingNow());
}

TEST_F(WeakEvents, ListenerRemovedDuringPassIsNotCalled) {
  a.Join(event);
  event.AddListener(b.storage, [&](int v) {
    b.On(v);
    EXPECT_TRUE(event.IsInvokingNow());
    // C is already part of the running pass. Removing it also takes its record out of C's storage,
    // which is what makes the pass skip it.
    EXPECT_TRUE(event.RemoveListener(c.Cb()));
  });
  c.Join(event);
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"A:1", "B:1"}));
  EXPECT_EQ(event.DelegateCount(), 2u);
  EXPECT_EQ(c.storage.Count(), 0u);
}

TEST_F(WeakEvents, ListenerAddedDuringPass) {
  struct Case {
    bool signal;
    std::vector<std::string> first, second;
  };
  // Without the flag D is called inside A's callback with the current argument, so D:1 comes
  // before B:1. With it D waits for the next pass. In both cases the second pass follows join
  // order.
  for (const Case& k : {Case{false, {"A:1", "D:1", "B:1"}, {"A:2", "B:2", "D:2"}},
                        Case{true, {"A:1", "B:1"}, {"A:2", "B:2", "D:2"}}}) {
    SCOPED_TRACE(k.signal);
    WeakEventArgs1<int> e(k.signal);
    int hookRuns = 0;
    e.InitAddedEvent([&](const WeakDelegateArgs1<int>&) { ++hookRuns; });
    WeakCallbacksStorage s;
    bool added = false;
    e.AddListener(s, [&](int v) {
      a.On(v);
      if (!added) {
        added = true;
        d.Join(e);
      }
    });
    b.Join(e);
    // The two joins above ran the hook, so the count restarts here and covers just D's join during
    // the pass.
    hookRuns = 0;
    calls.clear();
    e.Invoke(1);
    EXPECT_EQ(calls, k.first);
    EXPECT_EQ(hookRuns, 0);
    calls.clear();
    e.Invoke(2);
    EXPECT_EQ(calls, k.second);
    d.storage.Clear();
  }
}

TEST_F(WeakEvents, AddedHookRunsForIsWhenOnly) {
  std::vector<std::string> hooked;
  // The hook receives the new delegate and may invoke it at once: A hears 99 without any pass,
  // while B joined with isWhen false and hears nothing.
  event.InitAddedEvent([&](const WeakDelegateArgs1<int>& delegate) {
    hooked.push_back("hook");
    delegate.Invoke(99);
  });
  a.Join(event, true);
  b.Join(event, false);
  EXPECT_EQ(hooked.size(), 1u);
  EXPECT_EQ(calls, std::vector<std::string>{"A:99"});
}

TEST_F(WeakEvents, InitAddedEventWalksLiveListenersAndDropsDead) {
  a.Join(event);
  b.Join(event);
  c.Join(event);
  b.storage.Clear();
  std::vector<std::string> order;
  // Setting a hook also runs it over the listeners already there, in join order. B's dead delegate
  // is skipped and dropped on the way, so the count goes from 3 to 2.
  event.InitAddedEvent([&](const WeakDelegateArgs1<int>& delegate) { delegate.Invoke(5); });
  EXPECT_EQ(calls, (std::vector<std::string>{"A:5", "C:5"}));
  EXPECT_EQ(event.DelegateCount(), 2u);
  calls.clear();
  event.InitAddedEvent({});
  d.Join(event);
  EXPECT_TRUE(calls.empty());
}

TEST_F(WeakEvents, HookMayReplaceItselfWhileRunning) {
  a.Join(event);
  b.Join(event);
  // Copied into the hook below. Its length is meant to need heap memory, so reading it after the
  // hook was destroyed would not go unnoticed.
  std::string payload(64, 'h');
  std::vector<std::string> seen;
  event.InitAddedEvent([&, payload](const WeakDelegateArgs1<int>&) {
    // The walk over A and B goes on with the old hook, hence two entries; the empty hook counts
    // from C's join on.
    event.InitAddedEvent({});
    seen.push_back(payload);  // the running hook's state is still valid
  });
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], payload);
  c.Join(event);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(WeakEvents, ThrowingHookReachesCallerAndListenerStays) {
  event.InitAddedEvent([](const WeakDelegateArgs1<int>&) { throw std::runtime_error("hook"); });
  // The listener is already in the list when the hook throws, so it stays subscribed although the
  // caller gets no delegate back.
  EXPECT_THROW(a.Join(event), std::runtime_error);
  event.InitAddedEvent({});
  event.Invoke(3);
  EXPECT_EQ(calls, std::vector<std::string>{"A:3"});
}

TEST_F(WeakEvents, SameCallbackTwiceIsTwoSubscriptions) {
  a.Join(event);
  a.Join(event);
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"A:1", "A:1"}));
  // One call ends one of the two equal subscriptions, not both.
  EXPECT_TRUE(event.RemoveListener(a.Cb()));
  EXPECT_EQ(a.storage.Count(), 1u);
  calls.clear();
  event.Invoke(2);
  EXPECT_EQ(calls, std::vector<std::string>{"A:2"});
}

TEST_F(WeakEvents, ClearedStorageMakesEventEmpty) {
  a.Join(event);
  EXPECT_FALSE(event.IsEmpty());
  a.storage.Clear();
  // Clearing the storage does not tell the event, which still counts the dead delegate. IsEmpty
  // drops it, so the next count is 0.
  EXPECT_EQ(event.DelegateCount(), 1u);
  EXPECT_TRUE(event.IsEmpty());
  EXPECT_EQ(event.DelegateCount(), 0u);
  event.Invoke(1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(WeakEvents, RemoveListenerDropsDeadUpToTheMatch) {
  b.Join(event);
  a.Join(event);
  c.Join(event);
  b.storage.Clear();
  c.storage.Clear();
  EXPECT_TRUE(event.RemoveListener(a.Cb()));
  EXPECT_EQ(event.DelegateCount(), 1u);  // the dead one after the match stays
  EXPECT_EQ(a.storage.Count(), 0u);
  d.Join(event);
  // With no match the search runs to the end of the list, so dead C goes as well and D alone
  // remains.
  EXPECT_FALSE(event.RemoveListener(a.Cb()));
  EXPECT_EQ(event.DelegateCount(), 1u);
}

TEST_F(WeakEvents, RemoveListenerByDelegateAndRecord) {
  auto da = a.Join(event);
  auto db = b.Join(event);
  WeakCallbacksStorage s;
  // Same callback as A's but a record of its own: removal by delegate goes by the record, so this
  // one is not found.
  auto stranger = s.CreateDelegate<int>(a.Cb());
  EXPECT_FALSE(event.RemoveListener(stranger));
  EXPECT_TRUE(event.RemoveListener(static_cast<const WeakDelegateAbstract&>(da)));
  EXPECT_FALSE(da.IsAlive());
  EXPECT_TRUE(event.RemoveListener(*db.CallbackRecord()));
  EXPECT_FALSE(event.RemoveListener(db));
  EXPECT_TRUE(event.IsEmpty());
}

TEST_F(WeakEvents, ThrowingListenerIsLoggedAndPassGoesOn) {
  a.Join(event);
  // The exception must not leave Invoke, or C would miss its call.
  event.AddListener(b.storage, [](int) { throw std::logic_error("bad"); });
  c.Join(event);
  event.Invoke(4);
  EXPECT_EQ(calls, (std::vector<std::string>{"A:4", "C:4"}));
  auto log = capture.EventsOf("WeakDelegate");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].message, "{msg=Was exception in callback.}");
  EXPECT_EQ(log[0].exceptionText, "std::logic_error: bad");
}

TEST_F(WeakEvents, WithdrawAndGiveBack) {
  a.Join(event);
  b.Join(event);
  // Withdrawing empties the event but leaves the subscriptions alive in their storages, so giving
  // the delegates back restores both listeners in their order.
  auto taken = event.WithdrawCurrentDelegates();
  event.Invoke(1);
  EXPECT_TRUE(calls.empty());
  event.SetDelegates(taken);
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"A:2", "B:2"}));
}

TEST_F(WeakEvents, ClearDisposesOnlyOnTheZeroArgumentEvent) {
  WeakEventArgs0 zero;
  auto z = zero.AddListener(a.storage, [] {});
  auto one = a.Join(event);
  zero.Clear();
  event.Clear();
  EXPECT_FALSE(z.IsAlive());
  EXPECT_TRUE(one.IsAlive());
  EXPECT_TRUE(zero.IsEmpty());
  EXPECT_TRUE(event.IsEmpty());
}

TEST_F(WeakEvents, ClearDuringPass) {
  // One-argument event: the rest of the snapshot is still called.
  event.AddListener(a.storage, [&](int v) {
    a.On(v);
    event.Clear();
  });
  b.Join(event);
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"A:1", "B:1"}));
  // Zero-argument event: the cleared delegates were disposed.
  WeakEventArgs0 zero;
  int later = 0;
  zero.AddListener(a.storage, [&] { zero.Clear(); });
  zero.AddListener(b.storage, [&] { ++later; });
  zero.Invoke();
  EXPECT_EQ(later, 0);
}

TEST_F(WeakEvents, ClearListenersEndsOneEventOnly) {
  WeakEventArgs1<int> other;
  a.Join(event);
  a.Join(other);
  b.Join(event);
  // A's storage holds one record for each event; the one for this event ends, and A still hears
  // the other.
  a.storage.ClearListeners(event);
  EXPECT_EQ(a.storage.Count(), 1u);
  event.Invoke(1);
  other.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"B:1", "A:2"}));
}

TEST_F(WeakEvents, NestedInvokeHasItsOwnSnapshotAndArguments) {
  int depth = 0;
  event.AddListener(a.storage, [&](int v) {
    a.On(v);
    // Lets the first call alone nest. A logs 1 and starts a pass with 11 that reaches A and B;
    // then D joins and hears 1, and B:1 ends the outer pass.
    if (depth++ == 0)
      event.Invoke(v + 10);
    // Back in the outer pass: a listener added now gets the outer argument.
    if (v == 1)
      d.Join(event);
  });
  b.Join(event);
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"A:1", "A:11", "B:11", "D:1", "B:1"}));
  EXPECT_FALSE(event.IsInvokingNow());
  EXPECT_EQ(event.DelegateCount(), 3u);
}

TEST_F(WeakEvents, ListenerMayDestroyTheEvent) {
  auto owned = std::make_unique<WeakEventArgs1<int>>();
  owned->AddListener(a.storage, [&](int v) {
    a.On(v);
    // Destroys the event while its Invoke is still on the stack. The pass must stop there without
    // touching the event again, so B is not called.
    owned.reset();
  });
  b.Join(*owned);
  owned->Invoke(1);
  EXPECT_EQ(owned, nullptr);
  EXPECT_EQ(calls, std::vector<std::string>{"A:1"});
}

TEST_F(WeakEvents, TwoAndThreeArguments) {
  WeakEventArgs2<int, std::string> two;
  WeakEventArgs3<int, bool, const std::string&> three;
  std::string got;
  auto d2 = two.AddListener(a.storage,
                            [&](int x, const std::string& s) { got += std::to_string(x) + s; });
  three.AddListener(a.storage, [&](int x, bool f, const std::string& s) {
    got += std::to_string(x) + (f ? "T" : "F") + s;
  });
  two.Invoke(1, "a");
  three.Invoke(2, true, "b");
  EXPECT_EQ(got, "1a2Tb");
  EXPECT_TRUE(two.RemoveListener(d2));
  EXPECT_TRUE(two.IsEmpty());
}

TEST_F(WeakEvents, InterfaceExposesSubscribing) {
  IWeakEventArgs1<int>& exposed = event;
  auto handle = exposed.AddListener(a.storage, a.Cb());
  // This view can end the subscription without the event; IsEmpty then finds the delegate dead.
  IWeakDelegateArgs1<int>& onlyDispose = handle;
  event.Invoke(1);
  onlyDispose.Dispose();
  EXPECT_TRUE(exposed.IsEmpty());
  EXPECT_EQ(calls, std::vector<std::string>{"A:1"});
}

// A widget subscribes to the same events at each showing and clears its
// storage at each hiding. Once the first showing has sized the lists, a
// showing and hiding allocate nothing; the widget still comes after the
// listeners that were there before it, and a cleared subscription, or a
// delegate of an earlier showing, never fires.
TEST_F(WeakEvents, ResubscribingInSteadyStateAllocatesNothing) {
  WeakEventArgs1<int> second;
  a.Join(event);
  a.Join(second);
  auto show = [&] {
    b.Join(event);
    b.Join(second);
    c.Join(event);
  };
  // Dies at the first Clear below. It is kept to show that later subscriptions from the same
  // storage do not bring it back to life.
  WeakDelegateArgs1<int> earlier = b.Join(event);
  for (int round = 0; round < 3; ++round) {
    b.storage.Clear();
    c.storage.Clear();
    show();
  }
  b.storage.Clear();
  c.storage.Clear();

  // Counting starts after the warm-up rounds, since those may still grow the lists.
  CoreGameTest::ScopedAllocationCounter allocations;
  for (int round = 0; round < 50; ++round) {
    show();
    b.storage.Clear();
    c.storage.Clear();
  }
  show();
  EXPECT_EQ(allocations.Count(), 0u);

  EXPECT_FALSE(earlier.IsAlive());
  event.Invoke(1);
  second.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"A:1", "B:1", "C:1", "A:2", "B:2"}));
  calls.clear();
  // Ends B's subscription to this event only; the Clear after it ends the one to the second event.
  EXPECT_TRUE(event.RemoveListener(b.Cb()));
  b.storage.Clear();
  event.Invoke(3);
  second.Invoke(4);
  EXPECT_EQ(calls, (std::vector<std::string>{"A:3", "C:3", "A:4"}));
}

}  // namespace
}  // namespace CoreGame
