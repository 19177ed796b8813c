#pragma once
// EventedDictionary<TParentObj, TKey, TValue>: the keyed collection of the
// data binding. Values are object references (pointer-like); an absent value
// reads as null (TValue{}).
//
// Every Add and Remove is announced twice:
// - InstantAddedEvent / InstantRemoveEvent fire inside the call with the
//   key-value pair;
// - in the next pass of the game cycle's flush (after the owner's own event
//   when the owner is an IGameCycleChangedObject) RemoveEvent fires with the
//   removed batch, then AddedEvent with the added batch. The batches are
//   passed as they are (no copy) and are emptied at the end of that pass.
// Tracking: StartTrackValue calls the action at once with the value under the
// key (or null), then at every flush that saw the key removed with null, and
// with the value stored under it when one was added and is still there.
// Late listeners added with isWhen set: InstantAddedEvent replays every
// entry at once, AddedEvent gets the announced entries (reported by AddedEvent
// and still present) when there are any. Removal events never replay.
//
// The batches hold one entry per key. A key may be added, removed and added
// again (or removed, added and removed again) between two flushes: the removed
// batch keeps the first value that left, the added batch the value that was
// last added, and a value that came and went in between is reported by the
// instant events only (and disposed with the batch by an elements owner).
//
// Clear moves every entry to the removed batch silently (no event, nothing
// queued). An elements owner (the default) disposes each value that left
// after the pass that reported it, and at once on Dispose; it never disposes
// a value that is back in the dictionary, and never disposes a value twice
// when the dictionary is disposed while queued. Dispose keeps the listeners;
// the dictionary keeps working. After the game cycle manager has been
// destroyed changes still fire the instant events but queue nothing.
// Not copyable or movable. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Exceptions.h"
#include "core/cycle/FlatIndexMap.h"
#include "core/cycle/IGameCycleChangableItem.h"
#include "core/cycle/IGameCycleChangedObject.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "core/helpers/StandardContainersExtension.h"
#include "core/properties/EventedItemBase.h"
#include "core/properties/EventedPropertyTraits.h"
#include "engine/scene/LifeToken.h"

namespace CoreGame {

// The listeners' view: read-only, listening and tracking only.
template <typename TParentObj, typename TKey, typename TValue>
class IEventedDictionary {
 public:
  using Map = std::map<TKey, TValue>;
  using KeyValuePair = typename Map::value_type;
  using CollectionEvent = IWeakEventArgs1<const Map&>;
  using EntryEvent = IWeakEventArgs1<const KeyValuePair&>;

