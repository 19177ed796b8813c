/*
 * Checks when a dictionary reports its changes and when it disposes the values it owns. Instant
 * events come inside Add and Remove, while the rest waits for a flush, which tells the owner
 * first, then sends the removed batch, the added batch and the value trackers. The recorder and
 * the owner write into one shared trace, so a single comparison covers both content and order.
 * Values count their disposals, which shows that the owning dictionary lets go of them once and
 * not while they are still stored. The last two tests cover the dictionaries of lists.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/properties/DictionaryOfLists.h"
#include "core/properties/EventedDictionary.h"
#include "core/properties/EventedDictionaryOfLists.h"
#include "tests/core/properties/EventedTestSupport.h"
#include "tests/core/support/CoreTestRuntime.h"

namespace CoreGame {
namespace {

using CoreGameTest::DisposablePtr;
using CoreGameTest::Flush;
using CoreGameTest::MakeDisposable;
using CoreGameTest::TestOwner;
using CoreGameTest::Trace;

using Dict = EventedDictionary<TestOwner, uint32_t, DisposablePtr>;

// A null value is legal in the dictionary, so it gets a text of its own.
std::string Text(const DisposablePtr& v) {
  return v ? std::to_string(v->id) : "null";
}

std::string Join(const Dict::Map& map) {
  std::string out;
  for (const auto& [key, value] : map)
    out += (out.empty() ? "" : ",") + std::to_string(key) + "=" + Text(value);
  return out;
}

// Turns each event into a short string: + and - for the instant ones, removed: and added: for the
// batches. The callbacks capture `this`, so a recorder must stay where it is while it listens.
struct DictRecorder {
  WeakCallbacksStorage storage;
  Trace& trace;
  explicit DictRecorder(Trace& t) : trace(t) {}

  void ListenAll(Dict& dict) {
    // The last argument, false, turns off the replay of entries already stored, so the trace holds
    // just what happens after this call.
    dict.InstantAddedEvent().AddListener(
        storage,
        [this](const Dict::KeyValuePair& p) {
          trace.push_back("+" + std::to_string(p.first) + "=" + Text(p.second));
        },
        false);
    dict.InstantRemoveEvent().AddListener(
        storage,
        [this](const Dict::KeyValuePair& p) {
          trace.push_back("-" + std::to_string(p.first) + "=" + Text(p.second));
        },
        false);
    dict.RemoveEvent().AddListener(
        storage, [this](const Dict::Map& m) { trace.push_back("removed:" + Join(m)); }, false);
    dict.AddedEvent().AddListener(
        storage, [this](const Dict::Map& m) { trace.push_back("added:" + Join(m)); }, false);
  }

  // The callback runs at once with the current value, or null for an absent key, so tracking
  // itself adds a line to the trace.
  void Track(Dict& dict, uint32_t key, const std::string& tag) {
    dict.StartTrackValue(key, storage, [this, tag](const DisposablePtr& v) {
      trace.push_back(tag + ":" + Text(v));
    });
  }
};

std::string Announced(Dict& dict) {
  WeakCallbacksStorage storage;
  std::string announced = "<none>";
  dict.AddedEvent().AddListener(storage, [&](const Dict::Map& m) { announced = Join(m); });
  return announced;
}

class EventedDictionaryTest : public ::testing::Test {
 protected:
  CoreGameTest::CoreTestRuntime rt;  // a fresh game cycle per test
  // Declared before `owner` and `recorder`, which are built on a reference to it.
  Trace trace;
  TestOwner owner{trace, "owner"};
  DictRecorder recorder{trace};
  DisposablePtr v1 = MakeDisposable(1);
  DisposablePtr v2 = MakeDisposable(2);
  DisposablePtr v3 = MakeDisposable(3);
};

TEST_F(EventedDictionaryTest, AdditionsAreAnnouncedAtOnceThenAsOneBatchAfterTheOwner) {
  Dict dict(&owner);
  recorder.ListenAll(dict);
  dict.Add(1, v1);
  dict.Add(2, v2);
  EXPECT_TRUE(dict.IsChanged());
  EXPECT_TRUE(dict.IsHaveAddedElements());
  EXPECT_FALSE(dict.IsHaveRemovedElements());
  Flush();
  // Both additions share one batch, and the owner hears of the change before the listeners do.
  EXPECT_EQ(trace, (Trace{"+1=1", "+2=2", "owner", "added:1=1,2=2"}));
  EXPECT_FALSE(dict.IsChanged());
  EXPECT_FALSE(dict.IsHaveAddedElements());

  // Late listeners: the instant one replays every entry, the deferred one the
  // announced entries only (not the unflushed addition).
  dict.Add(3, v3);
  Trace late;
  WeakCallbacksStorage storage;
  dict.InstantAddedEvent().AddListener(
      storage, [&](const Dict::KeyValuePair& p) { late.push_back(std::to_string(p.first)); });
  dict.AddedEvent().AddListener(storage, [&](const Dict::Map& m) { late.push_back(Join(m)); });
  dict.RemoveEvent().AddListener(storage, [&](const Dict::Map&) { late.push_back("removed"); });
  EXPECT_EQ(late, (Trace{"1", "2", "3", "1=1,2=2"}));
  Flush();

  // With nothing stored there is nothing to replay, so neither callback runs, not even with an
  // empty map.
  Dict empty(&owner);
  Trace none;
  empty.InstantAddedEvent().AddListener(storage,
                                        [&](const Dict::KeyValuePair&) { none.push_back("x"); });
  empty.AddedEvent().AddListener(storage, [&](const Dict::Map&) { none.push_back("y"); });
  EXPECT_TRUE(none.empty());
}

TEST_F(EventedDictionaryTest, DuplicateKeyAndAbsentKey) {
  Dict dict(&owner);
  dict.Add(1, v1);
  Flush();
  trace.clear();
  recorder.ListenAll(dict);
  // The failed Add leaves the stored value and queues nothing. Removing an absent key returns null
  // and is no change either, so the flush stays silent.
  try {
    dict.Add(1, v2);
    FAIL() << "no error";
  } catch (const DuplicateKeyException& e) {
    EXPECT_EQ(std::string(e.what()), "An item with the same key has already been added. Key: 1");
  }
  EXPECT_EQ(dict.Elements().at(1), v1);
  EXPECT_EQ(dict.Remove(7), nullptr);
  EXPECT_FALSE(dict.IsChanged());
  Flush();
  EXPECT_TRUE(trace.empty());
}

TEST_F(EventedDictionaryTest, AddThenRemoveBeforeAFlush) {
  Dict dict(&owner);
  recorder.ListenAll(dict);
  recorder.Track(dict, 5, "track");
  dict.Add(5, v1);
  // Remove hands back the value, but the dictionary still disposes it at the flush, although the
  // test holds a reference.
  EXPECT_EQ(dict.Remove(5), v1);
  Flush();
  // The tracker is told the key is empty, not given the value that left.
  EXPECT_EQ(trace, (Trace{"track:null", "+5=1", "-5=1", "owner", "removed:5=1", "added:5=1",
                          "track:null"}));
  // The addition and removal do not cancel out in the batches, which both list 5=1. Yet the key
  // does not count as announced afterwards.
  EXPECT_EQ(Announced(dict), "<none>");
  EXPECT_EQ(v1->disposed, 1);

  // The key can be added again and flushes normally.
  trace.clear();
  dict.Add(5, v2);
  Flush();
  EXPECT_EQ(trace, (Trace{"+5=2", "owner", "added:5=2", "track:2"}));
  EXPECT_EQ(Announced(dict), "5=2");
}

// Replacing means Remove and then Add under one key before a flush. The tracker hears null and
// then the new value, even if the same object comes back; disposal depends on whether the old
// object is still stored at the flush.
TEST_F(EventedDictionaryTest, ReplacementReportsBothValuesAndDisposesTheOldOne) {
  struct Case {
    const char* name;
    bool sameValue;
    Trace expected;
    int oldDisposed;
  };
  const Case cases[] = {
      {"replaced by another value",
       false,
       {"owner", "removed:4=1", "added:4=2", "track:null", "track:2"},
       1},
      {"replaced by itself",
       true,
       {"owner", "removed:4=1", "added:4=1", "track:null", "track:1"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto oldValue = MakeDisposable(1);
    auto newValue = c.sameValue ? oldValue : MakeDisposable(2);
    Dict dict(&owner);
    dict.Add(4, oldValue);
    Flush();
    trace.clear();
    recorder.ListenAll(dict);
    recorder.Track(dict, 4, "track");
    // Drops the immediate call made when tracking starts. The clear after the Add drops the
    // instant events, so just the flush is compared.
    trace.clear();
    dict.Remove(4);
    dict.Add(4, newValue);
    trace.clear();
    Flush();
    EXPECT_EQ(trace, c.expected);
    EXPECT_EQ(oldValue->disposed, c.oldDisposed);
    EXPECT_EQ(newValue->disposed, 0);
    EXPECT_EQ(dict.Elements().at(4), newValue);
    EXPECT_EQ(Announced(dict), "4=" + Text(newValue));
  }
}

TEST_F(EventedDictionaryTest, OneKeyAddedRemovedAndAddedAgainBetweenFlushes) {
  Dict dict(&owner);
  recorder.ListenAll(dict);
  recorder.Track(dict, 9, "track");
  trace.clear();
  dict.Add(9, v1);
  dict.Remove(9);
  // The key already has a pending addition and a pending removal, and a third change must not be
  // taken for a duplicate. The added batch carries the final value, 2, while value 1 appears in
  // the removed batch alone.
  EXPECT_NO_THROW(dict.Add(9, v2));
  Flush();
  EXPECT_EQ(trace, (Trace{"+9=1", "-9=1", "+9=2", "owner", "removed:9=1", "added:9=2", "track:null",
                          "track:2"}));
  EXPECT_EQ(Announced(dict), "9=2");
  EXPECT_EQ(v1->disposed, 1);
  EXPECT_EQ(v2->disposed, 0);

  // Removed, added and removed again: the first value that left is reported,
  // the one that came and went only by the instant events; both are disposed.
  trace.clear();
  dict.Remove(9);
  dict.Add(9, v3);
  EXPECT_NO_THROW(dict.Remove(9));
  Flush();
  // Value 3 shows up in neither batch: removed:9=2 keeps the value that was there at the last
  // flush, and no added batch is sent. Value 3 is still disposed.
  EXPECT_EQ(trace, (Trace{"-9=2", "+9=3", "-9=3", "owner", "removed:9=2", "track:null"}));
  EXPECT_EQ(v2->disposed, 1);
  EXPECT_EQ(v3->disposed, 1);
  EXPECT_TRUE(dict.Elements().empty());
  EXPECT_EQ(Announced(dict), "<none>");
}

// A value stored again under another key survives, the others are disposed
// once.
TEST_F(EventedDictionaryTest, ManyRemovalsDisposeOnlyValuesNoLongerStored) {
  Dict dict(&owner);
  std::vector<DisposablePtr> values;
  for (uint32_t key = 0; key < 40; ++key) {
    values.push_back(MakeDisposable(static_cast<int>(key)));
    dict.Add(key, values.back());
  }
  Flush();
  for (uint32_t key = 0; key < 10; ++key)
    dict.Remove(key);
  dict.Add(100, values[3]);  // moved to another key
  dict.Remove(20);
  dict.Add(20, values[20]);  // replaced by itself
  Flush();
  for (uint32_t key = 0; key < 40; ++key) {
    // Keys 0 to 9 were removed, but value 3 lives on under key 100, so nine values are disposed.
    // Value 20 left and came back under its own key and stays as well.
    const bool gone = key < 10 && key != 3;
    EXPECT_EQ(values[key]->disposed, gone ? 1 : 0) << "key " << key;
  }
  // Nothing new is queued, so a second flush must not dispose the same values again.
  Flush();
  EXPECT_EQ(values[0]->disposed, 1);
}

// Stored or not goes by identity over every key that holds the value.
TEST_F(EventedDictionaryTest, AValueUnderTwoKeysIsDisposedOnlyOnceNeitherHoldsIt) {
  Dict dict(&owner);
  dict.Add(1, v1);
  dict.Add(2, v1);
  // A null entry can be removed and flushed like the others; there is simply nothing to dispose.
  dict.Add(3, nullptr);
  Flush();
  dict.Remove(1);
  dict.Remove(3);
  Flush();
  EXPECT_EQ(v1->disposed, 0);  // still under 2
  dict.Remove(2);
  Flush();
  EXPECT_EQ(v1->disposed, 1);

  // Cleared while under two keys, then back under a third: it stays.
  dict.Add(4, v2);
  dict.Add(5, v2);
  Flush();
  dict.Clear();
  // Whether a value is still stored is decided at the flush and not at Clear, so putting it back
  // before then saves it.
  dict.Add(6, v2);
  Flush();
  EXPECT_EQ(v2->disposed, 0);
  dict.Remove(6);
  Flush();
  EXPECT_EQ(v2->disposed, 1);
}

TEST_F(EventedDictionaryTest, ClearIsSilentUntilAnotherChangeQueuesTheDictionary) {
  Dict dict(&owner);
  dict.Add(1, v1);
  dict.Add(2, v2);
  Flush();
  trace.clear();
  recorder.ListenAll(dict);
  // Clear empties the map at once but fires no instant event and does not queue the dictionary.
  // The removals it owes, and the disposal of the values, wait until the next change brings a
  // flush.
  dict.Clear();
  EXPECT_TRUE(dict.Elements().empty());
  EXPECT_FALSE(dict.IsChanged());
  Flush();
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(v1->disposed, 0);
  dict.Add(3, v3);
  Flush();
  // The entries dropped by Clear are reported together with the addition that queued the
  // dictionary, and v1 is disposed just now.
  EXPECT_EQ(trace, (Trace{"+3=3", "owner", "removed:1=1,2=2", "added:3=3"}));
  EXPECT_EQ(v1->disposed, 1);
  EXPECT_EQ(Announced(dict), "3=3");
}

TEST_F(EventedDictionaryTest, Tracking) {
  Dict dict(&owner);
  dict.Add(1, v1);
  Flush();
  trace.clear();
  recorder.Track(dict, 1, "a");  // at once with the stored value
  recorder.Track(dict, 2, "absent");
  DictRecorder other(trace);
  other.Track(dict, 2, "b");
  EXPECT_EQ(trace, (Trace{"a:1", "absent:null", "b:null"}));

  trace.clear();
  // Stopping goes by key and storage: the recorder's tracker on key 2 ends, its tracker on key 1
  // goes on, and the other recorder still hears about key 2.
  dict.StopTrackValue(2, recorder.storage);
  dict.Add(2, v2);
  dict.Remove(1);
  Flush();
  EXPECT_EQ(trace, (Trace{"owner", "a:null", "b:2"}));

  // An empty callback is refused when tracking starts, so it cannot fail later in a flush.
  EXPECT_THROW(dict.StartTrackValue(3, recorder.storage, Callback<DisposablePtr>()),
               NullReferenceException);
}

TEST_F(EventedDictionaryTest, DisposeDisposesOwnedValuesOnceEvenWhileQueued) {
  Dict dict(&owner);
  dict.Add(1, v1);
  Flush();
  dict.Add(2, v2);  // queued
  recorder.ListenAll(dict);
  trace.clear();
  // Dispose acts on the values at once and does not wait for the flush that is already queued.
  dict.Dispose();
  EXPECT_EQ(v1->disposed, 1);
  EXPECT_EQ(v2->disposed, 1);
  EXPECT_TRUE(dict.Elements().empty());
  Flush();
  // The queued flush still runs and reports both values as removed and the unflushed one as added
  // too. It must not dispose them a second time.
  EXPECT_EQ(trace, (Trace{"owner", "removed:1=1,2=2", "added:2=2"}));
  EXPECT_EQ(v1->disposed, 1);
  EXPECT_EQ(v2->disposed, 1);
  dict.Dispose();  // idempotent
  EXPECT_EQ(v1->disposed, 1);

  // It keeps working.
  dict.Add(3, v3);
  dict.Remove(3);
  Flush();
  EXPECT_EQ(v3->disposed, 1);

  // With false as the second argument the dictionary does not own its values, so neither a removal
  // nor Dispose touches them.
  Dict notOwner(&owner, false);
  auto kept = MakeDisposable(4);
  notOwner.Add(1, kept);
  notOwner.Remove(1);
  notOwner.Add(2, kept);
  notOwner.Dispose();
  Flush();
  EXPECT_EQ(kept->disposed, 0);
}

// The virtual destructor makes the type polymorphic, which a checked cast from Base down to
// Derived needs.
struct Base {
  virtual ~Base() = default;
  void Dispose() {}
};
struct Derived : Base {};
// A sibling of Derived: it fits in a Base pointer but cannot be converted to Derived, which gives
// the failing pair below.
struct Other : Base {};

TEST_F(EventedDictionaryTest, AddRangeConvertsValuesAndRemoveRangeUsesKeys) {
  EventedDictionary<TestOwner, std::string, std::shared_ptr<Derived>> dict(&owner);
  auto d = std::make_shared<Derived>();
  // Null converts to null and is stored. The pair "c" throws, so "d" is not reached and two
  // entries remain.
  std::vector<std::pair<std::string, std::shared_ptr<Base>>> pairs{
      {"a", d}, {"b", nullptr}, {"c", std::make_shared<Other>()}, {"d", d}};
  EXPECT_THROW(dict.AddRange(pairs), InvalidCastException);
  EXPECT_EQ(dict.Elements().size(), 2u);  // the pairs before the bad one stay
  EXPECT_EQ(dict.Elements().at("a"), d);
  EXPECT_EQ(dict.Elements().at("b"), nullptr);
  // Just the keys of the given map matter, not its values. "a" goes and the absent "z" is skipped,
  // which leaves "b".
  dict.RemoveRange(std::map<std::string, int>{{"a", 0}, {"z", 0}});
  EXPECT_EQ(dict.Elements().size(), 1u);
  Flush();
}

TEST_F(EventedDictionaryTest, EventedDictionaryOfLists) {
  using Lists = EventedDictionaryOfLists<std::string, DisposablePtr>;
  Lists lists;
  auto& a = lists.GetContainer("a");
  EXPECT_EQ(&lists.GetContainer("a"), &a);  // made once
  EXPECT_EQ(a.ParentObj(), &lists);
  WeakCallbacksStorage storage;
  Trace added;
  a.AddedEvent().AddListener(storage, [&](const std::vector<DisposablePtr>& vs) {
    added.push_back(std::to_string(vs.size()));
  });
  lists.Add("a", v1);
  lists.Add("a", v2);
  EXPECT_FALSE(lists.Remove("missing", v1));
  EXPECT_TRUE(lists.Remove("a", v3));  // not in the list: still true
  EXPECT_TRUE(lists.Remove("a", v1));
  Flush();
  // One batch for both additions. v1 still counts in it although it was removed before the flush.
  EXPECT_EQ(added, (Trace{"2"}));
  EXPECT_EQ(v1->disposed, 1);  // the lists own their elements
  EXPECT_TRUE(lists.Remove("a", v2));
  Flush();
  EXPECT_TRUE(lists.GetContainer("a").Elements().empty());  // an empty list stays
  // Asking for an unknown key would make a new list, so the equal address shows that the emptied
  // one was kept.
  EXPECT_EQ(&lists.GetContainer("a"), &a);
}

TEST_F(EventedDictionaryTest, DictionaryOfLists) {
  DictionaryOfLists<uint32_t, std::string> lists;
  // Reading an unknown key does not create it; it returns one empty list common to all instances
  // of this type, which the address checks rely on.
  const auto& missing = lists.GetContainer(1);
  EXPECT_TRUE(missing.empty());
  DictionaryOfLists<uint32_t, std::string> another;
  EXPECT_EQ(&missing, &another.GetContainer(2));  // shared by all instances
  lists.Add(1, "x");
  lists.Add(1, "y");
  lists.Add(1, "x");
  EXPECT_FALSE(lists.Remove(2, "x"));
  EXPECT_TRUE(lists.Remove(1, "z"));
  // Removes the first equal element and not all of them: x, y, x becomes y, x.
  EXPECT_TRUE(lists.Remove(1, "x"));
  EXPECT_EQ(lists.GetContainer(1), (std::vector<std::string>{"y", "x"}));
  lists.Remove(1, "y");
  // Removing the last element drops the key with its list, unlike the evented version. A reference
  // taken to that list earlier would dangle after this.
  lists.Remove(1, "x");
  EXPECT_EQ(&lists.GetContainer(1), &missing);  // the key is gone
}

}  // namespace
}  // namespace CoreGame
