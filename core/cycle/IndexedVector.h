#pragma once
// IndexedVector<Key, T, KeyOf>: a dense vector of T and a FlatIndexMap from
// each element's key (KeyOf{}(element), a small integer id or a pointer) to
// its position, kept in step: at most one element per key, found in O(1),
// walked in vector order. The game cycle keeps its tables and queues in
// these.
//
// Guarantees:
// - Find/Contains/PushBackNew/Upsert/SwapErase are O(1) on average; Clear is
//   O(1) for the index and keeps the storage of both halves, so a container
//   that has reached its working size never allocates again.
// - PushBackNew and Upsert append at the back; SwapErase fills the hole with
//   the last element (the order of the rest is not kept); EraseIf keeps the
//   order of what stays.
// - Positions and references are valid until the next call that adds or
//   removes an element; changing an element's key in place is not allowed.
// Not thread-safe.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/cycle/FlatIndexMap.h"

namespace CoreGame {

// The default KeyOf: the element is its own key.
struct IdentityKey {
  template <class T>
  T operator()(const T& value) const {
    return value;
  }
};

template <class Key, class T, class KeyOf = IdentityKey>
class IndexedVector {
 public:
  static constexpr uint32_t npos = FlatIndexMap<Key>::npos;

  // Position of the element with `key`, or npos.
  uint32_t Find(Key key) const { return index_.Find(key); }
  bool Contains(Key key) const { return index_.Contains(key); }

  // Appends `value` unless an element with its key is there; true when appended.
  bool PushBackNew(T value) {
    // TryInsert, not Insert: a present element's position must stay.
    if (!index_.TryInsert(KeyOf{}(value), static_cast<uint32_t>(items_.size())))
      return false;
    items_.push_back(std::move(value));
    return true;
  }

  // Replaces the element with `value`'s key where it stands, or appends.
  void Upsert(T value) {
    const uint32_t pos = index_.Find(KeyOf{}(value));
    if (pos != npos) {
      items_[pos] = std::move(value);
      return;
    }
    PushBackNew(std::move(value));
  }

  // Removes the element with `key`, moving the last element into its place.
  // True when there was one.
  bool SwapErase(Key key) {
    const uint32_t pos = index_.Find(key);
    if (pos == npos)
      return false;
    index_.Erase(key);
    const uint32_t last = static_cast<uint32_t>(items_.size() - 1);
    if (pos != last) {
      items_[pos] = std::move(items_[last]);
      index_.Insert(KeyOf{}(items_[pos]), pos);
    }
    items_.pop_back();
    return true;
  }

  // Removes every element for which `erase(element)` is true, keeping the
  // order of the others.
  template <class Pred>
  void EraseIf(Pred erase) {
    size_t out = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
      if (erase(items_[i])) {
        index_.Erase(KeyOf{}(items_[i]));
        continue;
      }
      if (out != i) {
        items_[out] = std::move(items_[i]);
        index_.Insert(KeyOf{}(items_[out]), static_cast<uint32_t>(out));
      }
      ++out;
    }
    items_.resize(out);
  }

  void Clear() {
    items_.clear();
    index_.Clear();
  }

  // Hands every element over to `out` (emptied first) and leaves this one
  // empty, with as much room as `out` has: two vectors that take turns as
  // the storage keep one size and stop allocating.
  void SwapOut(std::vector<T>& out) {
    out.clear();
    out.swap(items_);
    items_.reserve(out.capacity());
    index_.Clear();
  }

  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  T& operator[](size_t pos) { return items_[pos]; }
  const T& operator[](size_t pos) const { return items_[pos]; }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<T> items_;
  FlatIndexMap<Key> index_;
};

}  // namespace CoreGame
