/*
 * Exercises a keyed dictionary and a positional list that feed data items into the elements they
 * already hold, make elements for unmatched items and settle the rest. Most tests frame UpdateData
 * with the static calls PreProcess, Process and PostProcess, in that order; elements that took no
 * item by the end are leftovers, which get reset and may then be removed. Children write their
 * updates, resets and disposals into one shared trace, so a test can compare the exact order of
 * effects. Deferred events and the disposal of removed elements arrive only with Flush, so the
 * checks before and after it differ on purpose.
 */
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/GameCycleManager.h"
#include "core/logging/CapturingAppender.h"
#include "core/properties/UpdatableDictionary.h"
#include "core/properties/UpdatableList.h"
#include "core/properties/UpdatablesStorage.h"
#include "tests/core/properties/UpdatableTestModels.h"
#include "tests/core/support/CoreTestRuntime.h"

namespace CoreGame {
namespace {

using CoreGameTest::Child;
using CoreGameTest::Entry;
using CoreGameTest::Parent;
using CoreGameTest::Plain;
using CoreGameTest::ResetOnly;
using CoreGameTest::Trace;

using ChildPtr = std::shared_ptr<Child>;
using Data = std::vector<const Entry*>;

// A countdown-like child keyed by its own id.
class KeyedChild : public UpdatableObject, public IUpdatableObject<uint32_t> {
 public:
  // Key 0 counts as invalid data, so the keys 7 and 8 used below both pass this check.
  bool IsValidData(const uint32_t& key) override { return key != 0; }
  void UpdateData(const uint32_t& key) override { lastKey = key; }
  bool Reset() override {
    ++resets;
    return true;
  }
  uint32_t lastKey = 0;
  int resets = 0;
};

class UpdatableCollectionsTest : public testing::Test {
 protected:
  // The storage is static and outlives a test, so it is emptied on both sides to keep containers
  // filed by one test out of the next.
  void SetUp() override { UpdatablesStorage::Dispose(); }
  void TearDown() override { UpdatablesStorage::Dispose(); }

  void Flush() { GameCycleManager::Instance().UpdateChanges(); }
  // The prefix tells who made a child: "n" is this factory, "k" is Put, "e" is Fill. Entry{3, 30}
  // gives "n3". The lambda captures the fixture for its trace, so it must not outlive the test.
  auto Factory() {
    return [this](const Entry* e) {
      return std::make_shared<Child>(&trace, "n" + std::to_string(e->id));
    };
  }
  static uint32_t KeyOf(const Entry* e) { return e->id; }

