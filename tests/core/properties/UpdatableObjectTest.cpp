#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/GameCycleManager.h"
#include "core/cycle/IGameCycleChangableItem.h"
#include "core/events/WeakRef.h"
#include "core/properties/EventedProperty.h"
#include "core/properties/IPropertyImpl.h"
#include "core/properties/UpdatableObject.h"
#include "core/properties/UpdatablesStorage.h"
#include "tests/core/support/CoreTestRuntime.h"

namespace CoreGame {
namespace {

using Trace = std::vector<std::string>;

class Model : public UpdatableObject {
 public:
  explicit Model(Trace& sink) : trace(sink) {}
  Trace& trace;
  int disposedHooks = 0;

 protected:
  void OnDisposed() override {
    ++disposedHooks;
    trace.push_back("OnDisposed");
  }
};

// A changeable item owned by an updatable object, as the evented containers are.
class OwnedItem : public Engine::WeakReferenceable,
                  public IGameCycleChangableItem,
                  public IPropertyImpl {
 public:
  OwnedItem(std::string itemName, Trace& sink, UpdatableObject& itemOwner)
      : name(std::move(itemName)), trace(sink), owner(itemOwner) {
    UpdatablesStorage::AddUpdatableProperty(*this);
  }
  void Change() { GameCycleManager::Instance().AddChangedItem(*this); }
  IGameCycleChangedObject* GameCicleParent() const override { return owner.Target(); }
  void EmitChangeEvent() override { trace.push_back(name); }
  void UpdateDisposing() override {}
  void Dispose() override {
    trace.push_back(name + ".Dispose");
    UpdatablesStorage::RemoveUpdatableProperty(*this);
  }
  void PreProcess() override {}
  void Process() override {}
  void PostProcess() override {}

  std::string name;
  Trace& trace;
  WeakRef<UpdatableObject> owner;
};

class UpdatableObjectTest : public testing::Test {
 protected:
  CoreGameTest::CoreTestRuntime rt;
  void SetUp() override { UpdatablesStorage::Dispose(); }
  void TearDown() override { UpdatablesStorage::Dispose(); }
  Trace trace;
  WeakCallbacksStorage listener;
};

TEST_F(UpdatableObjectTest, RegistersWithTheCycleOnConstruction) {
  Model a(trace), b(trace);
  EXPECT_NE(a.GetGameCycleUniqueId(), 0u);
  EXPECT_EQ(b.GetGameCycleUniqueId(), a.GetGameCycleUniqueId() + 1);
  EXPECT_EQ(GameCycleManager::Instance().LastGameCycleUid(), b.GetGameCycleUniqueId());
}

TEST_F(UpdatableObjectTest, LateChangeListenerIsCalledAtOnceWithTheObject) {
  Model model(trace);
  std::vector<UpdatableObject*> calls;
  model.ChangeEvent().AddListener(listener, [&](UpdatableObject* o) { calls.push_back(o); });
  EXPECT_EQ(calls, (std::vector<UpdatableObject*>{&model}));
  model.ChangeEvent().AddListener(
      listener, [&](UpdatableObject* o) { calls.push_back(o); }, false);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(UpdatableObjectTest, FlushFiresOwnerEventBeforeItsItems) {
  Model model(trace);
  model.ChangeEvent().AddListener(
      listener, [&](UpdatableObject*) { trace.push_back("owner"); }, false);
  OwnedItem first("first", trace, model), second("second", trace, model);
  second.Change();
  first.Change();
  GameCycleManager::Instance().UpdateChanges();
  EXPECT_EQ(trace, (Trace{"owner", "second", "first"}));
}

TEST_F(UpdatableObjectTest, DisposeRunsOnceAndTearsDownTheSubtree) {
  auto model = std::make_unique<Model>(trace);
  OwnedItem a("a", trace, *model), b("b", trace, *model);
  UpdatablesStorage::PreProcess();  // files a and b under the model

  int ownSubscriptionCalls = 0;
  WeakEventArgs0 someEvent;
  someEvent.AddListener(model->WeakCallbacks(), [&] { ++ownSubscriptionCalls; });
  std::vector<UpdatableObject*> destroyed;
  model->DestroyEvent().AddListener(listener, [&](UpdatableObject* o) {
    destroyed.push_back(o);
    trace.push_back("DestroyEvent");
  });

  a.Change();  // queued under the model, dropped once it is unregistered
  model->Dispose();
  EXPECT_TRUE(model->IsDisposed());
  EXPECT_EQ(trace, (Trace{"OnDisposed", "a.Dispose", "b.Dispose", "DestroyEvent"}));
  EXPECT_EQ(destroyed, (std::vector<UpdatableObject*>{model.get()}));
  someEvent.Invoke();
  EXPECT_EQ(ownSubscriptionCalls, 0);

  trace.clear();
  GameCycleManager::Instance().UpdateChanges();
  EXPECT_TRUE(trace.empty());  // neither the owner nor its item fired

  model->Dispose();
  EXPECT_EQ(model->disposedHooks, 1);
  EXPECT_TRUE(trace.empty());
  UpdatablesStorage::PostProcess();
  EXPECT_EQ(UpdatablesStorage::EntriesCount(), 0u);
}

TEST_F(UpdatableObjectTest, DestroyedWithoutDisposeStillUnregistersAndDisposesContainers) {
  auto model = std::make_unique<Model>(trace);
  OwnedItem a("a", trace, *model);
  UpdatablesStorage::PreProcess();
  int destroyedEvents = 0;
  model->DestroyEvent().AddListener(listener, [&](UpdatableObject*) { ++destroyedEvents; });
  model.reset();
  EXPECT_EQ(trace, (Trace{"a.Dispose"}));  // no OnDisposed: the derived part is gone
  EXPECT_EQ(destroyedEvents, 1);
  a.Change();  // owner gone: flushed as an ownerless item
  trace.clear();
  GameCycleManager::Instance().UpdateChanges();
  EXPECT_EQ(trace, (Trace{"a"}));
}

// Listeners that join after the changes and before the flush hear them in the
// order of the changes, not of their joining (the shop's offers become
// available in one pass, in payload order, and their groups follow that
// order). Each listener also reads which of the three values are still
// changed when it runs: the earlier ones have settled, the later have not.
class Offer : public UpdatableObject {
 public:
  EventedProperty<Offer, int> Available{0, this};
};

TEST_F(UpdatableObjectTest, LateListenersHearChangesInTheOrderOfTheChanges) {
  enum class Join { Value, ValueIsWhen, Owner, OwnerIsWhen, FirstHeardRestLate };
  const Join joins[] = {Join::Value, Join::ValueIsWhen, Join::Owner, Join::OwnerIsWhen,
                        Join::FirstHeardRestLate};
  for (Join join : joins) {
    SCOPED_TRACE(static_cast<int>(join));
    Offer offers[3];
    const char* names[] = {"a", "b", "c"};
    Trace heard;
    WeakCallbacksStorage callbacks;
    auto record = [&](int i) {
      std::string line = names[i];
      line += ':';
      for (const Offer& o : offers)
        line += o.Available.IsChanged() ? '+' : '-';
      heard.push_back(line);
    };
    auto listenValue = [&](int i, bool isWhen) {
      offers[i].Available.ChangeEvent().AddListener(
          callbacks, [&, i](IEventedProperty<Offer, int>*) { record(i); }, isWhen);
    };
    auto listenOwner = [&](int i, bool isWhen) {
      offers[i].ChangeEvent().AddListener(
          callbacks, [&, i](UpdatableObject*) { record(i); }, isWhen);
    };
    // The second offer is heard from the start in the last case.
    if (join == Join::FirstHeardRestLate)
      listenValue(1, false);
    for (Offer& o : offers)
      o.Available.SetValue(1);
    const int lateOrder[] = {2, 0, 1};
    for (int i : lateOrder) {
      switch (join) {
        case Join::Value:
          listenValue(i, false);
          break;
        case Join::ValueIsWhen:
          listenValue(i, true);  // a pending change is left to the flush
          break;
        case Join::Owner:
          listenOwner(i, false);
          break;
        case Join::OwnerIsWhen:
          heard.clear();  // the owner's hook answers at once; only the flush counts here
          listenOwner(i, true);
          heard.clear();
          break;
        case Join::FirstHeardRestLate:
          if (i != 1)
            listenValue(i, false);
          break;
      }
    }
    GameCycleManager::Instance().UpdateChanges();
    EXPECT_EQ(heard, (Trace{"a:+++", "b:-++", "c:--+"}));
  }
}

}  // namespace
}  // namespace CoreGame
