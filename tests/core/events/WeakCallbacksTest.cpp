/*
 * Checks the ownership rules behind weak callbacks. A storage holds the callback records, and
 * delegates only point at them, so removing a record or clearing the storage kills the delegates
 * made from it. The tests follow this through disposal, exceptions, and callbacks that destroy
 * their own storage or owner while running, then pin down when two callbacks count as equal. The
 * last ones cover WeakRef, which follows an object's life token, and the function wrappers that
 * return a value.
 */
#include <array>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakDelegate.h"
#include "core/events/WeakFuncArgs0.h"
#include "core/events/WeakFuncArgs1.h"
#include "core/events/WeakRef.h"
#include "core/logging/CapturingAppender.h"
#include "tests/support/CountingAllocator.h"

namespace CoreGame {
namespace {

// OnOther stores the negated value, so a call that reached the wrong method would show in the
// list.
struct Listener {
  std::vector<int> got;
  void OnValue(int v) { got.push_back(v); }
  void OnOther(int v) { got.push_back(-v); }
};

// The log capture is declared first and so destroyed last, which keeps it in place while the
// storage is torn down.
class WeakCallbacks : public ::testing::Test {
 protected:
  std::vector<CapturedLogEvent> DelegateLog() const { return capture.EventsOf("WeakDelegate"); }

  ScopedLogCapture capture;
  WeakCallbacksStorage storage;
  Listener listener;
};

TEST_F(WeakCallbacks, SameCallbackTwiceIsTwoSubscriptions) {
  auto a = storage.CreateDelegate<int>({&listener, &Listener::OnValue});
  auto b = storage.CreateDelegate<int>({&listener, &Listener::OnValue});
  EXPECT_EQ(storage.Count(), 2u);
  a.Invoke(1);
  b.Invoke(2);
  // Disposing removes this delegate's own record, not every record with an equal callback, so b
  // goes on working.
  a.Dispose();
  EXPECT_FALSE(a.IsAlive());
  EXPECT_TRUE(b.IsAlive());
  EXPECT_EQ(storage.Count(), 1u);
  b.Invoke(3);
  EXPECT_EQ(listener.got, (std::vector<int>{1, 2, 3}));
}

TEST_F(WeakCallbacks, ClearKillsEveryDelegateAndInvokeWarns) {
  auto a = storage.CreateDelegate<int>({&listener, &Listener::OnValue});
  // Delegates with different argument lists share one storage, and a single Clear has to reach
  // them all.
  auto b = storage.CreateDelegate<>([this] { listener.got.push_back(100); });
  auto c =
      storage.CreateDelegate<int, int>([this](int x, int y) { listener.got.push_back(x + y); });
  storage.Clear();
  EXPECT_FALSE(a.IsAlive());
  EXPECT_FALSE(b.IsAlive());
  EXPECT_FALSE(c.IsAlive());
  EXPECT_EQ(storage.Count(), 0u);
  // Invoke on a dead delegate logs a warning, while TryInvoke just returns false; that is why the
  // log holds one event and not two.
  a.Invoke(1);
  EXPECT_FALSE(a.TryInvoke(1));
  EXPECT_TRUE(listener.got.empty());
  auto log = DelegateLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].level, Level::WARN);
  EXPECT_EQ(log[0].message, "{msg=Try invoke not alive WeakDelegate.}");
  EXPECT_FALSE(log[0].hasException);
}

TEST_F(WeakCallbacks, StorageUsableAgainAfterClear) {
  auto old = storage.CreateDelegate<int>({&listener, &Listener::OnValue});
  // Dispose empties the storage but does not retire it: new delegates can be made at once. The old
  // one stays dead, so only 7 is recorded.
  storage.Dispose();
  auto fresh = storage.CreateDelegate<int>({&listener, &Listener::OnValue});
  fresh.Invoke(7);
  old.Invoke(8);
  EXPECT_FALSE(old.IsAlive());
  EXPECT_EQ(listener.got, std::vector<int>{7});
}

