/*
 * Tests GameCycle in its two jobs: ticking registered updatables and delivering queued item
 * changes. Additions to and removals from the update table are queued and applied at the next
 * tick; changes are delivered in passes, where an owner's event comes before its items, ownerless
 * items follow, and the disposing steps close the pass. The fakes write their events to one shared
 * trace, so most flush tests compare a single list in which "~" marks a disposing step. Failures
 * are caught by the cycle and read back from the captured log.
 */
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/cycle/GameCycle.h"
#include "core/logging/CapturingAppender.h"
#include "tests/core/cycle/GameCycleTestDoubles.h"
#include "tests/support/CountingAllocator.h"

namespace CoreGameTest {
namespace {

using CoreGame::GameCycle;

// A cycle of its own per test: the tables are instance state, so a plain
// GameCycle behaves exactly as the GameCycleManager component does.
class GameCycleTest : public ::testing::Test {
 protected:
  std::unique_ptr<GameCycle> cycle = std::make_unique<GameCycle>();
  // The cycle catches what its callbacks throw, so the log is where a test can see a failure.
  CoreGame::ScopedLogCapture log{"GameCycle"};
  Trace trace;

  // Registration gives the object its id and no more; the test still has to add it to an update
  // table to have it ticked.
  std::unique_ptr<FakeUpdatable> Registered() {
    auto u = std::make_unique<FakeUpdatable>();
    cycle->RegisterObject(*u);
    return u;
  }
  // The owner must be registered to be known by an id of its own; its events go to the fixture's
  // trace under `name`.
  std::unique_ptr<FakeOwner> Owner(const std::string& name) {
    auto o = std::make_unique<FakeOwner>(name, trace);
    cycle->RegisterObject(*o);
    return o;
  }
  // Holds the message texts alone, in the order logged; the exception text is a separate field of
  // the event.
  std::vector<std::string> ErrorTexts() const {
    std::vector<std::string> out;
    for (const auto& e : log.EventsOf("GameCycle"))
      out.push_back(e.Msg());
    return out;
  }
};

TEST_F(GameCycleTest, IdsCountUpFromOneSharedWithGeneratedUidsAndAreNeverReused) {
  FakeUpdatable a, b;
  cycle->RegisterObject(a);
  cycle->RegisterObject(b);
  EXPECT_EQ(a.id, 1u);
  EXPECT_EQ(b.id, 2u);
  EXPECT_EQ(cycle->GenerateGameCycleUid(), 3u);
  cycle->UnregisterObject(a);
  cycle->RegisterObject(a);
  // The counter has given out 1 and 2 to the objects and 3 as a plain uid, so the second
  // registration of `a` gets 4 and not its old 1.
  EXPECT_EQ(a.id, 4u);
}

TEST_F(GameCycleTest, QueuedAdditionsAndRemovalsTakeEffectAtTheNextTick) {
  struct Case {
    const char* name;
    bool registeredBefore;     // in the table before the frame
    std::vector<char> ops;     // 'a' add, 'r' remove, 'f' a frame, then two frames
    int expectedTicks;         // over all the frames
    size_t expectedTableSize;  // after them
  };
  // The last case traced: two removals queue as one, the addition cancels it, the frame ticks
  // once, and the final removal applies before the two closing frames. That gives 1 tick and an
  // empty table.
  const Case cases[] = {
      {"add", false, {'a'}, 2, 1},
      {"add then remove cancels the addition", false, {'a', 'r'}, 0, 0},
      {"remove then add cancels the removal", true, {'r', 'a'}, 2, 1},
      {"remove", true, {'r'}, 0, 0},
      {"remove of an id never added", false, {'r'}, 0, 0},
      {"add twice is one entry", false, {'a', 'a'}, 2, 1},
      {"remove twice is one removal", true, {'r', 'r'}, 0, 0},
      {"a removal after a twice-queued removal was cancelled still applies",
       true,
       {'r', 'r', 'a', 'f', 'r'},
       1,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A cycle for each case, so no queue or table entry carries over to the next one.
    GameCycle local;
    FakeUpdatable u;
    local.RegisterObject(u);
    // One frame moves the addition from the queue into the table; the tick it causes is then taken
    // off the count.
    if (c.registeredBefore) {
      local.AddObjectToUpdate(u);
      local.FrameUpdate();
      u.ticks = 0;
    }
    for (char op : c.ops) {
      if (op == 'a')
        local.AddObjectToUpdate(u);
      else if (op == 'r')
        local.RemoveObjectToUpdate(u);
      else
        local.FrameUpdate();
    }
    // Two frames, so an entry that stays gives 2 ticks and one ticked once by mistake would show
    // as 1.
    local.FrameUpdate();
    local.FrameUpdate();
    EXPECT_EQ(u.ticks, c.expectedTicks);
    EXPECT_EQ(local.UpdatablesCount(), c.expectedTableSize);
  }
}

TEST_F(GameCycleTest, UpdatableAddedDuringATickIsFirstTickedNextFrame) {
  auto first = Registered();
  auto late = Registered();
  // Adds `late` in the middle of the walk. The queue is applied before a walk, so `late` has 0
  // ticks after the first frame and 1 after the second.
  first->onTick = [&] {
    if (first->ticks == 1)
      cycle->AddObjectToUpdate(*late);
  };
  cycle->AddObjectToUpdate(*first);
  cycle->FrameUpdate();
  EXPECT_EQ(late->ticks, 0);
  cycle->FrameUpdate();
  EXPECT_EQ(late->ticks, 1);
}

TEST_F(GameCycleTest, FailingTickIsLoggedEveryFrameAndTheOthersStillTick) {
  auto bad = Registered();
  auto good = Registered();
  // A failing updatable stays in the table, so two frames give two ticks and two log entries.
  bad->throws = true;
  cycle->AddObjectToUpdate(*bad);
  cycle->AddObjectToUpdate(*good);
  cycle->FrameUpdate();
  cycle->FrameUpdate();
  EXPECT_EQ(good->ticks, 2);
  EXPECT_EQ(bad->ticks, 2);
  EXPECT_EQ(ErrorTexts(),
            (std::vector<std::string>{"Error in update cycle.", "Error in update cycle."}));
  auto events = log.EventsOf("GameCycle");
  ASSERT_FALSE(events.empty());
  EXPECT_TRUE(events[0].hasException);
  EXPECT_NE(events[0].exceptionText.find("tick failed"), std::string::npos);
}

TEST_F(GameCycleTest, AThrownValueThatIsNoExceptionIsLoggedAsTheUnknownException) {
  auto bad = Registered();
  // An int does not derive from std::exception, so a handler for that type alone would let it
  // leave FrameUpdate.
  bad->onTick = [] { throw 42; };
  cycle->AddObjectToUpdate(*bad);
  cycle->FrameUpdate();
  auto events = log.EventsOf("GameCycle");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Msg(), "Error in update cycle.");
  EXPECT_EQ(events[0].exceptionText, "CoreGame::UnknownException: Unknown exception.");
}

TEST_F(GameCycleTest, DesyncStopsWeakTicksButNotStrongOnes) {
  auto component = Registered();
  auto countdown = Registered();
  cycle->AddObjectToUpdate(*component);
  cycle->AddObjectToUpdateWeak(*countdown);
  cycle->FrameUpdate();
  // Three frames give the strong entry 3 ticks and the weak one just the first. The weak entry is
  // kept meanwhile, so it goes on from 1 to 2 once the state is switched off.
  cycle->EnableDesyncState(true);
  cycle->FrameUpdate();
  cycle->FrameUpdate();
  EXPECT_EQ(component->ticks, 3);
  EXPECT_EQ(countdown->ticks, 1);
  cycle->EnableDesyncState(false);
  cycle->FrameUpdate();
  EXPECT_EQ(countdown->ticks, 2);
}

TEST_F(GameCycleTest, ReleasedWeakUpdatableIsNeverTickedAgainWithoutARemoval) {
  auto countdown = Registered();
  auto other = Registered();
  cycle->AddObjectToUpdateWeak(*countdown);
  cycle->AddObjectToUpdateWeak(*other);
  cycle->FrameUpdate();
  // No removal is queued: the cycle has to notice by the life token that the object is gone, and
  // it drops the entry from the weak table.
  countdown.reset();  // an address the cycle must not touch from now on
  cycle->FrameUpdate();
  EXPECT_EQ(other->ticks, 2);
  EXPECT_EQ(cycle->WeakUpdatablesCount(), 1u);
}

TEST_F(GameCycleTest, UpdatableDestroyedByAnEarlierTickInTheSameWalkIsSkipped) {
  auto killer = Registered();
  auto victim = Registered();
  auto survivor = Registered();
  cycle->AddObjectToUpdate(*killer);
  cycle->AddObjectToUpdate(*victim);
  cycle->AddObjectToUpdate(*survivor);
  // Brings the three into the table before the killer is armed, so the destruction falls inside a
  // walk over them.
  cycle->FrameUpdate();
  // Whichever order the table walks in, the victim dies at the killer's turn.
  killer->onTick = [&] {
    // The killer ticks again in the second frame, when the victim is already gone.
    if (victim) {
      // The removal comes first because it needs the live object; after the reset there is nothing
      // left to pass. It is queued during the walk, so the walk itself must skip the dead entry.
      cycle->RemoveObjectToUpdate(*victim);
      victim.reset();
    }
  };
  const int before = survivor->ticks;
  cycle->FrameUpdate();
  cycle->FrameUpdate();
  // The survivor gets a tick in both frames whatever its place in the table, and two entries
  // remain.
  EXPECT_EQ(survivor->ticks, before + 2);
  EXPECT_EQ(cycle->UpdatablesCount(), 2u);
}

TEST_F(GameCycleTest, UpdatableMustBeRegisteredAndWeakOnesNeedALifeToken) {
  FakeUpdatable unregistered;
  EXPECT_THROW(cycle->AddObjectToUpdate(unregistered), CoreGame::ArgumentException);

  // Implements the interface without a life token. A weak entry may die without a removal, which
  // the cycle could not notice here; a strong one relies on an explicit removal and is accepted.
  struct NoToken : CoreGame::IGameCycleUpdatable {
    uint32_t id = 0;
    uint32_t GetGameCycleUniqueId() const override { return id; }
    void SetGameCycleUniqueId(uint32_t v) override { id = v; }
    void ExternalUpdate() override {}
  } plain;
  cycle->RegisterObject(plain);
  EXPECT_THROW(cycle->AddObjectToUpdateWeak(plain), CoreGame::ArgumentException);
  EXPECT_NO_THROW(cycle->AddObjectToUpdate(plain));
}

// --- flush ----------------------------------------------------------------

TEST_F(GameCycleTest, PassFiresOwnerOnceThenItsItemsInFirstChangeOrderThenOwnerlessThenDisposing) {
  auto owner = Owner("owner");
  FakeItem a("a", trace, owner.get()), b("b", trace, owner.get()), c("c", trace, owner.get());
  FakeItem loose("loose", trace);
  cycle->AddChangedItem(loose);
  cycle->AddChangedItem(b);
  cycle->AddChangedItem(a);
  cycle->AddChangedItem(b);  // queued once, keeps its first place
  cycle->AddChangedItem(c);
  cycle->UpdateChanges();
  // `loose` was queued first but waits for the owned items. The disposing steps repeat the
  // delivery order after the last event, not item by item.
  EXPECT_EQ(trace, (Trace{"owner", "b", "a", "c", "loose", "~b", "~a", "~c", "~loose"}));
}

TEST_F(GameCycleTest, OwnersAreWalkedInOrderOfTheirFirstItem) {
  auto first = Owner("first");
  auto second = Owner("second");
  FakeItem s1("s1", trace, second.get()), f1("f1", trace, first.get()),
      s2("s2", trace, second.get());
  // `second` comes first because its item s1 was queued first; s2 then joins that group ahead of
  // f1, although it was queued after it.
  cycle->AddChangedItem(s1);
  cycle->AddChangedItem(f1);
  cycle->AddChangedItem(s2);
  cycle->UpdateChanges();
  EXPECT_EQ(trace, (Trace{"second", "s1", "s2", "first", "f1", "~s1", "~s2", "~f1"}));
}

// A queue already in owner order is taken as the grouping; any other order
// is sorted. Both give the same pass.
TEST_F(GameCycleTest, QueueInOwnerOrderOrNotGivesTheSamePass) {
  struct Case {
    const char* name;
    std::vector<int> queue;  // 0, 1: first's items; 2: second's; 3: ownerless
    Trace expected;
  };
  // Shared by the cases that queue a0, a1 and b, so they must agree to the last entry.
  const Trace grouped{"first", "a0", "a1", "second", "b", "~a0", "~a1", "~b"};
  const Case cases[] = {
      {"in owner order", {0, 1, 2}, grouped},
      {"an owner met again", {0, 2, 1}, grouped},
      {"an ownerless item between",
       {0, 3, 1},
       {"first", "a0", "a1", "loose", "~a0", "~a1", "~loose"}},
      {"the ownerless item first",
       {3, 0, 1, 2},
       {"first", "a0", "a1", "second", "b", "loose", "~a0", "~a1", "~b", "~loose"}},
  };
  auto first = Owner("first");
  auto second = Owner("second");
  FakeItem a0("a0", trace, first.get()), a1("a1", trace, first.get()), b("b", trace, second.get()),
      loose("loose", trace);
  FakeItem* items[] = {&a0, &a1, &b, &loose};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flush before has used up the queue, so the same four items can be queued again for the
    // next case.
    trace.clear();
    for (int i : c.queue)
      cycle->AddChangedItem(*items[i]);
    cycle->UpdateChanges();
    EXPECT_EQ(trace, c.expected);
  }
}

TEST_F(GameCycleTest, OwnersThatWereNeverRegisteredAreNotMerged) {
  // Grouping by id alone would put both items under one owner and lose the other owner's event.
  FakeOwner first("first", trace), second("second", trace);  // both id 0
  FakeItem f("f", trace, &first), s("s", trace, &second);
  cycle->AddChangedItem(f);
  cycle->AddChangedItem(s);
  cycle->UpdateChanges();
  EXPECT_EQ(trace, (Trace{"first", "f", "second", "s", "~f", "~s"}));
}

TEST_F(GameCycleTest, ItemWhoseOwnerIsGoneIsDeliveredWithTheOwnerless) {
  auto owner = Owner("owner");
  FakeItem orphan("orphan", trace, owner.get());
  FakeItem loose("loose", trace);
  cycle->AddChangedItem(loose);
  cycle->AddChangedItem(orphan);
  // The owner dies with its item still queued. The item is kept and joins the ownerless ones in
  // queue order, after `loose`.
  owner.reset();
  cycle->UpdateChanges();
  EXPECT_EQ(trace, (Trace{"loose", "orphan", "~loose", "~orphan"}));
}

TEST_F(GameCycleTest, OwnerUnregisteredBeforeThePassDropsItsItems) {
  auto owner = Owner("owner");
  FakeItem item("item", trace, owner.get());
  FakeItem loose("loose", trace);
  cycle->AddChangedItem(item);
  cycle->AddChangedItem(loose);
  // Unregistering is a deliberate disposal, unlike the plain death in the test above: the owner's
  // queued items get neither an event nor a disposing step.
  cycle->UnregisterObject(*owner);
  cycle->UpdateChanges();
  EXPECT_EQ(trace, (Trace{"loose", "~loose"}));
}

TEST_F(GameCycleTest, EmptyFlushAppliesQueuedDisposals) {
  auto owner = Owner("owner");
  FakeItem item("item", trace, owner.get());
  // The owner object itself stays alive and can still fire later; what is queued here is a
  // disposal that counts for one flush.
  cycle->UnregisterObject(*owner);
  cycle->UpdateChanges();  // nothing queued: the disposal is used up here
  cycle->AddChangedItem(item);
  cycle->UpdateChanges();
  EXPECT_EQ(trace, (Trace{"owner", "item", "~item"}));
}

TEST_F(GameCycleTest, ChangeRaisedByAnEventIsDeliveredInTheNextPassOfTheSameFlush) {
  FakeItem first("first", trace), second("second", trace);
  // The change is raised while the first pass runs, so `second` comes after "~first" and not
  // between the event and its disposing step.
  first.onEmit = [&] { cycle->AddChangedItem(second); };
  cycle->AddChangedItem(first);
  cycle->UpdateChanges();
  EXPECT_EQ(trace, (Trace{"first", "~first", "second", "~second"}));
  EXPECT_TRUE(ErrorTexts().empty());
}

TEST_F(GameCycleTest, EndlessChangesStopAfterTenPassesAndResumeInTheNextFlush) {
  FakeItem ping("ping", trace), pong("pong", trace);
  // Each event queues the other item, so every pass delivers one item and leaves one for the next;
  // without a limit the flush would not end.
  ping.onEmit = [&] { cycle->AddChangedItem(pong); };
  pong.onEmit = [&] { cycle->AddChangedItem(ping); };
  cycle->AddChangedItem(ping);
  cycle->UpdateChanges();

  int emits = 0;
  // Counts the events and leaves out the disposing steps, which begin with "~".
  for (const auto& t : trace)
    emits += t[0] != '~';
  EXPECT_EQ(emits, GameCycle::cMaxUpdateChangesThreshold);
  // Ping takes the odd passes and pong the even ones, so the tenth ends with pong, whose event has
  // put ping back in the queue.
  EXPECT_EQ(trace.back(), "~pong");
  ASSERT_EQ(ErrorTexts(), (std::vector<std::string>{"Max update changes threshold exceeded!"}));
  EXPECT_FALSE(log.EventsOf("GameCycle")[0].hasException);

  trace.clear();
  // Pong keeps its callback, but with ping's gone nothing queues pong again, so one pass is
  // enough.
  ping.onEmit = nullptr;  // let the chain end: the queued ping is still there
  cycle->UpdateChanges();
  EXPECT_EQ(trace, (Trace{"ping", "~ping"}));
}

TEST_F(GameCycleTest, FailingEventsAndDisposingAreLoggedEachAndThePassGoesOn) {
  auto owner = Owner("owner");
  owner->throws = true;
  FakeItem a("a", trace, owner.get()), b("b", trace, owner.get()), loose("loose", trace);
  // Together with the owner this makes three failures: two in events and one in disposing. The
  // fakes write to the trace before they throw, so the full order can still be compared.
  a.throwsOnEmit = true;
  a.throwsOnDisposing = true;
  cycle->AddChangedItem(a);
  cycle->AddChangedItem(b);
  cycle->AddChangedItem(loose);
  cycle->UpdateChanges();
  EXPECT_EQ(trace, (Trace{"owner", "a", "b", "loose", "~a", "~b", "~loose"}));
  EXPECT_EQ(ErrorTexts(),
            (std::vector<std::string>{"Error in changed event.", "Error in changed event.",
                                      "Error in disposing process."}));
}

TEST_F(GameCycleTest, DestroyedItemsAndOwnersAreNeverTouched) {
  // Covers three ways to die: before the flush, as an owner in the middle of a pass, and as a
  // queued item in the middle of a pass.
  auto doomedOwner = Owner("doomedOwner");
  auto killerOwner = Owner("killerOwner");
  auto queuedThenDestroyed = std::make_unique<FakeItem>("gone", trace);
  auto killedMidPass = std::make_unique<FakeItem>("killedMidPass", trace);
  FakeItem k("k", trace, killerOwner.get());
  FakeItem d("d", trace, doomedOwner.get());
  // Fires first, since `k` is the first live item with an owner. It destroys the other owner
  // before its turn and the ownerless item before its delivery.
  killerOwner->onEmit = [&] {
    doomedOwner.reset();
    killedMidPass.reset();
  };
  cycle->AddChangedItem(*queuedThenDestroyed);
  cycle->AddChangedItem(k);
  cycle->AddChangedItem(d);
  cycle->AddChangedItem(*killedMidPass);
  // Destroyed while queued, so the flush meets an entry whose address is no longer valid.
  queuedThenDestroyed.reset();
  cycle->UpdateChanges();
  // The doomed owner's own event is lost with it; its live item still fires.
  EXPECT_EQ(trace, (Trace{"killerOwner", "k", "d", "~k", "~d"}));
}

// The cycle remembers items and owners by address between flushes; an object
// that takes a dead one's address is a new one all the same.
template <class T>
class ReusedAddress {
 public:
  // Ends the old object's life before building the new one in the same storage, which makes the
  // two addresses equal for certain; with the heap that would be left to chance. References from
  // an earlier call are invalid afterwards.
  template <class... Args>
  T& Make(Args&&... args) {
    Drop();
    object = new (storage) T(std::forward<Args>(args)...);
    return *object;
  }
  // Clears the pointer, so calling it again or destroying an empty slot does nothing.
  void Drop() {
    if (object)
      object->~T();
    object = nullptr;
  }
  ~ReusedAddress() { Drop(); }