  virtual ~IEventedDictionary() = default;
  virtual TParentObj* ParentObj() const = 0;
  virtual const Map& Elements() const = 0;
  virtual bool IsChanged() const = 0;
  virtual bool IsHaveAddedElements() const = 0;
  virtual bool IsHaveRemovedElements() const = 0;
  virtual CollectionEvent& AddedEvent() = 0;
  virtual CollectionEvent& RemoveEvent() = 0;
  virtual EntryEvent& InstantAddedEvent() = 0;
  virtual EntryEvent& InstantRemoveEvent() = 0;
  virtual void StartTrackValue(const TKey& key,
                               WeakCallbacksStorage& callbacksStorage,
                               Callback<TValue> action) = 0;
  virtual void StopTrackValue(const TKey& key, WeakCallbacksStorage& callbackStorage) = 0;
};

namespace EventedDetail {

// A value of another type given to AddRange: null passes, anything else must
// be a TValue.
template <typename TValue, typename TOther>
TValue ConvertValue(const TOther& other) {
  if constexpr (std::is_convertible_v<const TOther&, TValue>) {
    return other;
  } else if constexpr (IsSharedPtr<TOther>::value && IsSharedPtr<TValue>::value) {
    if (other == nullptr)
      return nullptr;
    auto cast = std::dynamic_pointer_cast<typename TValue::element_type>(other);
    if (cast == nullptr)
      throw InvalidCastException();
    return cast;
  } else if constexpr (std::is_pointer_v<TOther> && std::is_pointer_v<TValue>) {
    if (other == nullptr)
      return nullptr;
    auto cast = dynamic_cast<TValue>(other);
    if (cast == nullptr)
      throw InvalidCastException();
    return cast;
  } else {
    static_assert(std::is_convertible_v<const TOther&, TValue>,
                  "no conversion to the dictionary's value type");
  }
}

}  // namespace EventedDetail

template <typename TParentObj, typename TKey, typename TValue>
class EventedDictionary : public IEventedDictionary<TParentObj, TKey, TValue>,
                          public EventedItemBase<TParentObj> {
 public:
  using Interface = IEventedDictionary<TParentObj, TKey, TValue>;
  using Map = typename Interface::Map;
  using KeyValuePair = typename Interface::KeyValuePair;
  using CollectionEvent = typename Interface::CollectionEvent;
  using EntryEvent = typename Interface::EntryEvent;
  using Traits = EventedValueTraits<TValue>;

  explicit EventedDictionary(bool ownsElements = true) { Init(nullptr, ownsElements); }
  explicit EventedDictionary(TParentObj* parent, bool ownsElements = true) {
    Init(parent, ownsElements);
  }

  EventedDictionary(const EventedDictionary&) = delete;
  EventedDictionary& operator=(const EventedDictionary&) = delete;
  // Weak references read it gone before its values go.
  ~EventedDictionary() override { this->KillLifeToken(); }

  // ---- IEventedDictionary ----
  TParentObj* ParentObj() const override { return this->OwnerTarget(); }
  const Map& Elements() const override { return container; }
  bool IsChanged() const override { return isChanged; }
  bool IsHaveAddedElements() const override { return !addedValues.empty(); }
  bool IsHaveRemovedElements() const override { return !removedValues.empty(); }
  CollectionEvent& AddedEvent() override { return onAddedEvent; }
  CollectionEvent& RemoveEvent() override { return onRemovedEvent; }
  EntryEvent& InstantAddedEvent() override { return instantAddedEvent; }
  EntryEvent& InstantRemoveEvent() override { return instantRemoveEvent; }

  void StartTrackValue(const TKey& key,
                       WeakCallbacksStorage& callbacksStorage,
                       Callback<TValue> action) override {
    if (!action)
      throw NullReferenceException();
    auto it = container.find(key);
    action(it == container.end() ? TValue{} : it->second);
    auto& slot = whenElementWaitDict[key];
    if (!slot)
      slot = std::make_unique<WeakEventArgs1<TValue>>();
    slot->AddListener(callbacksStorage, std::move(action), false);
  }

  // Ends the tracking of `key` made through `callbackStorage`; the tracking
  // made through other storages goes on.
  void StopTrackValue(const TKey& key, WeakCallbacksStorage& callbackStorage) override {
    auto it = whenElementWaitDict.find(key);
    if (it != whenElementWaitDict.end())
      callbackStorage.ClearListeners(*it->second);
  }

  // Bumped by every erasure from Elements(): an iterator kept while it
  // stays the same still points at its entry (insertions move none).
  uint64_t ErasureCount() const { return erasures; }
  // Bumped by every insertion and erasure: while it stays the same,
  // Elements() holds the same entries with the same values.
  uint64_t ChangeCount() const { return changes; }

  const Map& AddedElements() const { return addedValues; }
  const Map& RemovedElements() const { return removedValues; }
  bool IsElementsOwner() const { return isElementsOwner; }

  // ---- changes ----
  // A key already present raises DuplicateKeyException before any change.
  virtual void Add(const TKey& key, TValue value) {
    auto [it, inserted] = container.try_emplace(key, value);
    if (!inserted)
      throw DuplicateKeyException(StandardContainersExtension::detail::KeyText(key));
    CountIn(value);
    ++changes;
    isChanged = true;
    addedValues.insert_or_assign(key, value);
    this->QueueChange();
    if (instantAddedEvent.DelegateCount() != 0) {
      const KeyValuePair entry(key, std::move(value));
      instantAddedEvent.Invoke(entry);
    }
  }

  // The removed value, or null when the key is absent (then nothing happens).
  virtual TValue Remove(const TKey& key) {
    auto it = container.find(key);
    if (it == container.end())
      return TValue{};
    BeforeErase();
    TValue value = std::move(it->second);
    container.erase(it);
    CountOut(value);
    ++erasures;
    ++changes;
    eventedElements.erase(key);
    isChanged = true;
    RecordRemoval(key, value);
    this->QueueChange();
    if (instantRemoveEvent.DelegateCount() != 0) {
      const KeyValuePair entry(key, value);
      instantRemoveEvent.Invoke(entry);
    }
    return value;
  }

  // Each pair through the overridable Add, in the collection's order.
  template <typename Pairs>
  void AddRange(const Pairs& pairs) {
    for (const auto& [key, value] : pairs)
      Add(key, EventedDetail::ConvertValue<TValue>(value));
  }

  // The overridable Remove of each pair's key; the values are ignored.
  template <typename Pairs>
  void RemoveRange(const Pairs& pairs) {
    for (const auto& pair : pairs)
      Remove(pair.first);
  }

  // Moves every entry to the removed batch; announces nothing, queues nothing.
  virtual void Clear() { ClearEntries(); }

  // The dictionary's own clearing (whatever Clear does in a derived class),
  // then the values that left are disposed at once when it owns them.
  void Dispose() override {
    ClearEntries();
    if (isElementsOwner) {
      for (auto& [key, value] : removedValues) {
        if (disposedKeys.insert(key).second)
          DisposeIfGone(value);
      }
      for (TValue& value : droppedValues)
        DisposeIfGone(value);
    }
    droppedValues.clear();
  }

  // ---- IGameCycleChangableItem ----
 protected:
  // Runs before entries leave Elements(), while every entry is still there.
  virtual void BeforeErase() {}

  void EmitChangeEvent() override {
    if (!removedValues.empty() && onRemovedEvent.DelegateCount() != 0)
      onRemovedEvent.Invoke(removedValues);
    if (!addedValues.empty() && onAddedEvent.DelegateCount() != 0)
      onAddedEvent.Invoke(addedValues);
    if (!whenElementWaitDict.empty()) {
      for (const auto& entry : removedValues) {
        if (auto* tracking = TrackingEvent(entry.first))
          tracking->Invoke(TValue{});
      }
      for (const auto& entry : addedValues) {
        // Only a value that is still stored: one added and removed again
        // since the last flush is gone (and disposed by an owner).
        auto* tracking = TrackingEvent(entry.first);
        if (tracking && IsStored(entry.first, entry.second))
          tracking->Invoke(entry.second);
      }
    }
    for (const auto& entry : addedValues) {
      auto it = container.find(entry.first);
      if (it != container.end())
        eventedElements.insert_or_assign(entry.first, it->second);
    }
    isChanged = false;
  }

  void UpdateDisposing() override {
    if (isElementsOwner) {
      for (auto& [key, value] : removedValues) {
        if (!disposedKeys.contains(key))
          DisposeIfGone(value);
      }
      for (TValue& value : droppedValues)
        DisposeIfGone(value);
    }
    removedValues.clear();
    addedValues.clear();
    droppedValues.clear();
    disposedKeys.clear();
  }

 private:
  void Init(TParentObj* owner, bool elementsOwner) {
    this->BindOwner(owner);
    isElementsOwner = elementsOwner;
    onAddedEvent.InitAddedEvent([this](const typename CollectionEvent::Delegate& listener) {
      if (!eventedElements.empty())
        listener.Invoke(eventedElements);
    });
    instantAddedEvent.InitAddedEvent([this](const typename EntryEvent::Delegate& listener) {
      for (const auto& entry : container)
        listener.Invoke(entry);
    });
  }

  // One entry per key in the removed batch: a key that already left since the
  // last flush keeps its first value there, and the value leaving now (which
  // a later Add of this window brought) is taken back from the added batch.
  void RecordRemoval(const TKey& key, const TValue& value) {
    if (removedValues.try_emplace(key, value).second)
      return;
    auto added = addedValues.find(key);
    if (added != addedValues.end() && Traits::Equals(added->second, value))
      addedValues.erase(added);
    droppedValues.push_back(value);
  }

  void ClearEntries() {
    BeforeErase();
    for (auto& [key, value] : container) {
      eventedElements.erase(key);
      RecordRemoval(key, value);
    }
    container.clear();
    storedCounts.Clear();
    ++erasures;
    ++changes;
  }

  WeakEventArgs1<TValue>* TrackingEvent(const TKey& key) const {
    auto it = whenElementWaitDict.find(key);
    return it == whenElementWaitDict.end() ? nullptr : it->second.get();
  }

  bool IsStored(const TKey& key, const TValue& value) const {
    auto it = container.find(key);
    return it != container.end() && Traits::Equals(it->second, value);
  }

  // Disposes a value that left, unless it is stored again (under its key or
  // any other).
  void DisposeIfGone(TValue& value) {
    if (Traits::IsNull(value))
      return;
    if constexpr (IsPointerLike<TValue>) {
      if (!storedCounts.Contains(Address(value)))
        Traits::Dispose(value);
      return;
    }
    for (const auto& entry : container) {
      if (Traits::Equals(entry.second, value))
        return;
    }
    Traits::Dispose(value);
  }

  // Pointer-like values compare by identity: each one stored is counted by
  // address as it comes and goes, so whether a value that left is stored
  // again (under any key) is one look-up, whatever the dictionary's size.
  void CountIn(const TValue& value) {
    if constexpr (IsPointerLike<TValue>) {
      if (Traits::IsNull(value))
        return;
      const uint32_t count = storedCounts.Find(Address(value));
      storedCounts.Insert(Address(value), count == storedCounts.npos ? 1 : count + 1);
    }
  }
  void CountOut(const TValue& value) {
    if constexpr (IsPointerLike<TValue>) {
      if (Traits::IsNull(value))
        return;
      const uint32_t count = storedCounts.Find(Address(value));
      if (count > 1 && count != storedCounts.npos)
        storedCounts.Insert(Address(value), count - 1);
      else
        storedCounts.Erase(Address(value));
    }
  }

  static const void* Address(const TValue& value) {
    if constexpr (std::is_pointer_v<TValue>) {
      return value;
    } else {
      return value.get();
    }
  }

  Map container;
  uint64_t erasures = 0;
  uint64_t changes = 0;
  bool isChanged = false;
  bool isElementsOwner = true;
  std::map<TKey, std::unique_ptr<WeakEventArgs1<TValue>>> whenElementWaitDict;
  Map addedValues;
  Map removedValues;
  // Values that came and went under a key already in the removed batch.
  std::vector<TValue> droppedValues;
  // Keys of the removed batch whose values Dispose already disposed.
  std::set<TKey> disposedKeys;
  // Pointer-like values: how many entries of Elements() hold each address.
  FlatIndexMap<const void*> storedCounts;
  WeakEventArgs1<const Map&> onAddedEvent;
  WeakEventArgs1<const Map&> onRemovedEvent;
  WeakEventArgs1<const KeyValuePair&> instantAddedEvent;
  WeakEventArgs1<const KeyValuePair&> instantRemoveEvent;
  Map eventedElements;
};

}  // namespace CoreGame
