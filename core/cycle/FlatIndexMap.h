#pragma once
// Open-addressing map from a small key (an integer id or a pointer) to a
// 32-bit index, used by the game cycle for its id and item lookups.
//
// Guarantees: Find/Insert/Erase are O(1) on average; Clear is O(1) (slots are
// stamped with a generation, so clearing only bumps it); memory is kept
// across Clear and Erase, so a map that has reached its working size never
// allocates again. The key value `Key{}` (0 / nullptr) is allowed.
// Not thread-safe.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

namespace CoreGame {

template <class Key>
class FlatIndexMap {
  static_assert(std::is_integral_v<Key> || std::is_pointer_v<Key>,
                "small trivially comparable keys only");

 public:
  static constexpr uint32_t npos = UINT32_MAX;

  uint32_t Find(Key key) const {
    if (size_ == 0)
      return npos;
    size_t i = Home(key);
    while (Used(i)) {
      if (slots_[i].key == key)
        return slots_[i].value;
      i = (i + 1) & mask_;
    }
    return npos;
  }

  bool Contains(Key key) const { return Find(key) != npos; }

  // Inserts or overwrites. Returns true when the key was new.
  bool Insert(Key key, uint32_t value) {
    if ((size_ + 1) * 4 > slots_.size() * 3)
      Grow();
    size_t i = Home(key);
    while (Used(i)) {
      if (slots_[i].key == key) {
        slots_[i].value = value;
        return false;
      }
      i = (i + 1) & mask_;
    }
    slots_[i] = Slot{key, value, generation_};
    ++size_;
    return true;
  }

  // Inserts only a new key; a present key keeps its value. Returns true when
  // the key was new.
  bool TryInsert(Key key, uint32_t value) {
    if ((size_ + 1) * 4 > slots_.size() * 3)
      Grow();
    size_t i = Home(key);
    while (Used(i)) {
      if (slots_[i].key == key)
        return false;
      i = (i + 1) & mask_;
    }
    slots_[i] = Slot{key, value, generation_};
    ++size_;
    return true;
  }

  // Returns true when the key was present.
  bool Erase(Key key) {
    if (size_ == 0)
      return false;
    size_t i = Home(key);
    while (Used(i)) {
      if (slots_[i].key == key) {
        RemoveAt(i);
        return true;
      }
      i = (i + 1) & mask_;
    }
    return false;
  }

  void Clear() {
    if (size_ == 0)
      return;
    size_ = 0;
    if (++generation_ == 0) {
      // Generation wrapped: stale stamps could read as live again.
      for (auto& s : slots_)
        s.generation = 0;
      generation_ = 1;
    }
  }

  size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  void Reserve(size_t count) {
    while (count * 4 > slots_.size() * 3)
      Grow();
  }

 private:
  struct Slot {
    Key key{};
    uint32_t value = 0;
    uint32_t generation = 0;  // live when equal to generation_
  };

  bool Used(size_t i) const { return slots_[i].generation == generation_; }

  size_t Home(Key key) const {
    uint64_t h;
    if constexpr (std::is_pointer_v<Key>) {
      h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
    } else {
      h = static_cast<uint64_t>(key);
    }
    // Fibonacci hashing spreads sequential ids and aligned pointers alike.
    h *= 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 32) & mask_;
  }

  // Backward-shift deletion keeps probe chains intact without tombstones.
  void RemoveAt(size_t hole) {
    size_t j = hole;
    for (;;) {
      j = (j + 1) & mask_;
      if (!Used(j))
        break;
      size_t home = Home(slots_[j].key);
      // Move j into the hole when its home is not cyclically in (hole, j].
      bool between = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
      if (!between) {
        slots_[hole] = slots_[j];
        hole = j;
      }
    }
    slots_[hole].generation = generation_ - 1;
    --size_;
  }

  void Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    uint32_t oldGeneration = generation_;
    size_t capacity = old.empty() ? 16 : old.size() * 2;
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    generation_ = 1;
    size_ = 0;
    for (const auto& s : old) {
      if (s.generation == oldGeneration)
        Insert(s.key, s.value);
    }
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  size_t size_ = 0;
  uint32_t generation_ = 1;
};

}  // namespace CoreGame
