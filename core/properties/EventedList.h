#pragma once
// EventedList<TParentObj, TValue>: the observable ordered collection of the
// data binding.
//
// Every addition and removal is announced twice:
// - InstantAddedEvent / InstantRemoveEvent fire inside the changing call, once
//   per element, with the element;
// - in the next pass of the game cycle's flush (after the owner's own event
//   when the owner is an IGameCycleChangedObject) RemoveEvent fires with the
//   removed batch, then AddedEvent with the added batch: every element removed
//   or added since the batches were last emptied, in the order of the calls.
//   The batches are passed as they are (no copy) and are emptied at the end of
//   that pass: a listener that keeps elements copies them.
// Late listeners added with isWhen set: InstantAddedEvent replays every
// element at once, AddedEvent gets the announced elements (those AddedEvent
// delivered and that were not removed since) when there are any. The removal
// events never replay.
//
// Clear moves every element to the removed batch silently (no event, nothing
// queued); the next emission of the list reports them.
// An elements owner (the default) disposes each removed element after the
// pass that reported it, and every element at once on Dispose. It never
// disposes an element that is back in the list (removed and added again
// before the flush), and elements that Dispose already disposed are not
// disposed again by the pass that reports them.
// Dispose keeps the listeners and the list keeps working. After the game
// cycle manager has been destroyed changes still fire the instant events but
// queue nothing. Not copyable or movable. Main thread only.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/Exceptions.h"
#include "core/cycle/IGameCycleChangableItem.h"
#include "core/cycle/IGameCycleChangedObject.h"
#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "core/properties/EventedItemBase.h"
#include "core/properties/EventedPropertyTraits.h"
#include "engine/scene/LifeToken.h"

namespace CoreGame {

// What models expose: read-only, listening only.
template <typename TParentObj, typename TValue>
class IEventedList {
 public:
  using Collection = std::vector<TValue>;
  using CollectionEvent = IWeakEventArgs1<const Collection&>;
  using ElementEvent = IWeakEventArgs1<TValue>;

  virtual ~IEventedList() = default;
  virtual TParentObj* ParentObj() const = 0;
  // A live view of the elements, not a copy.
  virtual const Collection& Elements() const = 0;
  virtual bool IsChanged() const = 0;
  virtual CollectionEvent& AddedEvent() = 0;
  virtual CollectionEvent& RemoveEvent() = 0;
  virtual ElementEvent& InstantAddedEvent() = 0;
  virtual ElementEvent& InstantRemoveEvent() = 0;
};

template <typename TParentObj, typename TValue>
class EventedList : public IEventedList<TParentObj, TValue>, public EventedItemBase<TParentObj> {
 public:
  using Interface = IEventedList<TParentObj, TValue>;
  using Collection = typename Interface::Collection;
  using CollectionEvent = typename Interface::CollectionEvent;
  using ElementEvent = typename Interface::ElementEvent;
  using Traits = EventedValueTraits<TValue>;

  explicit EventedList(bool ownsElements = true) { Init(nullptr, ownsElements); }
  explicit EventedList(TParentObj* parent, bool ownsElements = true) { Init(parent, ownsElements); }

  EventedList(const EventedList&) = delete;
  EventedList& operator=(const EventedList&) = delete;
  // Weak references read it gone before its values go.
  ~EventedList() override { this->KillLifeToken(); }

  // ---- IEventedList ----
  TParentObj* ParentObj() const override { return this->OwnerTarget(); }
  const Collection& Elements() const override { return list; }
  bool IsChanged() const override { return isChanged; }
  CollectionEvent& AddedEvent() override { return onAddedEvent; }
  CollectionEvent& RemoveEvent() override { return onRemovedEvent; }
  ElementEvent& InstantAddedEvent() override { return instantAddedEvent; }
  ElementEvent& InstantRemoveEvent() override { return instantRemoveEvent; }

  bool IsElementsOwner() const { return isElementsOwner; }
  std::size_t Count() const { return list.size(); }

  // ---- changes ----
  virtual void Add(TValue value) {
    list.push_back(value);
    RecordAddition(value);
  }

  // index from 0 to Count(); anything else is refused before any change.
  void Insert(int index, TValue value) {
    if (index < 0 || static_cast<std::size_t>(index) > list.size())
      throw ArgumentOutOfRangeException("index");
    list.insert(list.begin() + index, value);
    RecordAddition(value);
  }

  // Each element through the overridable Add. Not the list's own Elements().
  template <typename Range>
  void AddRange(const Range& values) {
    for (const auto& value : values)
      Add(value);
  }

  bool RemoveAt(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
      return false;
    TValue value = std::move(list[static_cast<std::size_t>(index)]);
    list.erase(list.begin() + index);
    RecordRemoval(value);
    return true;
  }

