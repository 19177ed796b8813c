/*
 * Checks a property that builds its own value on construction and afterwards updates or resets
 * that same value instead of replacing it. Data that is refused or null turns into a reset, while
 * a value with no matching update interface only logs an error. The owner hears of changes through
 * the game cycle flush, and the static storage files properties under their owner during
 * PreProcess, which is what lets the owner's Dispose tear them down.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/components/GameCycleManager.h"
#include "core/logging/CapturingAppender.h"
#include "core/properties/UpdatableProperty.h"
#include "core/properties/UpdatablesStorage.h"
#include "core/timing/TimeStamp.h"
#include "engine/platform/Clock.h"
#include "tests/core/properties/UpdatableTestModels.h"
#include "tests/core/support/CoreTestRuntime.h"

namespace CoreGame {
namespace {

using CoreGameTest::Child;
using CoreGameTest::Entry;
using CoreGameTest::Parent;
using CoreGameTest::Plain;
using CoreGameTest::ResetOnly;

// Both the storage and the cycle manager are static, so besides emptying the storage the setup
// flushes pending changes; otherwise they could be delivered in the middle of a test.
class UpdatablePropertyTest : public testing::Test {
 protected:
  CoreGameTest::CoreTestRuntime rt;
  void SetUp() override {
    UpdatablesStorage::Dispose();
    GameCycleManager::Instance().UpdateChanges();
  }
  void TearDown() override { UpdatablesStorage::Dispose(); }
  WeakCallbacksStorage listener;
};

// Arguments after the owner go to the value's constructor, as 60u does for the timer's duration.
// Three new properties queue the same owner, yet one flush gives it a single event.
TEST_F(UpdatablePropertyTest, NewPropertyHoldsANewValueAndQueuesItsOwner) {
  Parent parent;
  int ownerEvents = 0;
  parent.ChangeEvent().AddListener(
      listener, [&](UpdatableObject*) { ++ownerEvents; }, false);
  UpdatableProperty<Parent, std::shared_ptr<Child>> child(&parent);
  UpdatableProperty<Parent, std::string> text(&parent);
  UpdatableProperty<Parent, std::shared_ptr<TimeStamp>> timer(&parent, 60u);
  ASSERT_NE(child.Value(), nullptr);
  EXPECT_EQ(text.Value(), "");
  EXPECT_EQ(timer->GetDuration(), std::chrono::seconds{60});
  EXPECT_EQ(child.ParentObj(), &parent);
  GameCycleManager::Instance().UpdateChanges();
  EXPECT_EQ(ownerEvents, 1);
}

TEST_F(UpdatablePropertyTest, UpdatesInPlaceOrResets) {
  Parent parent;
  UpdatableProperty<Parent, std::shared_ptr<Child>> child(&parent);
  // A raw pointer is enough to compare identity, since the property keeps ownership of the child.
  Child* const held = child.Value().get();
  const Entry good{1, 42, true}, rejected{1, 7, false};

  child.UpdateData<const Entry*>(&good);
  EXPECT_EQ(held->value, 42);
  EXPECT_EQ(child.Value().get(), held);  // never replaced

  // Refused data does not leave the old 42 in place: the child is reset and its value returns to
  // 0. The null below takes the same path, so the resets count 1, 2, 3 while the updates stay at
  // 1.
  child.UpdateData<const Entry*>(&rejected);
  EXPECT_EQ(held->resets, 1);
  EXPECT_EQ(held->value, 0);

  child.UpdateData<const Entry*>(nullptr);
  EXPECT_EQ(held->resets, 2);
  child.Reset();
  EXPECT_EQ(held->resets, 3);
  EXPECT_EQ(held->updates, 1);
}

// The missing interface is found before the data is looked at, so the null call logs as well and
// three calls give three errors. A std::string value is reported as 'String'.
TEST_F(UpdatablePropertyTest, ValueWithoutUpdateInterfaceLogsAndChangesNothing) {
  ScopedLogCapture capture("Updatable");
  Parent parent;
  UpdatableProperty<Parent, std::shared_ptr<ResetOnly>> resetOnly(&parent);
  UpdatableProperty<Parent, std::string> text(&parent);
  const Entry entry{1, 5, true};
  resetOnly.UpdateData<const Entry*>(&entry);
  resetOnly.UpdateData<const Entry*>(nullptr);  // not even a reset
  text.UpdateData<uint32_t>(5u);
  EXPECT_EQ(resetOnly->resets, 0);
  const auto events = capture.Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].Msg(), "Not found update interface for 'ResetOnly'.");
  EXPECT_EQ(events[0].level, Level::ERROR);
  EXPECT_EQ(events[0].loggerName, "Updatable");
  EXPECT_EQ(events[2].Msg(), "Not found update interface for 'String'.");

  // Reset depends on its own interface, so it works on a value that can't be updated.
  resetOnly.Reset();  // resettable: reset runs
  EXPECT_EQ(resetOnly->resets, 1);
  UpdatableProperty<Parent, std::shared_ptr<Plain>> plain(&parent);
  plain.Reset();  // neither: nothing
}

// The clock is in milliseconds and the data in seconds. A start 20 seconds before the clock's time
// with a duration of 60 leaves 40 seconds.
TEST_F(UpdatablePropertyTest, TimeStampValueTakesUnixSeconds) {
  Engine::ManualClock clock(1'700'000'000'000LL);
  Engine::Time::Scoped scoped(clock);
  TimeData::UpdateServerTime(clock.UtcNowMs());
  Parent parent;
  UpdatableProperty<Parent, std::shared_ptr<TimeStamp>> timer(&parent, 60u);
  timer.UpdateData<uint32_t>(1'700'000'000u - 20);
  EXPECT_EQ(timer->RemainingTime(), std::chrono::seconds{40});
  timer.UpdateData<uint32_t>(0u);  // no start: reset
  EXPECT_FALSE(timer->IsCocked());
}

TEST_F(UpdatablePropertyTest, DisposeWithdrawsAndDisposesTheValue) {
  Parent parent;
  auto child = std::make_unique<UpdatableProperty<Parent, std::shared_ptr<Child>>>(&parent);
  UpdatablesStorage::PreProcess();
  EXPECT_TRUE(UpdatablesStorage::IsFiled(*child));
  // With only a weak pointer outside, the value expires as soon as the property lets go of it.
  std::weak_ptr<Child> value = child->Value();
  child->Dispose();
  EXPECT_EQ(child->Value(), nullptr);
  EXPECT_TRUE(value.expired());
  // PreProcess files the registered properties again, so this second run shows that the disposed
  // one has left the registry for good and not just the current pass.
  UpdatablesStorage::PreProcess();
  EXPECT_FALSE(UpdatablesStorage::IsFiled(*child));

  // Disposing the owner tears the property and its child down.
  Parent owner;
  UpdatableProperty<Parent, std::shared_ptr<Child>> owned(&owner);
  // Valid only until the owner is disposed, so the listener is attached now and the pointer is not
  // used after that.
  Child* ownedChild = owned.Value().get();
  int childDestroyed = 0;
  ownedChild->DestroyEvent().AddListener(listener, [&](UpdatableObject*) { ++childDestroyed; });
  // Needed before the Dispose below: it files the property under its owner, and the owner disposes
  // what is filed there.
  UpdatablesStorage::PreProcess();
  owner.Dispose();
  EXPECT_EQ(childDestroyed, 1);
  EXPECT_EQ(owned.Value(), nullptr);
}

}  // namespace
}  // namespace CoreGame