 private:
  // Raw bytes aligned for T, so no object exists until Make builds one.
  alignas(T) unsigned char storage[sizeof(T)];
  T* object = nullptr;
};

TEST_F(GameCycleTest, AnItemAtADeadItemsAddressIsQueuedAsANewItem) {
  auto owner = Owner("owner");
  ReusedAddress<FakeItem> slot;
  FakeItem other("other", trace);

  // Died while queued: the new item takes its place in the queue.
  cycle->AddChangedItem(slot.Make("first", trace));
  cycle->AddChangedItem(other);
  // The first item had no owner and this one has, so its place under "owner" shows that nothing
  // was kept from the dead item. "first" must not appear in the trace.
  cycle->AddChangedItem(slot.Make("second", trace, owner.get()));
  cycle->UpdateChanges();
  EXPECT_EQ(trace, (Trace{"owner", "second", "other", "~second", "~other"}));

  // Died after its flush: the new item is not taken for one already queued.
  trace.clear();
  // "second" has been delivered and dies inside Make; a queued mark remembered for the address
  // would make the cycle ignore "third".
  cycle->AddChangedItem(slot.Make("third", trace));
  cycle->UpdateChanges();
  EXPECT_EQ(trace, (Trace{"third", "~third"}));
}

TEST_F(GameCycleTest, AnOwnerAtADeadOwnersAddressFiresAsANewOwner) {
  ReusedAddress<FakeOwner> slot;
  FakeOwner& first = slot.Make("first", trace);
  cycle->RegisterObject(first);
  // Stays alive through both flushes, while the owner it was given does not.
  FakeItem a("a", trace, &first);
  cycle->AddChangedItem(a);
  cycle->UpdateChanges();

  // Destroys the first owner and builds the second at the address that `a` was given. Matching by
  // address alone would hand `a` to the new owner.
  FakeOwner& second = slot.Make("second", trace);
  cycle->RegisterObject(second);
  FakeItem b("b", trace, &second);
  cycle->AddChangedItem(a);  // its owner is gone: ownerless now
  cycle->AddChangedItem(b);
  trace.clear();
  cycle->UpdateChanges();
  // `a` was queued first but is delivered last, among the ownerless items, and "second" fires once
  // for `b`.
  EXPECT_EQ(trace, (Trace{"second", "b", "a", "~b", "~a"}));
}

TEST_F(GameCycleTest, ItemsThatComeAndGoOverManyFlushesAreEachDeliveredOnce) {
  auto owner = Owner("owner");
  FakeItem steady("steady", trace, owner.get());
  // The passing item dies at the end of each round, and the allocator may give its address to the
  // next one. Records of dead items must neither pile up in the way nor hide a new item.
  for (int round = 0; round < 700; ++round) {
    auto passing = std::make_unique<FakeItem>("passing", trace, owner.get());
    cycle->AddChangedItem(*passing);
    cycle->AddChangedItem(steady);
    trace.clear();
    cycle->UpdateChanges();
    ASSERT_EQ(trace, (Trace{"owner", "passing", "steady", "~passing", "~steady"})) << round;
  }
}

TEST_F(GameCycleTest, NestedFlushFromAListenerReturnsAndTheRunningFlushDeliversTheChange) {
  FakeItem first("first", trace), second("second", trace);
  first.onEmit = [&] {
    cycle->AddChangedItem(second);
    // The inner call returns without delivering anything. If it ran a pass of its own, "second"
    // would stand before "~first".
    cycle->UpdateChanges();
  };
  cycle->AddChangedItem(first);
  cycle->UpdateChanges();
  EXPECT_EQ(trace, (Trace{"first", "~first", "second", "~second"}));
}

TEST_F(GameCycleTest, FrameUpdateTicksThenFlushesAndEndOfFrameFlushesAgain) {
  auto u = Registered();
  FakeItem item("item", trace), late("late", trace);
  // A change raised by a tick is delivered in the same frame, because the flush follows the ticks.
  u->onTick = [&] {
    trace.push_back("tick");
    cycle->AddChangedItem(item);
  };
  cycle->AddObjectToUpdate(*u);
  cycle->FrameUpdate();
  // Queued after the frame's flush, so it waits for the one at the end of the frame.
  cycle->AddChangedItem(late);
  cycle->EndOfFrameUpdate();
  EXPECT_EQ(trace, (Trace{"tick", "item", "~item", "late", "~late"}));
}

// --- allocations ----------------------------------------------------------

TEST_F(GameCycleTest, SteadyStateTicksAndFlushesAllocateNothing) {
  std::vector<std::unique_ptr<FakeUpdatable>> updatables;
  for (int i = 0; i < 200; ++i) {
    updatables.push_back(Registered());
    // Odd indices go to the strong table and even ones to the weak table, 100 each.
    i % 2 ? cycle->AddObjectToUpdate(*updatables.back())
          : cycle->AddObjectToUpdateWeak(*updatables.back());
  }
  std::vector<std::unique_ptr<FakeOwner>> owners;
  std::vector<std::unique_ptr<FakeItem>> items;
  // Ten owners with five items each fill the first 50 places; the five loose items come after
  // them, which gives 55.
  for (int o = 0; o < 10; ++o) {
    owners.push_back(Owner("o"));
    for (int i = 0; i < 5; ++i)
      items.push_back(std::make_unique<FakeItem>("i", trace, owners.back().get()));
  }
  for (int i = 0; i < 5; ++i)
    items.push_back(std::make_unique<FakeItem>("loose", trace));
  // The trace must not grow while allocations are counted; the fullest frame writes 120 entries.
  trace.reserve(1000);

  auto changeAll = [&] {
    for (auto& item : items)
      cycle->AddChangedItem(*item);
  };
  // Warm-up: the first frames grow the tables and queues to their working size.
  cycle->FrameUpdate();
  changeAll();
  cycle->FrameUpdate();
  cycle->EndOfFrameUpdate();
  trace.clear();

  // Created after the warm-up, so the growth of the tables and queues is not counted.
  ScopedAllocationCounter allocs;
  cycle->FrameUpdate();
  cycle->EndOfFrameUpdate();
  EXPECT_EQ(allocs.Count(), 0u) << "idle frame";

  // Starts from zero again, so this count belongs to the busy frame alone.
  allocs.Reset();
  changeAll();
  cycle->FrameUpdate();
  cycle->EndOfFrameUpdate();
  EXPECT_EQ(allocs.Count(), 0u) << "frame with every item changed";
  // Ten owner events, then an event and a disposing step for each of the 55 items: 10 + 110 = 120.
  EXPECT_EQ(trace.size(), 10u + 2 * items.size());

  // Only the owners' items, in owner order: the queue itself is the grouping,
  // and its buffers take turns; once each has been the queue, none grows.
  auto changeOwned = [&] {
    // The first 50 items are the owned ones, five in a row for each owner, so the queue is already
    // in owner order.
    for (size_t i = 0; i < 50; ++i)
      cycle->AddChangedItem(*items[i]);
  };
  for (int frame = 0; frame < 3; ++frame) {
    changeOwned();
    cycle->FrameUpdate();
  }
  trace.clear();
  allocs.Reset();
  changeOwned();
  cycle->FrameUpdate();
  EXPECT_EQ(allocs.Count(), 0u) << "frame with the owners' items changed";
  // The same sum without the loose items: 10 + 100 = 110, which shows that the frame did its full
  // work.
  EXPECT_EQ(trace.size(), 10u + 2 * 50u);
}

}  // namespace
}  // namespace CoreGameTest
