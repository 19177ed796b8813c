#pragma once
// ConfigTable<K, V>: a read-only dictionary of config records keyed by a
// config key (text or unsigned 32-bit), as the config accessors expose them.
//
// Guarantees:
// - Entries keep the order in which they were added, which is the order of
//   the records in the config's list or map as the payload holds them; every
//   walk (range-for, KeyAt/ValueAt) visits them in that order.
// - Find(key): the record; a missing key is CoreGame::NullReferenceException
//   "Element with <key> not found." (the key in decimal for numbers).
//   TryFind(key): a pointer to the record or null. One hashed lookup each;
//   text keys are looked up by std::string_view without a copy.
// - find/end/->second also serve StandardContainersExtension::Find.
// - Add never replaces: a key already present is
//   CoreGame::DuplicateKeyException and leaves the table unchanged.
// - Add(key, const V&) keeps a pointer to a record owned elsewhere (the
//   parsed payload that the accessor keeps alive); Emplace(key, V&&) owns the
//   value (converted records, plain numbers). Records never move once added.
// Filled by the accessor while configs are parsed, read-only afterwards.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Exceptions.h"

namespace CoreGameImpl {

namespace detail {

struct TextKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const noexcept {
    return std::hash<std::string_view>{}(key);
  }
};

template <class K>
struct KeyTraits {
  using Lookup = K;
  using Index = std::unordered_map<K, uint32_t>;
  static std::string Text(const K& key) { return std::to_string(key); }
};

template <>
struct KeyTraits<std::string> {
  using Lookup = std::string_view;
  using Index = std::unordered_map<std::string, uint32_t, TextKeyHash, std::equal_to<>>;
  static std::string Text(std::string_view key) { return std::string(key); }
};

}  // namespace detail

template <class K, class V>
class ConfigTable {
  using Traits = detail::KeyTraits<K>;

 public:
  using key_type = K;
  using mapped_type = V;
  using LookupKey = typename Traits::Lookup;

  // What iteration yields: references to the key and the record.
  struct EntryRef {
    const K& first;
    const V& second;
  };

  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = EntryRef;
    using difference_type = std::ptrdiff_t;
    using reference = EntryRef;

    struct Arrow {
      EntryRef ref;
      const EntryRef* operator->() const { return &ref; }
    };

    const_iterator() = default;
    EntryRef operator*() const { return EntryRef{slot_->key, *slot_->value}; }
    Arrow operator->() const { return Arrow{**this}; }
    const_iterator& operator++() {
      ++slot_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++slot_;
      return old;
    }
    const_iterator& operator--() {
      --slot_;
      return *this;
    }
    const_iterator& operator+=(difference_type n) {
      slot_ += n;
      return *this;
    }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return a.slot_ - b.slot_;
    }
    friend bool operator==(const const_iterator&, const const_iterator&) = default;

   private:
    friend class ConfigTable;
    struct SlotView {
      K key;
      const V* value;
    };
    explicit const_iterator(const SlotView* slot) : slot_(slot) {}
    const SlotView* slot_ = nullptr;
  };
  using iterator = const_iterator;

  ConfigTable() = default;
  ConfigTable(const ConfigTable&) = delete;
  ConfigTable& operator=(const ConfigTable&) = delete;
  ConfigTable(ConfigTable&&) noexcept = default;
  ConfigTable& operator=(ConfigTable&&) noexcept = default;

  std::size_t size() const { return slots_.size(); }
  bool empty() const { return slots_.empty(); }
  const_iterator begin() const { return const_iterator(slots_.data()); }
  const_iterator end() const { return const_iterator(slots_.data() + slots_.size()); }

  const_iterator find(LookupKey key) const {
    auto it = index_.find(key);
    return it == index_.end() ? end() : begin() + it->second;
  }
  bool Contains(LookupKey key) const { return index_.find(key) != index_.end(); }

  const V* TryFind(LookupKey key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : slots_[it->second].value;
  }
  const V& Find(LookupKey key) const {
    if (const V* value = TryFind(key))
      return *value;
    throw CoreGame::NullReferenceException("Element with " + Traits::Text(key) + " not found.");
  }

  const K& KeyAt(std::size_t i) const { return slots_[i].key; }
  const V& ValueAt(std::size_t i) const { return *slots_[i].value; }

  // Filling (the accessor's descriptors).
  void Add(K key, const V& value) { Insert(std::move(key), &value); }
  void Emplace(K key, V value) {
    if (Contains(key))
      throw CoreGame::DuplicateKeyException(Traits::Text(key));
    owned_.push_back(std::make_unique<V>(std::move(value)));
    Insert(std::move(key), owned_.back().get());
  }
  void Reserve(std::size_t n) {
    slots_.reserve(n);
    index_.reserve(n);
  }

 private:
  using Slot = typename const_iterator::SlotView;

  void Insert(K key, const V* value) {
    auto [it, added] = index_.try_emplace(key, static_cast<uint32_t>(slots_.size()));
    if (!added)
      throw CoreGame::DuplicateKeyException(Traits::Text(key));
    try {
      slots_.push_back(Slot{std::move(key), value});
    } catch (...) {
      index_.erase(it);
      throw;
    }
  }

  std::vector<Slot> slots_;
  typename Traits::Index index_;
  // Held one by one, so that a table may be declared with V still incomplete:
  // the accessors name their records without including the message code.
  std::vector<std::unique_ptr<V>> owned_;
};

}  // namespace CoreGameImpl
