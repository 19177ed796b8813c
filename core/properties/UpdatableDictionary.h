#pragma once
// UpdatableDictionary<TParentObj, TKey, TValue>: an evented dictionary of
// child objects matched to data by key, created on demand by a factory,
// taking part in the data passes.
//
// Guarantees:
// - UpdateData: for each item (a sequence with a key function, or a map),
//   the entry under its key is updated when there is one (an entry that
//   rejects its data stays a leftover; nothing replaces it); otherwise the
//   factory makes an element, which is added (Add) only when it accepts the
//   item. UpdateDataNoCreate updates existing entries only; its key-only form
//   gives each entry its own key as data.
// - A pass: PreProcess marks every entry a leftover; each entry that accepts
//   data stops being one; Process resets each remaining leftover and removes
//   its key (with the usual events and, for an elements owner, disposal after
//   the flush) when its Reset returns false. ForEach skips the leftovers: in
//   a pass only the entries confirmed so far, outside a pass every entry.
// - Errors logged on the "Updatable" logger, nothing thrown:
//   "Not found update interface for '{0}' in container object of type '{1}'."
//   (data type, element type) and "Not found resettable interface for '{0}'."
//   (element type).
// - A factory result that is no TValue throws InvalidCastException; items
//   before it keep their effect.
// - Clear does nothing; Dispose withdraws the dictionary from the storage
//   and empties it. Destroying the dictionary disposes it.
// The leftovers are a sorted buffer reused from pass to pass (one lookup per
// item, no allocation once it has grown); while the map keeps the same
// entries it is kept as it is, and it is let go of before an entry leaves
// the map between passes. Main thread only.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/helpers/TypeNameUtils.h"
#include "core/logging/ILog.h"
#include "core/properties/EventedDictionary.h"
#include "core/properties/IPropertyImpl.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableDetail.h"
#include "core/properties/UpdatablesStorage.h"