  Trace trace;  // outlives the runtime and the models
  CoreGameTest::CoreTestRuntime rt;
  WeakCallbacksStorage listener;
  Parent parent;
};

// ---------------- dictionary ----------------

class DictionaryTest : public UpdatableCollectionsTest {
 protected:
  using Dict = UpdatableDictionary<Parent, uint32_t, ChildPtr>;
  // The caller may drop the returned pointer, which leaves the dictionary as the holder; tests
  // that watch lifetimes through a weak_ptr depend on that.
  ChildPtr Put(Dict& dict, uint32_t key, bool keepOnReset = false) {
    auto child = std::make_shared<Child>(&trace, "k" + std::to_string(key));
    child->keepOnReset = keepOnReset;
    dict.Add(key, child);
    return child;
  }
};

// The map holds 1 and 2 while the items are 2 and 3: key 2 is updated in place, key 3 is created
// and key 1 is the leftover. Both answers of its reset are tried.
TEST_F(DictionaryTest, PassUpdatesCreatesAndResetsLeftovers) {
  for (bool keepA : {false, true}) {
    SCOPED_TRACE(keepA ? "a kept" : "a removed");
    Dict dict(&parent);
    ChildPtr a = Put(dict, 1, keepA), b = Put(dict, 2);
    // Delivers the adds of 1 and 2 before anyone listens, so the vectors below record the effects
    // of the pass alone.
    Flush();
    std::vector<uint32_t> instantAdded, deferredAdded, instantRemoved;
    dict.InstantAddedEvent().AddListener(
        listener, [&](const Dict::KeyValuePair& p) { instantAdded.push_back(p.first); }, false);
    dict.InstantRemoveEvent().AddListener(
        listener, [&](const Dict::KeyValuePair& p) { instantRemoved.push_back(p.first); }, false);
    dict.AddedEvent().AddListener(
        listener,
        [&](const Dict::Map& m) {
          for (auto& [k, v] : m)
            deferredAdded.push_back(k);
        },
        false);

    const Entry eb{2, 20}, ec{3, 30};
    trace.clear();
    UpdatablesStorage::PreProcess();
    dict.UpdateData(Data{&eb, &ec}, &KeyOf, Factory());
    EXPECT_EQ(instantAdded, (std::vector<uint32_t>{3}));  // at once, already updated
    EXPECT_EQ(dict.Elements().at(3)->value, 30);
    EXPECT_TRUE(deferredAdded.empty());
    UpdatablesStorage::Process();
    UpdatablesStorage::PostProcess();

    // Updates follow the order of the items, and the leftover's reset comes after all of them.
    EXPECT_EQ(trace, (Trace{"k2.Update(20)", "n3.Update(30)", "k1.Reset"}));
    EXPECT_EQ(dict.Elements().at(2), b);  // updated in place
    EXPECT_EQ(dict.Elements().contains(1), keepA);
    EXPECT_EQ(instantRemoved, keepA ? std::vector<uint32_t>{} : std::vector<uint32_t>{1});
    Flush();
    EXPECT_EQ(deferredAdded, (std::vector<uint32_t>{3}));
    // The test's own pointers keep both children readable even after the dictionary has let go of
    // them.
    EXPECT_EQ(a->disposals, keepA ? 0 : 1);  // removed elements are disposed after the flush
    EXPECT_EQ(b->disposals, 0);
    trace.clear();
  }
}

// A child whose update runs some code of the model (removing or replacing a
// sibling) before the next item is matched.
class HookedChild : public Child {
 public:
  using Child::Child;
  // The base update goes first, so this child's trace line stands before anything the hook causes.
  // The check is needed because calling an empty std::function throws.
  void UpdateData(const Entry* const& data) override {
    Child::UpdateData(data);
    if (onUpdate)
      onUpdate();
  }
  std::function<void()> onUpdate;
};

// Items come in key order, so matching walks on from the last entry found;
// an entry removed or replaced meanwhile is matched as the map holds it now,
// in a pass and outside one.
TEST_F(DictionaryTest, AnEntryRemovedOrReplacedByAnEarlierUpdateIsMatchedAsItIsNow) {
  // The third expected line shows which object took item 3: "n3" was made by the factory because
  // the key was free, "r3" is the replacement. A "k3" there would mean that a stale entry had been
  // matched.
  struct Case {
    bool inPass;
    bool putBack;  // a new child under the removed key
    Trace expected;
  };
  const Case cases[] = {
      {true, false, {"k1.Update(10)", "k2.Update(20)", "n3.Update(30)", "k4.Update(40)"}},
      {true, true, {"k1.Update(10)", "k2.Update(20)", "r3.Update(30)", "k4.Update(40)"}},
      {false, false, {"k1.Update(10)", "k2.Update(20)", "n3.Update(30)", "k4.Update(40)"}},
      {false, true, {"k1.Update(10)", "k2.Update(20)", "r3.Update(30)", "k4.Update(40)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.inPass ? "in a pass" : "outside") + (c.putBack ? ", put back" : ""));
    Dict dict(&parent);
    Put(dict, 1);
    auto hooked = std::make_shared<HookedChild>(&trace, "k2");
    dict.Add(2, hooked);
    ChildPtr removed = Put(dict, 3);
    Put(dict, 4);
    ChildPtr replacement;
    // Runs inside the update for item 2, when item 3 has not been matched yet. It captures locals
    // of this iteration by reference, so it must not be called after the iteration ends.
    hooked->onUpdate = [&] {
      dict.Remove(3);
      if (c.putBack) {
        replacement = std::make_shared<Child>(&trace, "r3");
        dict.Add(3, replacement);
      }
    };
    const Entry e1{1, 10}, e2{2, 20}, e3{3, 30}, e4{4, 40};
    trace.clear();
    // Outside a pass UpdateData is called without the surrounding storage steps, and the same
    // trace is expected.
    if (c.inPass)
      UpdatablesStorage::PreProcess();
    dict.UpdateData(Data{&e1, &e2, &e3, &e4}, &KeyOf, Factory());
    EXPECT_EQ(trace, c.expected);
    // The test still holds the removed child, so a zero count proves that item 3 went past it
    // rather than that it was gone.
    EXPECT_EQ(removed->updates, 0);
    EXPECT_EQ(dict.Elements().at(3)->value, 30);
    if (c.putBack) {
      EXPECT_EQ(dict.Elements().at(3), replacement);
    }
    if (c.inPass) {
      UpdatablesStorage::Process();
      UpdatablesStorage::PostProcess();
    }
    // Removal leaves work for the flush, such as disposing k3. It is done while this dictionary
    // still exists, and its trace lines are then dropped.
    Flush();
    trace.clear();
  }
}

// An entry that leaves the map during a pass, with no item for it, is still
// a leftover that the pass resets, although a flush meanwhile disposed of it
// and dropped the map's last hold on it.
TEST_F(DictionaryTest, AnEntryRemovedDuringAPassIsStillResetAsALeftover) {
  Dict dict(&parent);
  Put(dict, 1, true);
  auto hooked = std::make_shared<HookedChild>(&trace, "k2");
  dict.Add(2, hooked);
  // Only a weak pointer is kept, so whether it has expired depends on the holds of the dictionary
  // and the pass, not on the test.
  std::weak_ptr<Child> removed = Put(dict, 3);
  hooked->onUpdate = [&] {
    dict.Remove(3);
    Flush();
  };
  const Entry e2{2, 20};
  // Settles the three adds first, so the flush inside the hook has just the removal of key 3 to
  // deal with.
  Flush();
  trace.clear();
  UpdatablesStorage::PreProcess();
  dict.UpdateData(Data{&e2}, &KeyOf, Factory());
  EXPECT_FALSE(removed.expired());  // the pass still holds it
  UpdatablesStorage::Process();
  UpdatablesStorage::PostProcess();
  // The disposal comes from the flush in the hook, in the middle of the pass. The resets follow in
  // key order, 1 and then 3, though 3 is no longer in the map.
  EXPECT_EQ(trace, (Trace{"k2.Update(20)", "k3.Dispose", "k1.Reset", "k3.Reset"}));
  EXPECT_TRUE(removed.expired());
  EXPECT_EQ(dict.Elements().size(), 2u);
}

// Passes one after another see the entries as they are at each start: the
// same ones, one added, one removed between passes.
TEST_F(DictionaryTest, EachPassStartsFromTheEntriesThenInTheMap) {
  Dict dict(&parent);
  Put(dict, 1, true);
  Put(dict, 2, true);
  const Entry e1{1, 10};
  // Runs one whole pass with an item for key 1 alone, so whatever else is in the map gets reset.
  // The flush comes last, which puts disposals at the end of the returned trace.
  auto pass = [&] {
    trace.clear();
    UpdatablesStorage::PreProcess();
    dict.UpdateData(Data{&e1}, &KeyOf, Factory());
    UpdatablesStorage::Process();
    UpdatablesStorage::PostProcess();
    Flush();
    return trace;
  };
  EXPECT_EQ(pass(), (Trace{"k1.Update(10)", "k2.Reset"}));
  EXPECT_EQ(pass(), (Trace{"k1.Update(10)", "k2.Reset"}));
  Put(dict, 5, true);
  EXPECT_EQ(pass(), (Trace{"k1.Update(10)", "k2.Reset", "k5.Reset"}));
  dict.Remove(2);  // disposed by the flush after it
  // k2 has no reset line because it left before this pass took its entries; only its pending
  // disposal shows.
  EXPECT_EQ(pass(), (Trace{"k1.Update(10)", "k5.Reset", "k2.Dispose"}));
}

// Between passes the dictionary keeps a value no longer than its map does:
// one removed then is gone once the flush has disposed of it.
TEST_F(DictionaryTest, AnEntryRemovedBetweenPassesIsNotKeptAlive) {
  Dict dict(&parent);
  // The pointer from Put dies with this statement, so the dictionary is the holder under test.
  std::weak_ptr<Child> gone = Put(dict, 2);
  const Entry e2{2, 20};
  // A complete pass runs first because a pass holds entries of its own; those holds must have been
  // given up by the time key 2 is removed.
  UpdatablesStorage::PreProcess();
  dict.UpdateData(Data{&e2}, &KeyOf, Factory());
  UpdatablesStorage::Process();
  UpdatablesStorage::PostProcess();
  Flush();
  dict.Remove(2);
  Flush();
  EXPECT_TRUE(gone.expired());
}

// The false in an Entry makes a child refuse it. Child 1 refuses and so stays a leftover, while
// the child made for key 2 refuses and is dropped, so the size stays 1 until the reset removes key
// 1.
TEST_F(DictionaryTest, RejectingEntryIsNotReplacedAndRejectedNewElementIsNotAdded) {
  Dict dict(&parent);
  ChildPtr a = Put(dict, 1);
  const Entry rejectedForA{1, 5, false}, rejectedNew{2, 6, false};
  UpdatablesStorage::PreProcess();
  dict.UpdateData(Data{&rejectedForA, &rejectedNew}, &KeyOf, Factory());
  EXPECT_EQ(dict.Elements().size(), 1u);
  EXPECT_EQ(dict.Elements().at(1), a);  // not replaced
  UpdatablesStorage::Process();
  UpdatablesStorage::PostProcess();
  EXPECT_EQ(trace, (Trace{"k1.Reset"}));
  EXPECT_TRUE(dict.Elements().empty());  // its reset said remove
}

// During a pass ForEach visits just the entries that have taken an item or been created. After
// PreProcess that is none; items 2 and 4 then confirm two keys and leave 1 and 3 as the two
// leftovers, which their resets remove.
TEST_F(DictionaryTest, ForEachSkipsUnconfirmedEntriesDuringAPass) {
  Dict dict(&parent);
  Put(dict, 1);
  Put(dict, 2);
  Put(dict, 3);
  auto keys = [&] {
    std::vector<uint32_t> out;
    dict.ForEach([&](const Dict::KeyValuePair& p) { out.push_back(p.first); });
    return out;
  };
  EXPECT_EQ(keys(), (std::vector<uint32_t>{1, 2, 3}));
  UpdatablesStorage::PreProcess();
  EXPECT_TRUE(keys().empty());
  const Entry e2{2, 1}, e4{4, 1};
  dict.UpdateData(Data{&e2, &e4}, &KeyOf, Factory());
  EXPECT_EQ(keys(), (std::vector<uint32_t>{2, 4}));
  EXPECT_EQ(dict.LeftoverCount(), 2u);
  UpdatablesStorage::Process();
  UpdatablesStorage::PostProcess();
  EXPECT_EQ(keys(), (std::vector<uint32_t>{2, 4}));
}

// Data may come as a map with its own keys, as a vector with a key function, or as bare keys that
// are also the data. The NoCreate forms skip items whose key is not in the map.
TEST_F(DictionaryTest, MapFormsAndUpdatesWithoutCreation) {
  Dict dict(&parent);
  ChildPtr a = Put(dict, 1);
  const Entry e1{1, 11}, e2{2, 22};
  const std::map<uint32_t, const Entry*> data{{1, &e1}, {2, &e2}};
  dict.UpdateDataNoCreate(data);
  EXPECT_EQ(a->value, 11);
  EXPECT_EQ(dict.Elements().size(), 1u);
  // The items come in descending order and the first has no entry, yet key 1 must still be found.
  // This is its second update, after the one from the map form.
  dict.UpdateDataNoCreate(Data{&e2, &e1}, &KeyOf);
  EXPECT_EQ(a->updates, 2);
  dict.UpdateData(data, Factory());
  EXPECT_EQ(dict.Elements().size(), 2u);
  EXPECT_EQ(dict.Elements().at(2)->value, 22);

  UpdatableDictionary<Parent, uint32_t, std::shared_ptr<KeyedChild>> keyed(&parent);
  auto k = std::make_shared<KeyedChild>();
  keyed.Add(7, k);
  // Each number is both key and data: 7 reaches the child, and 8 has no entry and adds none.
  keyed.UpdateDataNoCreate(std::vector<uint32_t>{7, 8});
  EXPECT_EQ(k->lastKey, 7u);
  EXPECT_EQ(keyed.Elements().size(), 1u);
}

// The listeners cover the instant and the deferred removal event, and the flush after Clear gives
// the deferred one its chance to fire before the zero is checked.
TEST_F(DictionaryTest, ClearDoesNothing) {
  Dict dict(&parent);
  Put(dict, 1);
  Flush();
  int events = 0;
  dict.InstantRemoveEvent().AddListener(
      listener, [&](const Dict::KeyValuePair&) { ++events; }, false);
  dict.RemoveEvent().AddListener(
      listener, [&](const Dict::Map&) { ++events; }, false);
  dict.Clear();
  Flush();
  EXPECT_EQ(dict.Elements().size(), 1u);
  EXPECT_EQ(events, 0);
}

// The dictionary is declared over the base type, so an element's abilities show only at run time.
// Entry 1 can't take the item, which logs the first message, and so it is a leftover beside entry
// 2, whose missing reset logs the second. Both messages name the declared type, not the actual
// one.
TEST_F(DictionaryTest, InterfaceErrorsAreLoggedNotThrown) {
  ScopedLogCapture capture("Updatable");
  UpdatableDictionary<Parent, uint32_t, std::shared_ptr<UpdatableObject>> dict(&parent);
  dict.Add(1, std::make_shared<ResetOnly>());
  dict.Add(2, std::make_shared<Plain>());
  const Entry e1{1, 1};
  UpdatablesStorage::PreProcess();
  dict.UpdateDataNoCreate(Data{&e1}, &KeyOf);
  UpdatablesStorage::Process();
  UpdatablesStorage::PostProcess();
  std::vector<std::string> messages;
  for (const auto& e : capture.Events())
    messages.push_back(e.Msg());
  EXPECT_EQ(
      messages,
      (std::vector<std::string>{
          "Not found update interface for 'Entry' in container object of type 'UpdatableObject'.",
          "Not found resettable interface for 'UpdatableObject'.",
      }));
  EXPECT_EQ(dict.Elements().size(), 2u);  // the reset-only entry was reset and kept
}

// The factory returns the base type, so each result has to be cast to the element type. Item 1
// gives a Child and is added; item 2 gives a Plain, which fails the cast and ends the call with
// key 1 already in the map.
TEST_F(DictionaryTest, FactoryResultOfAnotherTypeIsAnInvalidCast) {
  Dict dict(&parent);
  const Entry e1{1, 1}, e2{2, 2};
  auto factory = [&](const Entry* e) -> std::shared_ptr<UpdatableObject> {
    if (e->id == 2)
      return std::make_shared<Plain>();
    return std::make_shared<Child>();
  };
  EXPECT_THROW(dict.UpdateData(Data{&e1, &e2}, &KeyOf, factory), InvalidCastException);
  EXPECT_EQ(dict.Elements().size(), 1u);  // the item before it stays
  auto nullFactory = [](const Entry*) -> std::shared_ptr<UpdatableObject> { return nullptr; };
  dict.UpdateData(Data{&e2}, &KeyOf, nullFactory);  // null passes and is dropped
  EXPECT_EQ(dict.Elements().size(), 1u);
}

// PreProcess files the dictionary under its owner, which lets the owner's Dispose reach it. The
// element is disposed at once here, with no flush, and finishing the pass afterwards must cope
// with the withdrawn dictionary.
TEST_F(DictionaryTest, DisposedOwnerDisposesItsCollectionsAndTheirElements) {
  auto owner = std::make_unique<Parent>();
  Dict dict(owner.get());
  ChildPtr a = Put(dict, 1);
  UpdatablesStorage::PreProcess();
  owner->Dispose();
  EXPECT_EQ(a->disposals, 1);
  EXPECT_TRUE(dict.Elements().empty());
  UpdatablesStorage::Process();
  UpdatablesStorage::PostProcess();
  EXPECT_FALSE(UpdatablesStorage::IsFiled(dict));
}

// ---------------- list ----------------

class ListTest : public UpdatableCollectionsTest {
 protected:
  using List = UpdatableList<Parent, ChildPtr>;
  // Names follow the position, so "e1" is the second element. The returned pointers keep elements
  // alive after the list has dropped them.
  std::vector<ChildPtr> Fill(List& list, int count) {
    std::vector<ChildPtr> out;
    for (int i = 0; i < count; ++i) {
      out.push_back(std::make_shared<Child>(&trace, "e" + std::to_string(i)));
      list.Add(out.back());
    }
    return out;
  }
  void Pass(List& list, const Data& data) {
    UpdatablesStorage::PreProcess();
    list.UpdateData(data, Factory());
    UpdatablesStorage::Process();
    UpdatablesStorage::PostProcess();
  }
};

// Position decides the match, not the entry's id. Two items for three elements leave e2 over; four
// items for three elements make one new child from the last item, "n3".
TEST_F(ListTest, MatchesByPositionAndCreatesForTheSurplus) {
  List list(&parent);
  auto elements = Fill(list, 3);
  const Entry i0{0, 10}, i1{1, 11}, i2{2, 12}, i3{3, 13};
  Pass(list, Data{&i0, &i1});
  EXPECT_EQ(trace, (Trace{"e0.Update(10)", "e1.Update(11)", "e2.Reset"}));
  EXPECT_EQ(list.Count(), 2u);  // e2's reset said remove

  trace.clear();
  // The old e2 was reset and removed by the first pass, so a fresh one brings the list back to
  // three elements.
  elements[2] = std::make_shared<Child>(&trace, "e2");
  list.Add(elements[2]);
  Pass(list, Data{&i0, &i1, &i2, &i3});
  EXPECT_EQ(trace, (Trace{"e0.Update(10)", "e1.Update(11)", "e2.Update(12)", "n3.Update(13)"}));
  ASSERT_EQ(list.Count(), 4u);
  EXPECT_EQ(list.Elements()[3]->name, "n3");
}

// A refused item is used up: item 0 is not offered to e1, which takes item 1 by its own position.
// e0 stays in the list because its reset is told to keep it.
TEST_F(ListTest, RejectingElementStaysLeftoverAndItsItemMakesNothing) {
  List list(&parent);
  auto elements = Fill(list, 2);
  elements[0]->keepOnReset = true;
  const Entry rejected{0, 10, false}, i1{1, 11};
  Pass(list, Data{&rejected, &i1});
  EXPECT_EQ(trace, (Trace{"e1.Update(11)", "e0.Reset"}));
  EXPECT_EQ(list.Count(), 2u);

  const Entry newRejected{2, 12, false};
  trace.clear();
  // The same entry may serve two positions. The third item lies past the two elements, so the
  // factory makes a child for it, which refuses the data.
  Pass(list, Data{&i1, &i1, &newRejected});  // the factory-made element rejects: not added
  EXPECT_EQ(list.Count(), 2u);
}

TEST_F(ListTest, NoCreateIgnoresSurplusItemsAndClearDoesNothing) {
  List list(&parent);
  Fill(list, 2);
  const Entry i0{0, 1}, i1{1, 2}, i2{2, 3};
  list.UpdateDataNoCreate(Data{&i0, &i1, &i2});
  EXPECT_EQ(trace, (Trace{"e0.Update(1)", "e1.Update(2)"}));
  list.Clear();
  EXPECT_EQ(list.Count(), 2u);
}

// Position 0 is occupied, so the factory is not asked for a replacement even though the element
// there can't take the item. Having neither interface, the element logs once for the update and
// once for the reset, and stays.
TEST_F(ListTest, ElementsWithoutInterfacesAreLogged) {
  ScopedLogCapture capture("Updatable");
  UpdatableList<Parent, std::shared_ptr<UpdatableObject>> list(&parent);
  list.Add(std::make_shared<Plain>());
  const Entry i0{0, 1};
  UpdatablesStorage::PreProcess();
  list.UpdateData(Data{&i0}, [](const Entry*) { return std::make_shared<Child>(); });
  UpdatablesStorage::Process();
  UpdatablesStorage::PostProcess();
  std::vector<std::string> messages;
  for (const auto& e : capture.Events())
    messages.push_back(e.Msg());
  EXPECT_EQ(
      messages,
      (std::vector<std::string>{
          "Not found update interface for 'Entry' in container object of type 'UpdatableObject'.",
          "Not found resettable interface for 'UpdatableObject'.",
      }));
  EXPECT_EQ(list.Count(), 1u);
}

}  // namespace
}  // namespace CoreGame