TEST_F(WeakCallbacks, ThrowingCallbackIsLoggedAndSwallowed) {
  // The variable named std does not hide the namespace, because a name before :: is looked up only
  // among namespaces, types and templates.
  auto std =
      storage.CreateDelegate<int>([](int) { throw InvalidOperationException("broken listener"); });
  // A thrown value that is no std::exception is caught as well and logged under UnknownException.
  auto other = storage.CreateDelegate<>([] { throw 42; });
  EXPECT_NO_THROW(std.Invoke(1));
  EXPECT_NO_THROW(other.Invoke());
  auto log = DelegateLog();
  ASSERT_EQ(log.size(), 2u);
  for (const auto& e : log) {
    EXPECT_EQ(e.level, Level::ERROR);
    EXPECT_EQ(e.message, "{msg=Was exception in callback.}");
    EXPECT_TRUE(e.hasException);
  }
  EXPECT_EQ(log[0].exceptionText, "CoreGame::InvalidOperationException: broken listener");
  EXPECT_EQ(log[1].exceptionText, "CoreGame::UnknownException: Unknown exception.");
  // A throw does not end the subscription; the record stays for the next call.
  EXPECT_TRUE(std.IsAlive());
}

// The closure's captured state must survive its own storage being cleared
// (or its owner destroyed) inside the call; the sanitizer build catches a
// use after free here.
TEST_F(WeakCallbacks, CallbackSurvivesClearingItsOwnStorage) {
  std::string seen;
  // At 64 characters the text is too long for the usual inline string buffer, so its bytes sit on
  // the heap, where a read after release is noticed.
  std::string payload(64, 'x');
  // The payload is captured by value, so the closure owns the copy it reads after the clear. A
  // reference would prove nothing about the closure's lifetime.
  auto self = storage.CreateDelegate<>([this, &seen, payload] {
    storage.Clear();
    seen = payload;
  });
  self.Invoke();
  EXPECT_EQ(seen, payload);
  EXPECT_FALSE(self.IsAlive());
}

TEST_F(WeakCallbacks, CallbackSurvivesDestroyingItsOwner) {
  struct Owner {
    WeakCallbacksStorage callbacks;
    // Points at the unique_ptr that owns this object, which lets the callback destroy the owner
    // from inside.
    std::unique_ptr<Owner>* holder = nullptr;
  };
  auto owner = std::make_unique<Owner>();
  owner->holder = &owner;
  std::string seen;
  std::array<std::string, 4> big{"a", "b", "c", "d"};  // stored on the heap
  auto d = owner->callbacks.CreateDelegate<>([o = owner.get(), &seen, big] {
    // From here on o dangles, so the next line may use only the captures themselves, not the
    // owner.
    o->holder->reset();
    seen = big[0] + big[3];
  });
  d.Invoke();
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(seen, "ad");
  // The delegate is a local outside the owner, so it can still be asked after the storage has
  // gone.
  EXPECT_FALSE(d.IsAlive());
}

// A listener that subscribes anew each time it shows (a widget) clears and
// fills its storage again and again: the list keeps its room and the records
// take the blocks the last ones left, so nothing is allocated.
TEST_F(WeakCallbacks, AStorageFilledAgainAfterClearAllocatesNothing) {
  constexpr size_t kRecords = 5;
  // The returned handle is dropped on purpose: the storage itself keeps the record, as the count
  // at the end shows.
  for (size_t i = 0; i < kRecords; ++i)
    (void)storage.CreateCallback<>([] {});
  storage.Clear();
  // Counting starts only after the first fill and clear, which are allowed to allocate.
  CoreGameTest::ScopedAllocationCounter allocations;
  for (size_t i = 0; i < kRecords; ++i)
    (void)storage.CreateCallback<>([] {});
  EXPECT_EQ(allocations.Count(), 0u);
  EXPECT_EQ(storage.Count(), kRecords);
}

// A record whose disposal destroys the storage's owner (its closure held
// the last reference) ends the clear there; the sanitizer build catches a
// touch of the storage after that.
TEST_F(WeakCallbacks, AClearThatDestroysItsOwnStorageStopsThere) {
  struct Owner {
    WeakCallbacksStorage callbacks;
  };
  // The second record below captures this pointer, forming a cycle: the owner holds the storage,
  // the storage the closure, and the closure the owner. Plain records on both sides of it leave
  // work pending whichever way the clear runs.
  auto owner = std::make_shared<Owner>();
  std::weak_ptr<Owner> watch = owner;
  WeakCallbacksStorage& callbacks = owner->callbacks;
  (void)callbacks.CreateCallback<>([] {});
  (void)callbacks.CreateCallback<>([held = owner] {});
  (void)callbacks.CreateCallback<>([] {});
  // Drops the outside reference, so the closure alone now keeps the owner alive. The callbacks
  // reference stays valid only until that closure is destroyed.
  owner.reset();
  callbacks.Clear();
  EXPECT_TRUE(watch.expired());
}

