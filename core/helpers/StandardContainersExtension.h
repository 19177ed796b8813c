#pragma once
// StandardContainersExtension: stateless helpers over the standard containers.
//
// - Find(map, key): the value under `key`; a missing key is a programming or
//   data error and raises NullReferenceException "Element with <key> not
//   found." (a text key as it stands, an integer key in decimal).
// - TryFind(map, key): the value, or the value type's empty value (0, nullptr,
//   an empty string) when the key is absent. For unique_ptr values it returns
//   the raw pointer. It cannot tell an absent key from a stored empty value.
//   Both make exactly one lookup (`find`), never a walk.
// - FindIndex / Exists over any range: ArgumentNullException naming "items"
//   or "predicate" (a null pointer to the range, an empty std::function or a
//   null function pointer), checked before the walk, even on an empty range.
// - Any / All / ForEach: a null callable raises NullReferenceException only
//   when the first element is reached, so an empty range never checks it.
// - Contains(range, value): element equality; a null pointer-like element met
//   before a match raises NullReferenceException (the element is asked).
// - TryFindNode / Contains(list, match) / RemoveAll on std::list.
//
// Every walk stops at the first element that decides it and allocates
// nothing. Errors of predicates, actions and callbacks reach the caller
// unchanged. Callbacks must not change the container being walked.
// Main thread only.
#include <concepts>
#include <cstdint>
#include <functional>
#include <iterator>
#include <list>
#include <memory>
#include <ranges>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/Exceptions.h"
#include "core/helpers/PointerTraits.h"