  // Removes the first element equal to `value`.
  virtual bool Remove(const TValue& value) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (Traits::Equals(list[i], value))
        return RemoveAt(static_cast<int>(i));
    }
    return false;
  }

  // Every element for which `predicate` holds, through the overridable
  // Remove, in list order.
  template <typename Predicate>
  void RemoveAll(const Predicate& predicate) {
    std::size_t i = 0;
    while (i < list.size()) {
      if (predicate(static_cast<const TValue&>(list[i]))) {
        TValue value = list[i];
        const std::size_t before = list.size();
        Remove(value);
        if (list.size() == before)
          ++i;  // a derived Remove that keeps it
      } else {
        ++i;
      }
    }
  }

  // The standard binary search: the index of an equal element, or the bitwise
  // complement of the index at which `item` would be inserted. `comparer`
  // returns <0, 0 or >0 like a three-way comparison.
  template <typename Comparer>
  int BinarySearch(const TValue& item, const Comparer& comparer) const {
    int lo = 0;
    int hi = static_cast<int>(list.size()) - 1;
    while (lo <= hi) {
      const int mid = lo + ((hi - lo) >> 1);
      const int order = comparer(list[static_cast<std::size_t>(mid)], item);
      if (order == 0)
        return mid;
      if (order < 0) {
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    return ~lo;
  }

  int BinarySearch(const TValue& item) const {
    return BinarySearch(
        item, [](const TValue& a, const TValue& b) { return a < b ? -1 : (b < a ? 1 : 0); });
  }

  // Moves every element to the removed batch; announces nothing, queues nothing.
  virtual void Clear() { ClearElements(); }

  // Room in the removed batch for as many elements as the list has room
  // for, so a list that comes and goes often can empty without asking for
  // memory then.
  void ReserveRemovals() { removedValues.reserve(list.capacity()); }

  // The list's own clearing (whatever Clear does in a derived class), then
  // the removed elements are disposed at once when the list owns them.
  void Dispose() override {
    ClearElements();
    DisposeRemoved();
  }

  // ---- IGameCycleChangableItem ----
 protected:
  void EmitChangeEvent() override {
    if (!removedValues.empty())
      onRemovedEvent.Invoke(removedValues);
    if (!addedValues.empty())
      onAddedEvent.Invoke(addedValues);
    for (const TValue& value : addedValues) {
      if (Holds(value))
        eventedElements.push_back(value);
    }
    isChanged = false;
  }

  void UpdateDisposing() override {
    DisposeRemoved();
    removedValues.clear();
    addedValues.clear();
    disposedRemovedCount = 0;
  }

 private:
  void Init(TParentObj* owner, bool elementsOwner) {
    this->BindOwner(owner);
    isElementsOwner = elementsOwner;
    onAddedEvent.InitAddedEvent([this](const typename CollectionEvent::Delegate& listener) {
      if (!eventedElements.empty())
        listener.Invoke(eventedElements);
    });
    instantAddedEvent.InitAddedEvent([this](const typename ElementEvent::Delegate& listener) {
      for (std::size_t i = 0; i < list.size(); ++i)
        listener.Invoke(list[i]);
    });
  }

  // `value` is the caller's own copy: listeners may change the list.
  void RecordAddition(const TValue& value) {
    isChanged = true;
    addedValues.push_back(value);
    this->QueueChange();
    instantAddedEvent.Invoke(value);
  }

  void RecordRemoval(const TValue& value) {
    isChanged = true;
    removedValues.push_back(value);
    EraseAnnounced(value);
    this->QueueChange();
    instantRemoveEvent.Invoke(value);
  }

  void ClearElements() {
    for (TValue& value : list) {
      EraseAnnounced(value);
      removedValues.push_back(std::move(value));
    }
    list.clear();
  }

  void EraseAnnounced(const TValue& value) {
    for (auto it = eventedElements.begin(); it != eventedElements.end(); ++it) {
      if (Traits::Equals(*it, value)) {
        eventedElements.erase(it);
        return;
      }
    }
  }

  bool Holds(const TValue& value) const {
    for (const TValue& element : list) {
      if (Traits::Equals(element, value))
        return true;
    }
    return false;
  }

  // Disposes the removed elements not yet disposed, sparing those that are
  // back in the list.
  void DisposeRemoved() {
    if (isElementsOwner) {
      for (std::size_t i = disposedRemovedCount; i < removedValues.size(); ++i) {
        if (!Holds(removedValues[i]))
          Traits::Dispose(removedValues[i]);
      }
    }
    disposedRemovedCount = removedValues.size();
  }

  Collection list;
  bool isChanged = false;
  bool isElementsOwner = true;
  Collection addedValues;
  Collection removedValues;
  // removedValues[0, disposedRemovedCount) were already disposed by Dispose.
  std::size_t disposedRemovedCount = 0;
  WeakEventArgs1<const Collection&> onAddedEvent;
  WeakEventArgs1<const Collection&> onRemovedEvent;
  WeakEventArgs1<TValue> instantAddedEvent;
  WeakEventArgs1<TValue> instantRemoveEvent;
  Collection eventedElements;
};

}  // namespace CoreGame
