// A holder's life token dies first: a listener called while the holder's
// members go (here the last reference to a child model, whose teardown fires
// its DestroyEvent) already reads the holder as gone.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "core/properties/EventedDictionary.h"
#include "core/properties/EventedList.h"
#include "core/properties/EventedProperty.h"
#include "core/properties/UpdatableDictionary.h"
#include "core/properties/UpdatableList.h"
#include "core/properties/UpdatableProperty.h"
#include "core/properties/UpdatablesStorage.h"
#include "engine/scene/LifeToken.h"
#include "tests/core/properties/UpdatableTestModels.h"
#include "tests/core/support/CoreTestRuntime.h"

namespace CoreGame {
namespace {

using CoreGameTest::Child;
using CoreGameTest::Parent;
using ChildPtr = std::shared_ptr<Child>;

// The holder is kept as its base type so that one loop can destroy six different kinds. After the
// holder goes, `child` points to a dead object and must not be used.
struct Holding {
  std::unique_ptr<Engine::WeakReferenceable> holder;
  Child* child = nullptr;  // held only by `holder`
};

// Each maker builds one kind of holder with one child in it; the name tells a failing case apart.
struct HoldingCase {
  const char* name;
  std::function<Holding(Parent&)> make;
};

// Converts the concrete holder to the base pointer, which compiles just for types derived from
// WeakReferenceable.
template <class H>
Holding Hold(std::unique_ptr<H> holder, Child* child) {
  return Holding{std::move(holder), child};
}

const HoldingCase kCases[] = {
    {"EventedProperty",
     [](Parent& parent) {
       auto p = std::make_unique<EventedProperty<Parent, ChildPtr>>(&parent);
       auto child = std::make_shared<Child>();
       Child* raw = child.get();
       // The pointer is moved in, not copied. With a second reference the child would outlive the
       // holder and its DestroyEvent would not fire during the holder's teardown.
       p->SetValue(std::move(child));
       return Hold(std::move(p), raw);
     }},
    {"EventedList",
     [](Parent& parent) {
       auto l = std::make_unique<EventedList<Parent, ChildPtr>>(&parent);
       auto child = std::make_shared<Child>();
       Child* raw = child.get();
       l->Add(std::move(child));
       return Hold(std::move(l), raw);
     }},
    {"EventedDictionary",
     [](Parent& parent) {
       auto d = std::make_unique<EventedDictionary<Parent, int, ChildPtr>>(&parent);
       auto child = std::make_shared<Child>();
       Child* raw = child.get();
       d->Add(1, std::move(child));
       return Hold(std::move(d), raw);
     }},
    {"UpdatableProperty (disposes its child)",
     [](Parent& parent) {
       auto p = std::make_unique<UpdatableProperty<Parent, ChildPtr>>(&parent);
       // This holder already has a child after construction, so none is made or set here.
       Child* raw = p->Value().get();
       return Hold(std::move(p), raw);
     }},
    {"UpdatableList",
     [](Parent& parent) {
       auto l = std::make_unique<UpdatableList<Parent, ChildPtr>>(&parent);
       auto child = std::make_shared<Child>();
       Child* raw = child.get();
       l->Add(std::move(child));
       return Hold(std::move(l), raw);
     }},
    {"UpdatableDictionary",
     [](Parent& parent) {
       auto d = std::make_unique<UpdatableDictionary<Parent, int, ChildPtr>>(&parent);
       auto child = std::make_shared<Child>();
       Child* raw = child.get();
       d->Add(1, std::move(child));
       return Hold(std::move(d), raw);
     }},
};

class DestructionOrderTest : public testing::Test {
 protected:
  CoreGameTest::CoreTestRuntime rt;
  // The storage is static and would carry entries from one test to the next, so it is emptied on
  // both sides of a test, while the runtime in `rt` exists.
  void SetUp() override { UpdatablesStorage::Dispose(); }
  void TearDown() override { UpdatablesStorage::Dispose(); }
};

TEST_F(DestructionOrderTest, AListenerCalledWhileAHolderGoesReadsItGone) {
  for (const HoldingCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Parent parent;
    Holding held = c.make(parent);
    WeakRef<Engine::WeakReferenceable> holder(held.holder.get());
    ASSERT_TRUE(holder.IsAlive());

    WeakCallbacksStorage listener;
    int calls = 0;
    // Starts as true, so the check below fails if the listener was not called or if it saw the
    // holder alive.
    bool holderAliveInCall = true;
    held.child->DestroyEvent().AddListener(listener, [&](UpdatableObject*) {
      ++calls;
      holderAliveInCall = holder.IsAlive();
    });
    // Resetting ends the life token, then destroys the members. That drops the last reference to
    // the child, whose DestroyEvent calls the listener in the middle of the teardown. The locals
    // it captures all outlive this step.
    held.holder.reset();

    // One call exactly, also for the holder that disposes its child before letting it go.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(holderAliveInCall);
  }
}

TEST_F(DestructionOrderTest, AModelReadsGoneWhenItsOwnDestructorTellsItsListeners) {
  WeakCallbacksStorage listener;
  bool aliveInCall = true;
  auto plain = std::make_unique<CoreGameTest::Plain>();
  // No holder is involved here: the model's own destructor fires the event. The listener still
  // receives a pointer, but the weak reference must already read dead.
  WeakRef<UpdatableObject> weak(plain.get());
  plain->DestroyEvent().AddListener(listener,
                                    [&](UpdatableObject*) { aliveInCall = weak.IsAlive(); });
  plain.reset();
  EXPECT_FALSE(aliveInCall);
}

}  // namespace
}  // namespace CoreGame