namespace CoreGame::StandardContainersExtension {

namespace detail {

template <typename T>
struct IsStdFunction : std::false_type {};
template <typename Sig>
struct IsStdFunction<std::function<Sig>> : std::true_type {};

// A callable that can be "missing": an empty std::function, a null pointer.
template <typename F>
constexpr bool IsNullable =
    IsStdFunction<std::remove_cvref_t<F>>::value || std::is_pointer_v<std::remove_cvref_t<F>> ||
    std::is_null_pointer_v<std::remove_cvref_t<F>>;

template <typename F>
bool IsMissing(const F& f) {
  if constexpr (std::is_null_pointer_v<std::remove_cvref_t<F>>) {
    return true;
  } else if constexpr (IsNullable<F>) {
    return !f;
  } else {
    return false;
  }
}

using CoreGame::IsPointerLike;
using CoreGame::IsSharedPtr;
using CoreGame::IsUniquePtr;

// Key types may opt into their own text form through an ADL ToString(key).
template <typename K>
concept HasAdlToString = requires(const K& k) {
  { ToString(k) } -> std::convertible_to<std::string>;
};

template <typename K>
std::string KeyText(const K& key) {
  if constexpr (std::is_convertible_v<const K&, std::string_view>) {
    return std::string(std::string_view(key));
  } else if constexpr (HasAdlToString<K>) {
    return ToString(key);
  } else if constexpr (std::is_same_v<K, bool>) {
    return key ? "True" : "False";
  } else if constexpr (std::is_integral_v<K>) {
    return std::to_string(key);
  } else if constexpr (std::is_enum_v<K>) {
    return std::to_string(static_cast<std::underlying_type_t<K>>(key));
  } else {
    std::ostringstream out;
    if constexpr (requires { out << key; }) {
      out << key;
    } else {
      out << static_cast<const void*>(&key);
    }
    return out.str();
  }
}

// The element's own equality: pointer-like elements are asked through their
// pointee when it is comparable (and a null element cannot be asked),
// otherwise they compare by identity.
template <typename E, typename V>
bool ElementEquals(const E& element, const V& value) {
  if constexpr (IsPointerLike<E>) {
    if (element == nullptr)
      throw NullReferenceException();
    using Pointee = std::remove_cvref_t<decltype(*element)>;
    if constexpr (IsPointerLike<V>) {
      if constexpr (std::equality_comparable<Pointee>) {
        return value != nullptr && *element == *value;
      } else {
        return &*element == &*value;
      }
    } else {
      return *element == value;
    }
  } else {
    return element == value;
  }
}

}  // namespace detail

// ---- keyed lookups ---------------------------------------------------------

template <typename Map, typename Key>
auto Find(Map& container, const Key& key) -> decltype((container.find(key)->second)) {
  auto it = container.find(key);
  if (it == container.end()) {
    throw NullReferenceException("Element with " + detail::KeyText(key) + " not found.");
  }
  return it->second;
}

template <typename Map, typename Key>
auto TryFind(const Map& container, const Key& key) {
  using Value = std::remove_cvref_t<decltype(container.find(key)->second)>;
  auto it = container.find(key);
  if constexpr (detail::IsUniquePtr<Value>::value) {
    return it == container.end() ? nullptr : it->second.get();
  } else {
    return it == container.end() ? Value{} : it->second;
  }
}

// ---- predicate walks -------------------------------------------------------

template <typename Range, typename Predicate>
int FindIndex(const Range& items, const Predicate& predicate) {
  if (detail::IsMissing(predicate))
    throw ArgumentNullException("predicate");
  int index = 0;
  for (const auto& item : items) {
    if (std::invoke(predicate, item))
      return index;
    ++index;
  }
  return -1;
}

template <typename Range, typename Predicate>
int FindIndex(const Range* items, const Predicate& predicate) {
  if (items == nullptr)
    throw ArgumentNullException("items");
  return FindIndex(*items, predicate);
}

template <typename Range, typename Predicate>
bool Exists(const Range& items, const Predicate& predicate) {
  return FindIndex(items, predicate) != -1;
}

template <typename Range, typename Predicate>
bool Exists(const Range* items, const Predicate& predicate) {
  if (items == nullptr)
    throw ArgumentNullException("items");
  return Exists(*items, predicate);
}

template <typename Range, typename Match>
bool Any(const Range& sequence, const Match& match) {
  for (const auto& item : sequence) {
    if (detail::IsMissing(match))
      throw NullReferenceException();
    if (std::invoke(match, item))
      return true;
  }
  return false;
}

template <typename Range, typename Match>
bool All(const Range& sequence, const Match& match) {
  for (const auto& item : sequence) {
    if (detail::IsMissing(match))
      throw NullReferenceException();
    if (!std::invoke(match, item))
      return false;
  }
  return true;
}

// Collection form: `value` is compared with each element. Not chosen when
// the second argument is a predicate over the elements of a std::list (that
// is the linked-list form below).
template <typename Range, typename Value>
requires(!std::predicate<const Value&, const std::ranges::range_value_t<Range>&>) bool Contains(
    const Range& sequence,
    const Value& value) {
  for (const auto& item : sequence) {
    if (detail::ElementEquals(item, value))
      return true;
  }
  return false;
}

template <typename Range, typename Action>
void ForEach(Range& sequence, const Action& action) {
  for (auto& item : sequence) {
    if (detail::IsMissing(action))
      throw NullReferenceException();
    std::invoke(action, item);
  }
}

template <typename Range, typename Action>
void ForEach(const Range& sequence, const Action& action) {
  for (const auto& item : sequence) {
    if (detail::IsMissing(action))
      throw NullReferenceException();
    std::invoke(action, item);
  }
}

// ---- linked lists ----------------------------------------------------------

// The first node whose value satisfies `match`; list.end() when there is none.
template <typename T, typename Alloc, typename Match>
auto TryFindNode(std::list<T, Alloc>& list, const Match& match) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (detail::IsMissing(match))
      throw NullReferenceException();
    if (std::invoke(match, *it))
      return it;
  }
  return list.end();
}

template <typename T, typename Alloc, typename Match>
auto TryFindNode(const std::list<T, Alloc>& list, const Match& match) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (detail::IsMissing(match))
      throw NullReferenceException();
    if (std::invoke(match, *it))
      return it;
  }
  return list.end();
}

template <typename T, typename Alloc, typename Match>
requires std::predicate<const Match&, const T&>
bool Contains(const std::list<T, Alloc>& list, const Match& match) {
  return TryFindNode(list, match) != list.end();
}

// Unlinks every node whose value satisfies `match`. Each node is visited
// once; `removeCallback`, when given, sees the value before its node leaves.
template <typename T, typename Alloc, typename Match, typename RemoveCallback>
void RemoveAll(std::list<T, Alloc>& list,
               const Match& match,
               const RemoveCallback& removeCallback) {
  auto it = list.begin();
  while (it != list.end()) {
    auto next = std::next(it);
    if (detail::IsMissing(match))
      throw NullReferenceException();
    if (std::invoke(match, *it)) {
      if constexpr (!std::is_null_pointer_v<RemoveCallback>) {
        if (!detail::IsMissing(removeCallback))
          std::invoke(removeCallback, *it);
      }
      list.erase(it);
    }
    it = next;
  }
}

template <typename T, typename Alloc, typename Match>
void RemoveAll(std::list<T, Alloc>& list, const Match& match) {
  RemoveAll(list, match, nullptr);
}

}  // namespace CoreGame::StandardContainersExtension