namespace CoreGame {

namespace UpdatableDetail {
template <typename R>
concept PairRange = requires(std::ranges::range_reference_t<const R&> item) {
  item.first;
  item.second;
};
}  // namespace UpdatableDetail

template <typename TParentObj, typename TKey, typename TValue>
class UpdatableDictionary : public EventedDictionary<TParentObj, TKey, TValue>,
                            public IPropertyImpl {
  using Base = EventedDictionary<TParentObj, TKey, TValue>;

 public:
  using Map = typename Base::Map;
  using KeyValuePair = typename Base::KeyValuePair;

  explicit UpdatableDictionary(TParentObj* parent, bool ownsElements = true)
      : Base(parent, ownsElements) {
    UpdatablesStorage::AddUpdatableProperty(*this);
  }
  ~UpdatableDictionary() override {
    this->KillLifeToken();
    if (!disposed)
      Dispose();
  }

  // ---- updates that create ----
  template <typename Container, typename KeyProperty, typename Factory>
  UpdatableDictionary& UpdateData(const Container& entries,
                                  KeyProperty&& keyProperty,
                                  Factory&& factoryFunc) {
    for (const auto& item : entries)
      UpdateElement(TKey(keyProperty(item)), item, factoryFunc);
    return *this;
  }

  template <typename Container, typename Factory>
  requires UpdatableDetail::PairRange<Container> UpdatableDictionary& UpdateData(
      const Container& entries,
      Factory&& factoryFunc) {
    for (const auto& pair : entries)
      UpdateElement(TKey(pair.first), pair.second, factoryFunc);
    return *this;
  }

  template <typename TContainerData, typename KeyProperty, typename Factory>
  requires std::is_invocable_v<KeyProperty&, const TContainerData&>
  void UpdateData_Element(const TContainerData& elementValue,
                          KeyProperty&& keyProperty,
                          Factory&& factoryFunc) {
    UpdateElement(TKey(keyProperty(elementValue)), elementValue, factoryFunc);
  }

  template <typename TContainerData, typename Factory>
  requires std::is_invocable_v<Factory&, const TContainerData&>
  void UpdateData_Element(const TKey& elementKey,
                          const TContainerData& elementValue,
                          Factory&& factoryFunc) {
    UpdateElement(elementKey, elementValue, factoryFunc);
  }

  // ---- updates of existing entries only ----
  template <typename Container, typename KeyProperty>
  UpdatableDictionary& UpdateDataNoCreate(const Container& entries, KeyProperty&& keyProperty) {
    for (const auto& item : entries)
      UpdateDataNoCreate_Element(TKey(keyProperty(item)), item);
    return *this;
  }

  // A map of data, or a sequence of keys (each entry gets its key as data).
  template <typename Container>
  UpdatableDictionary& UpdateDataNoCreate(const Container& entries) {
    if constexpr (UpdatableDetail::PairRange<Container>) {
      for (const auto& pair : entries)
        UpdateDataNoCreate_Element(TKey(pair.first), pair.second);
    } else {
      for (const auto& key : entries)
        UpdateDataNoCreate_Element(TKey(key));
    }
    return *this;
  }

  template <typename TContainerData>
  void UpdateDataNoCreate_Element(const TKey& elementKey, const TContainerData& elementValue) {
    if (const Leftover* entry = PassEntry(elementKey)) {
      TValue element = entry->value;
      UpdateIfValid(element, elementKey, elementValue);
      return;
    }
    auto it = FindEntry(elementKey);
    if (it == this->Elements().end())
      return;
    TValue element = it->second;
    UpdateIfValid(element, elementKey, elementValue);
  }

  void UpdateDataNoCreate_Element(const TKey& elementKey) {
    UpdateDataNoCreate_Element(elementKey, elementKey);
  }

  // Every entry that is not a leftover of the running pass, in key order.
  template <typename Callback>
  void ForEach(Callback&& callback) const {
    for (const KeyValuePair& pair : this->Elements()) {
      if (!IsLeftover(pair.first))
        callback(pair);
    }
  }

  // Contents change only through updates and passes.
  void Clear() override {}

  void Dispose() override {
    disposed = true;
    UpdatablesStorage::RemoveUpdatableProperty(*this);
    Base::Dispose();
    toRemove.clear();
    inPass = false;
    mirrorValid = false;
  }

  // ---- IPropertyImpl ----
  IGameCycleChangedObject* GameCicleParent() const override { return Base::GameCicleParent(); }
  const Engine::LifeToken* PropertyLifeToken() const override { return &this->GetLifeToken(); }

  void PreProcess() override {
    if (mirrorValid && mirrorChanges == this->ChangeCount()) {
      // The same entries as at the last pass: the buffer still names them.
      for (Leftover& leftover : toRemove)
        leftover.taken = false;
    } else {
      toRemove.clear();
      toRemove.reserve(this->Elements().size());
      // The map walks in key order, so the buffer comes out sorted.
      for (const KeyValuePair& pair : this->Elements())
        toRemove.push_back(Leftover{pair.first, pair.second, false});
      mirrorChanges = this->ChangeCount();
      mirrorValid = true;
    }
    leftovers = toRemove.size();
    passErasures = this->ErasureCount();
    inPass = true;
  }

  void Process() override {
    for (std::size_t i = 0; i < toRemove.size(); ++i) {
      if (toRemove[i].taken)
        continue;
      toRemove[i].taken = true;
      --leftovers;
      TValue element = toRemove[i].value;
      if (UpdatableDetail::IsNullData(element))
        continue;
      if (auto* resettable = UpdatableDetail::As<IResettableObject>(element)) {
        if (!resettable->Reset())
          this->Remove(toRemove[i].key);
      } else {
        UpdatablesStorage::Log().ErrorFormat("Not found resettable interface for '{0}'.",
                                             {TypeNameUtils::ShortName<TValue>()});
      }
    }
    // Kept for the next pass only while it still matches the map.
    if (mirrorChanges != this->ChangeCount()) {
      toRemove.clear();
      mirrorValid = false;
    }
    inPass = false;
    leftovers = 0;
  }

  void PostProcess() override {}

  std::size_t LeftoverCount() const { return leftovers; }
  bool IsLeftover(const TKey& key) const {
    if (leftovers == 0)
      return false;
    const Leftover* found = Find(key);
    return found != nullptr && !found->taken;
  }

 private:
  template <typename TContainerData, typename Factory>
  void UpdateElement(const TKey& elementKey,
                     const TContainerData& elementValue,
                     Factory& factoryFunc) {
    if (const Leftover* entry = PassEntry(elementKey)) {
      TValue element = entry->value;
      UpdateIfValid(element, elementKey, elementValue);
      return;
    }
    auto it = FindEntry(elementKey);
    if (it != this->Elements().end()) {
      TValue element = it->second;
      UpdateIfValid(element, elementKey, elementValue);
      return;
    }
    TValue made = UpdatableDetail::ConvertElement<TValue>(factoryFunc(elementValue));
    if (UpdateIfValid(made, elementKey, elementValue))
      this->Add(elementKey, std::move(made));
  }

  struct Leftover {
    TKey key;
    TValue value;
    bool taken;
  };

  // Between passes the kept buffer holds only values the map holds too: it
  // goes before any entry leaves, so it keeps no value alive longer. A pass
  // keeps every value it started with until its end, as it always did.
  void BeforeErase() override {
    Base::BeforeErase();
    if (inPass)
      return;
    toRemove.clear();
    mirrorValid = false;
  }

  static bool SameKey(const TKey& a, const TKey& b) {
    const typename Map::key_compare less{};
    return !less(a, b) && !less(b, a);
  }

  // Data mostly comes in key order: the entry after the last one found is
  // tried before a search. The kept iterator is trusted only while nothing
  // was erased from the map since.
  typename Map::const_iterator FindEntry(const TKey& key) const {
    const Map& map = this->Elements();
    if (hintValid && hintErasures == this->ErasureCount()) {
      auto next = std::next(hint);
      if (next != map.end() && SameKey(next->first, key)) {
        hint = next;
        return next;
      }
    }
    auto it = map.find(key);
    hintValid = it != map.end();
    if (hintValid) {
      hint = it;
      hintErasures = this->ErasureCount();
    }
    return it;
  }

  // In a pass the leftovers buffer holds the map's entries as PreProcess
  // found them: while nothing was erased since, an entry found there is the
  // map's entry under that key, found without walking the map's nodes.
  const Leftover* PassEntry(const TKey& key) const {
    if (!inPass || passErasures != this->ErasureCount())
      return nullptr;
    return Find(key);
  }

  const Leftover* Find(const TKey& key) const {
    // The entry last found, then the one after it.
    for (std::size_t at = leftoverHint; at <= leftoverHint + 1; ++at) {
      if (at < toRemove.size() && SameKey(toRemove[at].key, key)) {
        leftoverHint = at;
        return &toRemove[at];
      }
    }
    const typename Map::key_compare less{};
    auto it = std::lower_bound(toRemove.begin(), toRemove.end(), key,
                               [&](const Leftover& l, const TKey& k) { return less(l.key, k); });
    if (it == toRemove.end() || less(key, it->key))
      return nullptr;
    leftoverHint = static_cast<std::size_t>(it - toRemove.begin());
    return &*it;
  }

  template <typename TData>
  bool UpdateIfValid(const TValue& element, const TKey& key, const TData& data) {
    if (!UpdatableDetail::UpdateContainerElement(element, data))
      return false;
    if (leftovers != 0) {
      if (auto* found = const_cast<Leftover*>(Find(key)); found != nullptr && !found->taken) {
        found->taken = true;
        --leftovers;
      }
    }
    return true;
  }

  // The map's entries in key order as the last PreProcess found them, kept
  // while the map keeps them (mirrorChanges); in a pass, its leftovers.
  std::vector<Leftover> toRemove;
  std::size_t leftovers = 0;  // entries of toRemove not yet taken
  uint64_t mirrorChanges = 0;
  bool mirrorValid = false;
  bool inPass = false;
  // Where the last lookups ended (see FindEntry and Find).
  mutable typename Map::const_iterator hint{};
  mutable uint64_t hintErasures = 0;
  mutable bool hintValid = false;
  mutable std::size_t leftoverHint = 0;
  uint64_t passErasures = 0;  // ErasureCount() when toRemove was filled
  bool disposed = false;
};

}  // namespace CoreGame