TEST_F(WeakCallbacks, DisposingOwnDelegateInsideCall) {
  // Declared before the closure, which captures it by reference and so sees the delegate assigned
  // afterwards.
  WeakDelegateArgs0 self;
  int calls = 0;
  self = storage.CreateDelegate<>([&] {
    ++calls;
    self.Dispose();
    self.Invoke();  // dead now: warns, does not recurse
  });
  self.Invoke();
  EXPECT_EQ(calls, 1);
  // The one event is the warning from the nested Invoke; the outer call ran normally.
  EXPECT_EQ(DelegateLog().size(), 1u);
}

TEST_F(WeakCallbacks, CallbackIdentity) {
  struct Base {
    virtual ~Base() = default;
    virtual void On(int) {}
  };
  struct Mixin {
    virtual ~Mixin() = default;
  };
  // With Mixin listed first, the Base part normally starts at a different address than the Derived
  // object, so comparing raw pointers would not be enough to recognise the same target.
  struct Derived : Mixin, Base {
    void On(int) override {}
  };
  Listener other;
  Derived derived;
  auto member = storage.CreateDelegate<int>({&listener, &Listener::OnValue});
  auto record = member.CallbackRecord();
  // A member callback is equal when both object and method match; the next two lines change one of
  // them each.
  EXPECT_TRUE(member.IsEqual(Callback<int>(&listener, &Listener::OnValue)));
  EXPECT_FALSE(member.IsEqual(Callback<int>(&other, &Listener::OnValue)));
  EXPECT_FALSE(member.IsEqual(Callback<int>(&listener, &Listener::OnOther)));
  EXPECT_EQ(record->Target(), &listener);

  // The same object seen through another base is the same target.
  auto viaBase = storage.CreateDelegate<int>({static_cast<Base*>(&derived), &Base::On});
  EXPECT_TRUE(viaBase.IsEqual(Callback<int>(&derived, &Base::On)));

  // Closures: the same lambda expression with the same target.
  auto make = [this](Listener* target) {
    // Each call evaluates the same lambda expression and so yields the same closure type. Equality
    // rests on that type and the target, whereas the lambda at the end of this group has a type of
    // its own.
    return Callback<int>(target, [this](int v) { listener.OnValue(v); });
  };
  auto closure = storage.CreateDelegate<int>(make(&listener));
  EXPECT_TRUE(closure.IsEqual(make(&listener)));
  EXPECT_FALSE(closure.IsEqual(make(&other)));
  EXPECT_FALSE(closure.IsEqual(Callback<int>(&listener, [](int) {})));

  // Records compare by identity; dead delegates match nothing.
  auto twin = storage.CreateDelegate<int>({&listener, &Listener::OnValue});
  EXPECT_TRUE(member.IsEqual(*record));
  // The twin has an equal callback but its own record, so neither the record nor the delegate
  // matches.
  EXPECT_FALSE(twin.IsEqual(*record));
  EXPECT_FALSE(twin.IsEqual(member));
  // A copy points at the same record and makes no new subscription, so disposing member below
  // kills the copy too.
  WeakDelegateArgs1<int> copy = member;
  EXPECT_TRUE(copy.IsEqual(member));
  member.Dispose();
  EXPECT_FALSE(copy.IsAlive());
  // Both point at the same dead record and still do not compare equal.
  EXPECT_FALSE(copy.IsEqual(member));
  EXPECT_FALSE(copy.IsEqual(Callback<int>(&listener, &Listener::OnValue)));
  // The handle keeps the record itself reachable after removal, but its storage and target have
  // been reset to null.
  EXPECT_TRUE(record->IsDisposed());
  EXPECT_EQ(record->CallbackStorage(), nullptr);
  EXPECT_EQ(record->Target(), nullptr);
}

TEST_F(WeakCallbacks, HarmlessNoOps) {
  WeakCallbacksStorage elsewhere;
  auto foreign = elsewhere.CreateCallback<int>({&listener, &Listener::OnValue});
  auto mine = storage.CreateDelegate<int>({&listener, &Listener::OnValue});
  // Removing a record through the wrong storage must neither dispose it nor disturb the storage
  // that holds it.
  storage.Remove(*foreign);  // not held here
  EXPECT_FALSE(foreign->IsDisposed());
  EXPECT_EQ(elsewhere.Count(), 1u);
  // The record knows its storage and takes itself out of it.
  foreign->Remove();
  EXPECT_TRUE(foreign->IsDisposed());
  foreign->Remove();  // no storage any more
  mine.Dispose();
  mine.Dispose();  // dead delegate
  WeakDelegateArgs1<int> empty;
  EXPECT_FALSE(empty.IsAlive());
  EXPECT_EQ(storage.Count(), 0u);
  // A delegate needs a storage to hold its record, so a null one is refused at construction.
  EXPECT_THROW(WeakDelegateArgs1<int>(static_cast<WeakCallbacksStorage*>(nullptr), Callback<int>{}),
               ArgumentNullException);
}

