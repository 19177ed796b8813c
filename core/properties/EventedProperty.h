#pragma once
// EventedProperty<TParentObj, TValue>: one observable value of the data
// binding.
//
// A change (a set to a value that differs by EventedValueTraits::Equals) is
// announced twice, both times with the property itself as argument:
// - InstantChangeEvent fires inside SetValue, after Value, PrevValue and
//   IsChanged already hold the new state;
// - ChangeEvent fires in the next pass of the game cycle's flush, once however
//   often the value changed before it, after the owner's own event when the
//   owner is an IGameCycleChangedObject.
// Late listeners added with isWhen set are brought up to date at once: the
// instant event always calls them, the deferred one only while no change is
// pending (otherwise the flush will).
//
// The owner is held weakly; a property whose owner is gone is flushed with the
// ownerless items. Values are held as they are (a pointer-like value keeps its
// target as the pointer type does); a replaced value is never disposed here,
// only DisposeValue / DisposePrevValue do that, for derived classes.
// Dispose only drops the listeners: the property keeps working.
// After the game cycle manager has been destroyed a set still stores the
// value and fires the instant event, but queues nothing.
//
// Unheard, it holds no heap block; steady state allocates nothing (a set of a
// queued property and its flush reuse the events' buffers). Not copyable or
// movable (the game cycle and listeners refer to it). Main thread only.
#include <string>
#include <type_traits>
#include <utility>

#include "core/cycle/IGameCycleChangableItem.h"
#include "core/cycle/IGameCycleChangedObject.h"
#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "core/properties/EventedItemBase.h"
#include "core/properties/EventedPropertyTraits.h"
#include "engine/scene/LifeToken.h"

namespace CoreGame {

// What listeners receive and what models expose: read-only, listening only.
template <typename TParentObj, typename TValue>
class IEventedProperty {
 public:
  using EventArg = IEventedProperty*;
  using Event = IWeakEventArgs1<EventArg>;

  virtual ~IEventedProperty() = default;
  virtual TParentObj* ParentObj() const = 0;
  virtual const TValue& Value() const = 0;
  virtual const TValue& PrevValue() const = 0;
  virtual bool IsChanged() const = 0;
  virtual Event& InstantChangeEvent() = 0;
  virtual Event& ChangeEvent() = 0;
};

template <typename TParentObj, typename TValue>
class EventedProperty : public IEventedProperty<TParentObj, TValue>,
                        public EventedItemBase<TParentObj> {
 public:
  using Interface = IEventedProperty<TParentObj, TValue>;
  using EventArg = typename Interface::EventArg;
  using Event = typename Interface::Event;
  using Delegate = typename Event::Delegate;
  using Traits = EventedValueTraits<TValue>;

  EventedProperty() { Init(TValue{}, nullptr); }
  explicit EventedProperty(TValue defaultValue) { Init(std::move(defaultValue), nullptr); }
  explicit EventedProperty(TParentObj* parent) { Init(TValue{}, parent); }
  EventedProperty(TValue defaultValue, TParentObj* parent) {
    Init(std::move(defaultValue), parent);
  }

  EventedProperty(const EventedProperty&) = delete;
  EventedProperty& operator=(const EventedProperty&) = delete;
  // Weak references read it gone before its values go.
  ~EventedProperty() override { this->KillLifeToken(); }

  // ---- IEventedProperty ----
  TParentObj* ParentObj() const override { return this->OwnerTarget(); }
  const TValue& Value() const override { return val; }
  const TValue& PrevValue() const override { return prevValue; }
  bool IsChanged() const override { return isChanged; }
  Event& InstantChangeEvent() override { return instantChangeEvent; }
  Event& ChangeEvent() override { return changeEvent; }

  // The only way the value changes (apart from DisposeValue).
  void SetValue(TValue value) {
    if (Traits::Equals(value, val))
      return;
    prevValue = std::move(val);
    val = std::move(value);
    isChanged = true;
    this->QueueChange();
    if (instantChangeEvent.DelegateCount() != 0)
      instantChangeEvent.Invoke(Self());
  }

  // Runs the deferred emission now when a change is pending, or always with
  // `force`. A queued property is still emitted again by the flush.
  void EmitChangeEventNow(bool force = false) {
    if (isChanged || force)
      EmitChangeEvent();
  }

  // Drops every listener of both events; nothing else.
  void Dispose() override {
    instantChangeEvent.Clear();
    changeEvent.Clear();
  }

  std::string ToString() const {
    std::string out = "{ Value: '";
    Traits::AppendText(out, val);
    out += "',  PrevValue: '";
    Traits::AppendText(out, prevValue);
    out += "',  isChanged: '";
    out += isChanged ? "True" : "False";
    out += "' }";
    return out;
  }

 protected:
  // Dispose the held value when it is disposable, then reset it to the
  // default of TValue. No event, IsChanged untouched, nothing queued.
  void DisposeValue() {
    Traits::Dispose(val);
    val = TValue{};
  }
  void DisposePrevValue() {
    Traits::Dispose(prevValue);
    prevValue = TValue{};
  }

  void EmitChangeEvent() override {
    if (changeEvent.DelegateCount() != 0)
      changeEvent.Invoke(Self());
    isChanged = false;
  }
  void UpdateDisposing() override {}

 private:
  EventArg Self() { return static_cast<Interface*>(this); }

  void Init(TValue defaultValue, TParentObj* owner) {
    val = std::move(defaultValue);
    this->BindOwner(owner);
    instantChangeEvent.InitAddedHook(&BringInstantListenerUpToDate, this);
    changeEvent.InitAddedHook(&BringListenerUpToDate, this);
  }

  // The added-hooks: plain functions, so that a property allocates nothing
  // until somebody listens.
  static void BringInstantListenerUpToDate(void* property, const Delegate& listener) {
    listener.Invoke(static_cast<EventedProperty*>(property)->Self());
  }
  static void BringListenerUpToDate(void* property, const Delegate& listener) {
    auto* self = static_cast<EventedProperty*>(property);
    if (!self->isChanged)
      listener.Invoke(self->Self());
  }

  TValue val{};
  TValue prevValue{};
  bool isChanged = false;
  WeakEventArgs1<EventArg> instantChangeEvent;
  WeakEventArgs1<EventArg> changeEvent;
};

}  // namespace CoreGame
