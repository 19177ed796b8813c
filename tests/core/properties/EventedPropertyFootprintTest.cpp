// What a flag nobody listens to costs: screens hold thousands of them, so an
// unheard event or property must not touch the heap, and hooks given as a
// function must behave as the callback hooks do.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/events/WeakEvent.h"
#include "core/properties/EventedProperty.h"
#include "tests/core/properties/EventedTestSupport.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/support/CountingAllocator.h"

namespace CoreGame {
namespace {

using CoreGameTest::ScopedAllocationCounter;
using CoreGameTest::TestOwner;
using CoreGameTest::Trace;

TEST(EventedPropertyFootprint, PropertiesAndEventsNobodyJoinedAllocateNothing) {
  CoreGameTest::CoreTestRuntime rt;
  Trace trace;
  TestOwner owner(trace, "owner");
  (void)owner.GetLifeToken().State();  // the owner's own token, made once

  ScopedAllocationCounter allocations;
  {
    EventedProperty<TestOwner, bool> owned(false, &owner);
    EventedProperty<TestOwner, bool> ownerless(true);
    WeakEventArgs0 plain;
    WeakEventArgs1<int> signal(true);
    plain.Invoke();
    signal.Invoke(3);
    EXPECT_TRUE(plain.IsEmpty());
    EXPECT_FALSE(signal.RemoveListener(Callback<int>([](int) {})));
    plain.Clear();
    owned.Dispose();
    EXPECT_TRUE(owned.ChangeEvent().IsEmpty());
  }
  EXPECT_EQ(allocations.Count(), 0u);
}

// The function hook a property installs: called with its context for each
// live listener at once (oldest first, dead ones dropped), then for every
// later add that asks for it, never for one added with isWhen false.
struct HookLog {
  std::vector<std::string> seen;
  static void Record(void* context, const WeakDelegateArgs1<int>& listener) {
    static_cast<HookLog*>(context)->seen.push_back("hook");
    listener.Invoke(7);
  }
};

TEST(EventedPropertyFootprint, FunctionHookWalksLiveListenersThenLaterAdds) {
  WeakEventArgs1<int> event;
  std::vector<std::string> calls;
  WeakCallbacksStorage first, gone, later, quiet;
  auto listen = [&](WeakCallbacksStorage& storage, const std::string& name, bool isWhen) {
    event.AddListener(
        storage, [&calls, name](int v) { calls.push_back(name + ":" + std::to_string(v)); },
        isWhen);
  };
  listen(first, "first", true);
  listen(gone, "gone", true);
  gone.Clear();

  HookLog log;
  event.InitAddedHook(&HookLog::Record, &log);
  EXPECT_EQ(calls, (std::vector<std::string>{"first:7"}));
  EXPECT_EQ(event.DelegateCount(), 1u);

  listen(later, "later", true);
  listen(quiet, "quiet", false);
  EXPECT_EQ(calls, (std::vector<std::string>{"first:7", "later:7"}));
  EXPECT_EQ(log.seen.size(), 2u);

  event.InitAddedHook(nullptr, nullptr);  // removed: adds are quiet again
  WeakCallbacksStorage last;
  listen(last, "last", true);
  EXPECT_EQ(log.seen.size(), 2u);
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first:7", "later:7", "first:1", "later:1", "quiet:1",
                                             "last:1"}));
}

}  // namespace
}  // namespace CoreGame
