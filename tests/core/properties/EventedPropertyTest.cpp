/*
 * Checks when an evented property reports a change and what its listeners see at that moment.
 * SetValue fires the instant event at once and queues the property; Flush then runs the owner's
 * event, followed by one deferred event for each queued property. The recorder writes value,
 * previous value and changed state into the trace that the owners also write to, so the expected
 * vectors fix both content and order. Further tests cover owners that are gone, plain or
 * unregistered, value equality, disposal, allocation, and changes made after the game cycle is
 * destroyed.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/properties/EventedDictionary.h"
#include "core/properties/EventedList.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/SceneObject.h"
#include "tests/core/properties/EventedTestSupport.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/support/CountingAllocator.h"

namespace CoreGame {
namespace {

using CoreGameTest::DisposablePtr;
using CoreGameTest::Flush;
using CoreGameTest::PlainOwner;
using CoreGameTest::TestOwner;
using CoreGameTest::Trace;

using IntProp = EventedProperty<TestOwner, int>;
using IIntProp = IEventedProperty<TestOwner, int>;

// Records what each event delivered: "<tag>:<value>/<prev>/<changed>".
struct Recorder {
  // Owns the registrations, so listeners stay attached while the recorder lives, unless the
  // property itself drops them.
  WeakCallbacksStorage storage;
  Trace& trace;

  explicit Recorder(Trace& t) : trace(t) {}

  // A template, since properties with different owner types have different EventArg types. Here
  // isWhen defaults to true, so tests that want no call on attaching must pass false.
  template <typename Prop>
  void Listen(Prop& prop, const std::string& tag, bool deferred, bool isWhen = true) {
    // The tag is copied because the callback outlives this call. The property is read when the
    // event arrives, so "c" or "s" shows whether it was still changed at that moment.
    auto callback = [this, tag](typename Prop::EventArg p) {
      trace.push_back(tag + ":" + std::to_string(p->Value()) + "/" +
                      std::to_string(p->PrevValue()) + "/" + (p->IsChanged() ? "c" : "s"));
    };
    if (deferred) {
      prop.ChangeEvent().AddListener(storage, callback, isWhen);
    } else {
      prop.InstantChangeEvent().AddListener(storage, callback, isWhen);
    }
  }
};

class EventedPropertyTest : public ::testing::Test {
 protected:
  CoreGameTest::CoreTestRuntime rt;  // a fresh game cycle per test
  // Declared before owner and recorder, which keep writing to it through references.
  Trace trace;
  TestOwner owner{trace, "owner"};
  Recorder recorder{trace};
};

TEST_F(EventedPropertyTest, ConstructionIsSettledAndSilent) {
  IntProp prop(5, &owner);
  // Passing false matters: a settled property would otherwise call a new deferred listener at once
  // and the trace would not be empty.
  recorder.Listen(prop, "deferred", true, false);
  EXPECT_EQ(prop.Value(), 5);
  // The constructor fills the current value alone; the previous one starts as the type's default,
  // 0 for int.
  EXPECT_EQ(prop.PrevValue(), 0);
  EXPECT_FALSE(prop.IsChanged());
  EXPECT_EQ(prop.ParentObj(), &owner);
  EXPECT_EQ(prop.GameCicleParent(), &owner);
  Flush();
  EXPECT_TRUE(trace.empty());
}

TEST_F(EventedPropertyTest, SettingTheHeldValueDoesNothing) {
  IntProp prop(5, &owner);
  recorder.Listen(prop, "instant", false, false);
  recorder.Listen(prop, "deferred", true, false);
  prop.SetValue(5);
  EXPECT_FALSE(prop.IsChanged());
  // A set that went through would have moved 5 into PrevValue, so 0 shows the call was ignored
  // completely.
  EXPECT_EQ(prop.PrevValue(), 0);
  Flush();
  EXPECT_TRUE(trace.empty());  // not even the owner's event: nothing was queued
}

TEST_F(EventedPropertyTest, ChangesCollapseIntoOneDeferredEventAfterTheOwners) {
  struct Case {
    std::vector<int> sets;
    Trace expected;
  };
  const Case cases[] = {
      // A to B to C: the deferred event sees the value the latest change replaced.
      {{2, 3}, {"instant:2/1/c", "instant:3/2/c", "owner", "deferred:3/2/c"}},
      // A to B to A: still one deferred event.
      {{2, 1}, {"instant:2/1/c", "instant:1/2/c", "owner", "deferred:1/2/c"}},
  };
  for (const Case& c : cases) {
    trace.clear();
    // A new property for each case, so it starts at 1 with no earlier change behind it.
    IntProp prop(1, &owner);
    recorder.Listen(prop, "instant", false, false);
    recorder.Listen(prop, "deferred", true, false);
    for (int v : c.sets)
      prop.SetValue(v);
    Flush();
    EXPECT_EQ(trace, c.expected);
    // The deferred entries above end in "c" and this is false afterwards, so the flag is cleared
    // by the delivery, not before it.
    EXPECT_FALSE(prop.IsChanged());
    Flush();
    EXPECT_EQ(trace, c.expected);  // delivered once
  }
}

TEST_F(EventedPropertyTest, LateListenersAreBroughtUpToDate) {
  IntProp prop(1, &owner);
  recorder.Listen(prop, "instant", false);  // called at once, though never changed
  recorder.Listen(prop, "deferred", true);  // settled: called at once
  recorder.Listen(prop, "quiet", true, false);
  EXPECT_EQ(trace, (Trace{"instant:1/0/s", "deferred:1/0/s"}));

  trace.clear();
  prop.SetValue(2);
  // The replay would show a change not yet announced, so the listener is held back and then served
  // with the others, in order of registration.
  recorder.Listen(prop, "late", true);  // a change is pending: waits for the flush
  EXPECT_EQ(trace, (Trace{"instant:2/1/c"}));
  Flush();
  EXPECT_EQ(trace,
            (Trace{"instant:2/1/c", "owner", "deferred:2/1/c", "quiet:2/1/c", "late:2/1/c"}));
}

TEST_F(EventedPropertyTest, EmitChangeEventNow) {
  IntProp prop(1, &owner);
  recorder.Listen(prop, "deferred", true, false);
  // Nothing is pending, so without the force argument no event goes out.
  prop.EmitChangeEventNow();
  EXPECT_TRUE(trace.empty());

  prop.SetValue(2);
  // Delivers the deferred event without the owner's and settles the property, but does not take it
  // out of the queue.
  prop.EmitChangeEventNow();
  EXPECT_EQ(trace, (Trace{"deferred:2/1/c"}));
  Flush();  // still queued: delivered again, settled by now
  EXPECT_EQ(trace, (Trace{"deferred:2/1/c", "owner", "deferred:2/1/s"}));

  trace.clear();
  // True forces the event although the property is settled, as the "s" shows.
  prop.EmitChangeEventNow(true);
  EXPECT_EQ(trace, (Trace{"deferred:2/1/s"}));
}

TEST_F(EventedPropertyTest, PropertiesOfOneOwnerFollowTheOwnerInOrderOfFirstChange) {
  Trace other;
  TestOwner second(trace, "second");
  IntProp a(0, &owner), b(0, &owner), c(0, &second);
  recorder.Listen(a, "a", true, false);
  recorder.Listen(b, "b", true, false);
  recorder.Listen(c, "c", true, false);
  b.SetValue(1);
  c.SetValue(1);
  a.SetValue(1);
  // b is already queued, so this updates its value but keeps its place ahead of a. The owner's
  // group is delivered whole, so a comes before c even though c changed earlier.
  b.SetValue(2);
  Flush();
  EXPECT_EQ(trace, (Trace{"owner", "b:2/1/c", "a:1/0/c", "second", "c:1/0/c"}));
}

TEST_F(EventedPropertyTest, OwnerlessAndGoneOwnersAreFlushedWithoutOwnerEvent) {
  // Held by pointer so the owner can be destroyed while its property lives on.
  auto gone = std::make_unique<TestOwner>(trace, "gone");
  IntProp orphan(0, gone.get());
  PlainOwner plain;
  EventedProperty<PlainOwner, int> plainOwned(0, &plain);
  recorder.Listen(orphan, "orphan", true, false);
  recorder.Listen(plainOwned, "plain", true, false);
  EXPECT_EQ(plainOwned.ParentObj(), &plain);
  // A plain owner is still the parent, but it is not a changed object, so there is no game cycle
  // parent.
  EXPECT_EQ(plainOwned.GameCicleParent(), nullptr);

  orphan.SetValue(1);
  plainOwned.SetValue(1);
  // The owner goes away with a change already queued. The property still delivers it; just the
  // owner's "gone" entry is missing.
  gone.reset();
  EXPECT_EQ(orphan.ParentObj(), nullptr);
  EXPECT_EQ(orphan.GameCicleParent(), nullptr);
  Flush();
  EXPECT_EQ(trace, (Trace{"orphan:1/0/c", "plain:1/0/c"}));
}

// An owner declared by a base that does not say whether it is a changed
// object: its own event still comes first, whoever made the property.
class BaseDeclaredOwner : public TestOwner {
 public:
  using Prop = EventedProperty<Engine::WeakReferenceable, int>;
  BaseDeclaredOwner(Trace& trace, std::string name) : TestOwner(trace, std::move(name)) {}
  // The template names just the base type, so nothing in the property's own type says that this
  // owner is a changed object.
  Prop member{0, this};
};
// A plain base makes the property; the class built on it is the changed object.
class PlainBaseOfOwner : public Engine::WeakReferenceable {
 public:
  // Built while the class on top does not exist yet, so during this constructor the object cannot
  // be recognised as a changed object. That has to be found out later.
  EventedProperty<Engine::WeakReferenceable, int> member{0, this};
};
using OwnerOverPlainBase = CoreGameTest::ChangedOwnerOver<PlainBaseOfOwner>;

TEST_F(EventedPropertyTest, AnOwnerDeclaredByItsBaseIsFlushedAsWhatItIs) {
  BaseDeclaredOwner member(trace, "member-owner");
  // Same owner as the member property, but created from outside the class; both must end up in one
  // group.
  BaseDeclaredOwner::Prop later(0, &member);
  OwnerOverPlainBase derived(trace, "derived-owner");
  PlainOwner plain;
  BaseDeclaredOwner::Prop plainOwned(0, &plain);
  recorder.Listen(member.member, "member", true, false);
  recorder.Listen(later, "later", true, false);
  recorder.Listen(derived.member, "derived", true, false);
  recorder.Listen(plainOwned, "plain", true, false);

  // Changed first but delivered last: properties without a changed owner follow the owners'
  // groups.
  plainOwned.SetValue(1);
  member.member.SetValue(1);
  derived.member.SetValue(1);
  later.SetValue(1);
  Flush();
  EXPECT_EQ(trace, (Trace{"member-owner", "member:1/0/c", "later:1/0/c", "derived-owner",
                          "derived:1/0/c", "plain:1/0/c"}));
  // The cast converts to the interface pointer that GameCicleParent returns, so both sides have
  // the same type.
  EXPECT_EQ(later.GameCicleParent(), static_cast<CoreGame::IGameCycleChangedObject*>(&member));
  EXPECT_EQ(plainOwned.GameCicleParent(), nullptr);
}

TEST_F(EventedPropertyTest, UnregisteredOwnerDropsThePendingChange) {
  IntProp prop(0, &owner);
  recorder.Listen(prop, "deferred", true, false);
  prop.SetValue(1);
  // Removes the owner with its queued property, so the flush finds nothing to deliver.
  GameCycleManager::Instance().UnregisterObject(owner);
  Flush();
  EXPECT_TRUE(trace.empty());
  // No delivery took place to clear the flag, so the property still counts as changed.
  EXPECT_TRUE(prop.IsChanged());
}

TEST_F(EventedPropertyTest, DeferredListenerSettingThePropertyIsDeliveredInTheNextPass) {
  IntProp prop(0, &owner);
  WeakCallbacksStorage storage;
  prop.ChangeEvent().AddListener(
      storage,
      [&](IIntProp::EventArg p) {
        trace.push_back("deferred:" + std::to_string(p->Value()));
        // Without this check the listener would set the value again on the second delivery instead
        // of coming to rest at 2.
        if (p->Value() == 1)
          prop.SetValue(2);
      },
      false);
  prop.SetValue(1);
  // One Flush covers both passes: the set made by the listener queues the owner again, which gives
  // the second "owner" entry.
  Flush();
  EXPECT_EQ(trace, (Trace{"owner", "deferred:1", "owner", "deferred:2"}));
}

TEST_F(EventedPropertyTest, DisposeDropsListenersButKeepsWorking) {
  IntProp prop(0, &owner);
  recorder.Listen(prop, "instant", false, false);
  recorder.Listen(prop, "deferred", true, false);
  prop.Dispose();
  prop.SetValue(1);
  EXPECT_TRUE(prop.IsChanged());
  Flush();
  EXPECT_EQ(trace, (Trace{"owner"}));  // still queued and emitted, nobody called
  EXPECT_FALSE(prop.IsChanged());
  // New listeners can join after Dispose. The instant event calls this one on attaching, with the
  // settled values 1 and 0.
  recorder.Listen(prop, "again", false);
  EXPECT_EQ(trace, (Trace{"owner", "again:1/0/s"}));
}

// Exposes the protected disposal operations, as derived properties use them.
template <typename TValue>
struct OwningProperty : EventedProperty<TestOwner, TValue> {
  using EventedProperty<TestOwner, TValue>::EventedProperty;
  using EventedProperty<TestOwner, TValue>::DisposeValue;
  using EventedProperty<TestOwner, TValue>::DisposePrevValue;
};

TEST_F(EventedPropertyTest, DisposeValueDisposesWithoutEvents) {
  auto first = CoreGameTest::MakeDisposable(1);
  auto second = CoreGameTest::MakeDisposable(2);
  OwningProperty<DisposablePtr> prop(first, &owner);
  prop.SetValue(second);
  EXPECT_EQ(first->disposed, 0);  // a replaced value is never disposed by the set
  // Settles the replacement so that IsChanged() below reflects the disposal calls alone.
  Flush();

  WeakCallbacksStorage storage;
  int calls = 0;
  prop.InstantChangeEvent().AddListener(
      storage, [&](auto) { ++calls; }, false);
  // The previous value is `first` and the current one `second`, so these two calls dispose one
  // object each and leave both slots null.
  prop.DisposePrevValue();
  prop.DisposeValue();
  EXPECT_EQ(first->disposed, 1);
  EXPECT_EQ(second->disposed, 1);
  EXPECT_EQ(prop.Value(), nullptr);
  EXPECT_EQ(prop.PrevValue(), nullptr);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(prop.IsChanged());

  OwningProperty<int> numbers(7, &owner);
  // An int has nothing to dispose, so the value is simply reset from 7 to 0.
  numbers.DisposeValue();
  EXPECT_EQ(numbers.Value(), 0);
}

TEST_F(EventedPropertyTest, TextForm) {
  // Both slots hold null pointers, which print as empty text.
  EventedProperty<TestOwner, std::shared_ptr<std::string>> empty(&owner);
  EXPECT_EQ(empty.ToString(), "{ Value: '',  PrevValue: '',  isChanged: 'False' }");

  EventedProperty<TestOwner, bool> flag(false, &owner);
  flag.SetValue(true);
  EXPECT_EQ(flag.ToString(), "{ Value: 'True',  PrevValue: 'False',  isChanged: 'True' }");

  EventedProperty<TestOwner, std::string> text("a", &owner);
  text.SetValue("b");
  EXPECT_EQ(text.ToString(), "{ Value: 'b',  PrevValue: 'a',  isChanged: 'True' }");

  EventedProperty<TestOwner, float> number(1.5f, &owner);
  EXPECT_EQ(number.ToString(), "{ Value: '1.5',  PrevValue: '0',  isChanged: 'False' }");
}

TEST_F(EventedPropertyTest, EqualityOfValueKinds) {
  EventedProperty<TestOwner, float> number(std::numeric_limits<float>::quiet_NaN(), &owner);
  // NaN never compares equal to itself, so a plain == would report a change here; the property
  // treats the two as the same value.
  number.SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(number.IsChanged());
  number.SetValue(-0.0f);
  number.SetValue(0.0f);  // equal to -0: no second change
  // The sign bit tells the zeros apart, which == cannot. It is still set, so the second set was
  // ignored and -0 was kept.
  EXPECT_TRUE(std::signbit(number.Value()));

  EventedProperty<TestOwner, std::string> text("abc", &owner);
  text.SetValue(std::string("ab") + "c");  // by content
  EXPECT_FALSE(text.IsChanged());

  auto a = std::make_shared<int>(1);
  EventedProperty<TestOwner, std::shared_ptr<int>> object(a, &owner);
  // Same number in a different object, which counts as a change because pointers are compared, not
  // what they point to.
  object.SetValue(std::make_shared<int>(1));  // by identity
  EXPECT_TRUE(object.IsChanged());
  Flush();
}

TEST_F(EventedPropertyTest, SteadyStateSetAndFlushDoNotAllocate) {
  IntProp prop(0, &owner);
  // The recorder builds text inside the measured part. Its longest entry, "instant:11/10/c", has
  // 15 characters; a longer tag could exceed a string's inline buffer and make the recorder itself
  // allocate.
  recorder.Listen(prop, "instant", false, false);
  WeakCallbacksStorage storage;
  int deferred = 0;
  prop.ChangeEvent().AddListener(
      storage, [&](auto) { ++deferred; }, false);
  // Starts at 1 because setting the held 0 would do nothing and warm up nothing.
  for (int warmUp = 1; warmUp <= 3; ++warmUp) {
    prop.SetValue(warmUp);
    Flush();
  }
  trace.clear();
  trace.reserve(16);

  CoreGameTest::ScopedAllocationCounter allocations;
  prop.SetValue(10);
  prop.SetValue(11);  // already queued
  Flush();
  EXPECT_EQ(allocations.Count(), 0u);
  // Three warm-up flushes plus one for the measured pair, since 10 and 11 collapse into a single
  // deferred event.
  EXPECT_EQ(deferred, 4);
}

TEST_F(EventedPropertyTest, AfterTheGameCycleIsDestroyedChangesStayInstant) {
  IntProp prop(0, &owner);
  EventedList<TestOwner, int> list(&owner);
  EventedDictionary<TestOwner, int, DisposablePtr> dict(&owner);
  recorder.Listen(prop, "instant", false, false);
  Engine::Destroy(&GameCycleManager::Instance().GetSceneObject());
  // An assertion that stops the test, since the expectations below hold just when the game cycle
  // is really gone.
  ASSERT_TRUE(GameCycleManager::WasDestroyed());

  // The instant event does not depend on the game cycle. The deferred one does, so the property
  // remains changed.
  prop.SetValue(1);
  EXPECT_EQ(trace, (Trace{"instant:1/0/c"}));
  EXPECT_TRUE(prop.IsChanged());
  recorder.Listen(prop, "late", true);  // a change stays pending for good
  EXPECT_EQ(trace, (Trace{"instant:1/0/c"}));

  WeakCallbacksStorage storage;
  int instant = 0;
  list.InstantAddedEvent().AddListener(
      storage, [&](int) { ++instant; }, false);
  dict.InstantAddedEvent().AddListener(
      storage, [&](const auto&) { ++instant; }, false);
  list.Add(1);
  dict.Add(1, CoreGameTest::MakeDisposable(1));
  // One instant call from the list and one from the dictionary.
  EXPECT_EQ(instant, 2);
  EXPECT_TRUE(list.IsChanged());
  EXPECT_TRUE(dict.IsChanged());
  // Runs a frame with three changes still pending and no game cycle left to deliver them.
  rt.Frame();
}

}  // namespace
}  // namespace CoreGame