TEST_F(WeakCallbacks, RecordInvokeDirectly) {
  // Four distinct values show that the arguments arrive complete and in order.
  auto record = storage.CreateCallback<int, int, int, int>([this](int a, int b, int c, int d) {
    listener.got = {a, b, c, d};
  });
  record->Invoke(1, 2, 3, 4);
  EXPECT_EQ(listener.got, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(record->IsEqual(*record));
}

// Destroy ends the life token while the C++ object still exists, so a reference can be dead
// although the memory is valid.
struct Token : Engine::WeakReferenceable {
  void Destroy() { KillLifeToken(); }
};
struct OtherToken : Engine::WeakReferenceable {};

TEST(WeakRefTest, Liveness) {
  WeakRef<Token> never;
  EXPECT_FALSE(never.IsAlive());
  EXPECT_EQ(never.Target(), nullptr);

  WeakRef<Token> gone;
  {
    Token t;
    gone = WeakRef<Token>(t);
    EXPECT_EQ(gone.Target(), &t);
  }
  // The reference outlives the token's scope and can still be asked, since it reports the end of
  // the object instead of following the old pointer.
  EXPECT_FALSE(gone.IsAlive());
  EXPECT_EQ(gone.Target(), nullptr);

  // Destroyed by the engine while still referenced.
  Token killed;
  WeakRef<Token> ref(killed);
  killed.Destroy();
  EXPECT_FALSE(ref.IsAlive());
  EXPECT_EQ(ref.Target(), nullptr);

  // Alive, but not a T.
  OtherToken other;
  // Built from the base class, the reference accepts an object of another type. IsAlive then says
  // true while Target gives null, so code about to use the object has to check Target.
  WeakRef<Token> wrongType(static_cast<Engine::WeakReferenceable&>(other));
  EXPECT_TRUE(wrongType.IsAlive());
  EXPECT_EQ(wrongType.Target(), nullptr);
  Token right;
  WeakRef<Token> viaBase(static_cast<Engine::WeakReferenceable&>(right));
  EXPECT_EQ(viaBase.Target(), &right);
}

struct Counter {
  int value = 0;
  int Next() { return ++value; }
  int Add(int x) { return value += x; }
};

TEST_F(WeakCallbacks, FuncWrappers) {
  Counter counter;
  WeakFuncArgs0<int> next(BoundFunction<int()>(&counter, &Counter::Next));
  EXPECT_TRUE(next.IsAlive());
  EXPECT_EQ(next.Invoke(), 1);
  EXPECT_TRUE(next.IsEqual(BoundFunction<int()>(&counter, &Counter::Next)));

  // When the function throws, the wrapper logs the exception and returns the empty value of the
  // result type, here a null pointer.
  WeakFuncArgs0<std::shared_ptr<int>> throwing(BoundFunction<std::shared_ptr<int>()>(
      []() -> std::shared_ptr<int> { throw std::runtime_error("no"); }));
  EXPECT_EQ(throwing.Invoke(), nullptr);
  WeakFuncArgs0<int> none;
  EXPECT_FALSE(none.IsAlive());
  // An empty wrapper returns 0 and also logs an event with an exception, which is the second of
  // the two expected below.
  EXPECT_EQ(none.Invoke(), 0);
  auto log = DelegateLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].message, "{msg=Was exception in callback.}");
  EXPECT_EQ(log[0].exceptionText, "std::runtime_error: no");
  EXPECT_TRUE(log[1].hasException);

  WeakFuncArgs1<int, int> add(BoundFunction<int(int)>(&counter, &Counter::Add));
  // Next already raised the counter to 1 and IsEqual did not call it again, so adding 10 gives 11.
  EXPECT_EQ(add.Invoke(10), 11);
  EXPECT_TRUE(add.IsEqual(BoundFunction<int(int)>(&counter, &Counter::Add)));
  EXPECT_FALSE(add.IsEqual(BoundFunction<int(int)>([](int x) { return x; })));
  try {
    // A lambda without a target object is refused by this constructor, although the same kind of
    // lambda was accepted as an argument to IsEqual just above.
    WeakFuncArgs1<int, int> free(BoundFunction<int(int)>([](int x) { return x; }));
    FAIL();
  } catch (const NotImplementedException& e) {
    EXPECT_STREQ(e.what(), "Can't use static methods for subscribe!");
  }
}

}  // namespace
}  // namespace CoreGame
