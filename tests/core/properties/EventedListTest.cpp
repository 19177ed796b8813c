/*
 * Checks how an evented list reports its changes through two kinds of events. Instant events fire
 * inside the mutating call, while batched events wait for Flush, where the owner's own entry comes
 * first, then the removed batch, then the added one. The owner and the recorder write into one
 * shared trace, so a single comparison checks contents and order together. Tests that start from a
 * filled list flush and clear the trace before attaching the recorder, which keeps setup out of
 * the expected entries. The later tests use disposable elements to pin down when an owning list
 * disposes them.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/properties/EventedList.h"
#include "tests/core/properties/EventedTestSupport.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/support/CountingAllocator.h"

namespace CoreGame {
namespace {

using CoreGameTest::DisposablePtr;
using CoreGameTest::Flush;
using CoreGameTest::MakeDisposable;
using CoreGameTest::TestOwner;
using CoreGameTest::Trace;

using StringList = EventedList<TestOwner, std::string>;
using ObjectList = EventedList<TestOwner, DisposablePtr>;

std::string Join(const std::vector<std::string>& values) {
  std::string out;
  for (const auto& v : values)
    out += (out.empty() ? "" : ",") + v;
  return out;
}

// Records every event of a list as "<event>:<elements>".
struct ListRecorder {
  // Keeps the registered callbacks alive: the events drop a listener once its storage is cleared,
  // so this must live as long as events are expected.
  WeakCallbacksStorage storage;
  Trace& trace;
  explicit ListRecorder(Trace& t) : trace(t) {}

  // With isWhen false, attaching to a filled list replays nothing. The callbacks capture this, so
  // the recorder must stay at its address while they are registered.
  void ListenAll(StringList& list, bool isWhen = false) {
    list.InstantAddedEvent().AddListener(
        storage, [this](const std::string& v) { trace.push_back("+" + v); }, isWhen);
    list.InstantRemoveEvent().AddListener(
        storage, [this](const std::string& v) { trace.push_back("-" + v); }, isWhen);
    list.RemoveEvent().AddListener(
        storage,
        [this](const std::vector<std::string>& vs) { trace.push_back("removed:" + Join(vs)); },
        isWhen);
    list.AddedEvent().AddListener(
        storage,
        [this](const std::vector<std::string>& vs) { trace.push_back("added:" + Join(vs)); },
        isWhen);
  }
};

class EventedListTest : public ::testing::Test {
 protected:
  // Members are built in declaration order and destroyed in reverse, so the runtime outlives the
  // owner.
  CoreGameTest::CoreTestRuntime rt;  // a fresh game cycle per test
  // Must precede owner and recorder, which are both given a reference to it.
  Trace trace;
  TestOwner owner{trace, "owner"};
  ListRecorder recorder{trace};
};

TEST_F(EventedListTest, AdditionsAreAnnouncedAtOnceAndAsOneBatch) {
  StringList list(&owner);
  recorder.ListenAll(list);
  list.Add("a");
  list.Add("b");
  // The first Add marks the list changed, and it stays so until the flush has delivered the batch.
  EXPECT_TRUE(list.IsChanged());
  Flush();
  EXPECT_EQ(trace, (Trace{"+a", "+b", "owner", "added:a,b"}));
  EXPECT_FALSE(list.IsChanged());

  // The announced elements are what a late AddedEvent listener gets.
  Trace late;
  WeakCallbacksStorage lateStorage;
  // Leaving out isWhen asks for a replay. The list is settled, so the callback runs inside
  // AddListener with no further flush.
  list.AddedEvent().AddListener(
      lateStorage, [&](const std::vector<std::string>& vs) { late.push_back(Join(vs)); });
  EXPECT_EQ(late, (Trace{"a,b"}));
}

TEST_F(EventedListTest, InsertAppendsToTheBatchWhateverThePosition) {
  StringList list(&owner);
  list.AddRange(std::vector<std::string>{"a", "b"});
  Flush();
  trace.clear();
  recorder.ListenAll(list);
  // Position affects Elements() alone: the batch holds just "c", and the replay order below puts
  // it after "a,b".
  list.Insert(0, "c");
  EXPECT_EQ(list.Elements(), (std::vector<std::string>{"c", "a", "b"}));
  // The list now holds three elements, so 3 would be the end position and 4 lies beyond it. The
  // rejected inserts leave no entry in the trace.
  EXPECT_THROW(list.Insert(4, "x"), ArgumentOutOfRangeException);
  EXPECT_THROW(list.Insert(-1, "x"), ArgumentOutOfRangeException);
  Flush();
  EXPECT_EQ(trace, (Trace{"+c", "owner", "added:c"}));

  Trace late;
  WeakCallbacksStorage lateStorage;
  list.AddedEvent().AddListener(
      lateStorage, [&](const std::vector<std::string>& vs) { late.push_back(Join(vs)); });
  EXPECT_EQ(late, (Trace{"a,b,c"}));  // announcement order
}

// Each case starts from a settled list holding "a". Changes made before one flush do not cancel
// out: both batches are delivered in full, removals first, even if the addition happened earlier.
TEST_F(EventedListTest, RemovedBatchComesFirst) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the case lambdas capture nothing.
    void (*change)(StringList&);
    Trace expected;
    std::vector<std::string> elementsAfter;
    // What a replaying AddedEvent listener gets after the flush. Unlike the added batch, it leaves
    // out elements that were removed again.
    std::string announcedAfter;
  };
  const Case cases[] = {
      {"added then removed",
       [](StringList& l) {
         l.Add("x");
         l.Remove("x");
       },
       {"+x", "-x", "owner", "removed:x", "added:x"},
       {"a"},
       "a"},
      {"removed then added",
       [](StringList& l) {
         l.Remove("a");
         l.Add("a");
       },
       {"-a", "+a", "owner", "removed:a", "added:a"},
       {"a"},
       "a"},
      {"remove-all of adjacent matches",
       [](StringList& l) {
         // b1 and b2 are neighbours, so a removal loop that stepped past the slot it had just
         // erased would miss b2.
         l.AddRange(std::vector<std::string>{"b1", "b2", "c"});
         l.RemoveAll([](const std::string& v) { return v[0] == 'b'; });
       },
       {"+b1", "+b2", "+c", "-b1", "-b2", "owner", "removed:b1,b2", "added:b1,b2,c"},
       {"a", "c"},
       "a,c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    StringList list(&owner);
    list.Add("a");
    Flush();
    // Drops the entries left by the settling flush, such as the owner's.
    trace.clear();
    recorder.ListenAll(list);
    c.change(list);
    Flush();
    EXPECT_EQ(trace, c.expected);
    EXPECT_EQ(list.Elements(), c.elementsAfter);
    std::string announced;
    WeakCallbacksStorage lateStorage;
    list.AddedEvent().AddListener(
        lateStorage, [&](const std::vector<std::string>& vs) { announced = Join(vs); });
    EXPECT_EQ(announced, c.announcedAfter);
  }
}

TEST_F(EventedListTest, LateListeners) {
  StringList list(&owner);
  list.Add("a");
  list.Add("b");
  Trace late;
  WeakCallbacksStorage storage;
  // The instant event replays what the list holds now, flushed or not, so this gives "+a" and "+b"
  // at once.
  list.InstantAddedEvent().AddListener(storage,
                                       [&](const std::string& v) { late.push_back("+" + v); });
  list.AddedEvent().AddListener(storage,
                                [&](const std::vector<std::string>&) { late.push_back("added"); });
  list.RemoveEvent().AddListener(
      storage, [&](const std::vector<std::string>&) { late.push_back("removed"); });
  list.InstantRemoveEvent().AddListener(storage, [&](const std::string&) { late.push_back("-"); });
  // Nothing announced before the first flush; removals never replay.
  EXPECT_EQ(late, (Trace{"+a", "+b"}));
}

TEST_F(EventedListTest, RemoveAtAndRemoveOfAbsentChangeNothing) {
  StringList list(&owner);
  list.Add("a");
  Flush();
  trace.clear();
  recorder.ListenAll(list);
  // With one element, -1 and 1 lie just outside the valid index range. The calls return false
  // instead of throwing, unlike Insert.
  EXPECT_FALSE(list.RemoveAt(-1));
  EXPECT_FALSE(list.RemoveAt(1));
  EXPECT_FALSE(list.Remove("z"));
  EXPECT_FALSE(list.IsChanged());
  Flush();
  // Not even the owner's entry appears, so the failed removals queued nothing.
  EXPECT_TRUE(trace.empty());
  EXPECT_TRUE(list.RemoveAt(0));
  EXPECT_EQ(trace, (Trace{"-a"}));
}

TEST_F(EventedListTest, ClearIsSilentUntilAnotherChangeQueuesTheList) {
  StringList list(&owner);
  list.AddRange(std::vector<std::string>{"a", "b", "c"});
  Flush();
  trace.clear();
  recorder.ListenAll(list);
  // Clear empties the elements without instant events and without queuing the list, but it keeps
  // them for the next removed batch.
  list.Clear();
  EXPECT_TRUE(list.Elements().empty());
  EXPECT_FALSE(list.IsChanged());
  Flush();
  EXPECT_TRUE(trace.empty());
  // This Add queues the list, and its flush delivers the held removals a,b,c along with the new
  // "d".
  list.Add("d");
  Flush();
  EXPECT_EQ(trace, (Trace{"+d", "owner", "removed:a,b,c", "added:d"}));
}

TEST_F(EventedListTest, BinarySearchGivesIndexOrInsertionComplement) {
  EventedList<TestOwner, uint32_t> list(&owner);
  list.AddRange(std::vector<uint32_t>{10, 20, 30});
  EXPECT_EQ(list.BinarySearch(20), 1);
  // A miss returns the complement of the insertion index, which is negative even for index 0: ~0
  // is -1, whereas a hit at the front returns 0.
  EXPECT_EQ(list.BinarySearch(5), ~0);
  EXPECT_EQ(list.BinarySearch(25), ~2);
  EXPECT_EQ(list.BinarySearch(35), ~3);
  const int at = list.BinarySearch(25);
  // 25 belongs before 30, so at is ~2, or -3, and ~at restores 2. Inserting there keeps the list
  // sorted for later searches.
  list.Insert(~at, 25);
  EXPECT_EQ(list.Elements(), (std::vector<uint32_t>{10, 20, 25, 30}));
  // Negative means a comes first, so the order matches the descending list. Comparing avoids
  // subtraction, which would wrap for unsigned values.
  auto descending = [](uint32_t a, uint32_t b) { return a > b ? -1 : (a < b ? 1 : 0); };
  EventedList<TestOwner, uint32_t> down(&owner);
  down.AddRange(std::vector<uint32_t>{30, 20, 10});
  EXPECT_EQ(down.BinarySearch(10, descending), 2);
  Flush();
}

// ---- elements ownership ----

TEST_F(EventedListTest, OwnedElementIsDisposedAfterTheReportingPass) {
  ObjectList list(&owner);
  auto a = MakeDisposable(1);
  list.Add(a);
  Flush();
  // Starts at -1 so that a listener that never ran cannot pass for one that saw a count of 0.
  int disposedDuringEvent = -1;
  WeakCallbacksStorage storage;
  list.RemoveEvent().AddListener(
      storage, [&](const std::vector<DisposablePtr>&) { disposedDuringEvent = a->disposed; });
  list.Remove(a);
  EXPECT_EQ(a->disposed, 0);
  Flush();
  EXPECT_EQ(disposedDuringEvent, 0);
  EXPECT_EQ(a->disposed, 1);
  // A second flush shows that the pending disposal was used up by the first.
  Flush();
  EXPECT_EQ(a->disposed, 1);
}

TEST_F(EventedListTest, NonOwnerAndValueListsDisposeNothing) {
  // False makes the list a non-owner: removal, flush and Dispose leave the element's count at 0.
  ObjectList list(&owner, false);
  auto a = MakeDisposable(1);
  list.Add(a);
  list.Remove(a);
  Flush();
  list.Add(a);
  list.Dispose();
  Flush();
  EXPECT_EQ(a->disposed, 0);

  EventedList<TestOwner, uint32_t> numbers(&owner);
  numbers.Add(1);
  numbers.Dispose();
  Flush();
  EXPECT_TRUE(numbers.Elements().empty());
}

TEST_F(EventedListTest, ElementRemovedAndAddedBackIsNotDisposedWhileHeld) {
  ObjectList list(&owner);
  auto a = MakeDisposable(1);
  auto b = MakeDisposable(2);
  list.Add(a);
  list.Add(b);
  Flush();
  list.Remove(a);
  list.Add(a);       // back before the flush
  // Removing and re-adding a turned the order into b, a, so index 0 is b. Both elements now have a
  // pending removal, but a is held again at the flush and is spared.
  list.RemoveAt(0);  // b leaves for good
  Flush();
  EXPECT_EQ(a->disposed, 0);
  EXPECT_EQ(b->disposed, 1);
  EXPECT_EQ(list.Elements(), (std::vector<DisposablePtr>{a}));

  // Removed later for good, it is disposed then.
  list.Remove(a);
  Flush();
  EXPECT_EQ(a->disposed, 1);
}

TEST_F(EventedListTest, DisposeWhileQueuedDisposesOnceAndStillReports) {
  ObjectList list(&owner);
  auto a = MakeDisposable(1);
  auto b = MakeDisposable(2);
  list.Add(a);
  Flush();
  list.Add(b);  // queued
  std::vector<std::string> removedReport;
  WeakCallbacksStorage storage;
  // The report arrives after the elements were disposed, yet their ids can still be read because
  // the batch holds the pointers.
  list.RemoveEvent().AddListener(storage, [&](const std::vector<DisposablePtr>& vs) {
    for (const auto& v : vs)
      removedReport.push_back(std::to_string(v->id));
  });
  list.Dispose();
  EXPECT_EQ(a->disposed, 1);  // at once
  EXPECT_EQ(b->disposed, 1);
  EXPECT_TRUE(list.Elements().empty());
  // The list was already queued by Add(b), so this flush still reports both removals without
  // disposing again.
  Flush();
  EXPECT_EQ(removedReport, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(a->disposed, 1);  // not a second time
  EXPECT_EQ(b->disposed, 1);

  // The list keeps working after Dispose.
  auto c = MakeDisposable(3);
  list.Add(c);
  list.Remove(c);
  Flush();
  EXPECT_EQ(c->disposed, 1);
}

TEST_F(EventedListTest, ChangeAfterTheListsEmissionReachesOnlyInstantEvents) {
  TestOwner other(trace, "other");
  StringList second(&other);
  StringList first(&owner);
  // Changing `second` first puts its owner `other` ahead in the pass; the same order is repeated
  // for the measured changes below.
  second.Add("s");
  first.Add("f");  // owner after `other` in the pass
  Flush();
  trace.clear();
  recorder.ListenAll(second);
  WeakCallbacksStorage storage;
  second.Add("x");
  // False prevents a replay of the announced "f", which would add "late" before the flush.
  first.AddedEvent().AddListener(
      storage, [&](const std::vector<std::string>&) { second.Add("late"); }, false);
  first.Add("g");
  Flush();
  // "late" was added after `second` had been emitted in that pass: the end of
  // the pass emptied the batches, so the next pass has nothing to report.
  EXPECT_EQ(trace, (Trace{"+x", "other", "added:x", "owner", "+late", "other"}));
  std::string announced;
  second.AddedEvent().AddListener(
      storage, [&](const std::vector<std::string>& vs) { announced = Join(vs); });
  // "late" is held but was not announced in a batch, so the replay leaves it out while Elements()
  // includes it.
  EXPECT_EQ(announced, "s,x");
  EXPECT_EQ(second.Elements(), (std::vector<std::string>{"s", "x", "late"}));
}

TEST_F(EventedListTest, SteadyStateFlushDoesNotAllocate) {
  ObjectList list(&owner, false);
  auto a = MakeDisposable(1);
  auto b = MakeDisposable(2);
  WeakCallbacksStorage storage;
  size_t delivered = 0;
  list.AddedEvent().AddListener(
      storage, [&](const std::vector<DisposablePtr>& vs) { delivered += vs.size(); }, false);
  list.RemoveEvent().AddListener(
      storage, [&](const std::vector<DisposablePtr>& vs) { delivered += vs.size(); }, false);
  list.Add(a);
  list.Add(b);
  // Runs the same remove, add and flush as the measured part, so buffers can reach their working
  // size beforehand.
  for (int warmUp = 0; warmUp < 3; ++warmUp) {
    list.Remove(a);
    list.Add(a);
    Flush();
  }
  delivered = 0;
  // The owner appends to the trace on a flush; reserving keeps that growth out of the count.
  trace.reserve(16);

  CoreGameTest::ScopedAllocationCounter allocations;
  list.Remove(a);
  list.Add(a);
  Flush();
  EXPECT_EQ(allocations.Count(), 0u);
  // One element in the removed batch and one in the added batch.
  EXPECT_EQ(delivered, 2u);
}

}  // namespace
}  // namespace CoreGame
