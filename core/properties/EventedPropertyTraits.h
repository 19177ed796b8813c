#pragma once
// EventedValueTraits: how evented properties and collections compare, dispose
// and print the values they hold.
//
// - Equals: the value type's own equality. Pointer-like values (raw,
//   shared_ptr, unique_ptr) compare by identity, nothing equals only nothing;
//   floating-point values compare exactly, except that NaN equals NaN (a set
//   of NaN over NaN is no change). Types without operator== (protobuf
//   messages) specialise EventedValueTraits in the layer that knows them.
// - IsNull: an empty pointer-like value.
// - Dispose: calls Dispose() on a value that has one (through the pointer for
//   pointer-like values); anything else is left alone.
// - AppendText: the value's own text form: booleans True/False, numbers and
//   texts through TextValue, a pointer-like value through its target, nothing
//   for an empty one; a member ToString() is used when present.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "core/helpers/PointerTraits.h"
#include "core/text/TextValue.h"

namespace CoreGame {

namespace EventedDetail {

using CoreGame::IsPointerLike;
using CoreGame::IsSharedPtr;
using CoreGame::IsUniquePtr;

template <typename T>
concept HasDispose = requires(T& t) {
  t.Dispose();
};

template <typename T>
concept HasToString = requires(const T& t) {
  { t.ToString() } -> std::convertible_to<std::string>;
};

}  // namespace EventedDetail

template <typename T>
struct EventedValueTraits {
  static bool Equals(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
      // NaN is the one value unequal to itself (spares this header <cmath>).
      return a == b || (a != a && b != b);
    } else {
      return a == b;
    }
  }

  static bool IsNull(const T& v) {
    if constexpr (EventedDetail::IsPointerLike<T>) {
      return v == nullptr;
    } else {
      return false;
    }
  }

  static void Dispose(T& v) {
    if constexpr (EventedDetail::IsPointerLike<T>) {
      using Target = std::remove_reference_t<decltype(*v)>;
      if constexpr (EventedDetail::HasDispose<Target>) {
        if (v != nullptr)
          v->Dispose();
      }
    } else if constexpr (EventedDetail::HasDispose<T>) {
      v.Dispose();
    }
  }

  static void AppendText(std::string& out, const T& v) {
    if constexpr (EventedDetail::IsPointerLike<T>) {
      using Target = std::remove_cvref_t<decltype(*v)>;
      if (v != nullptr)
        EventedValueTraits<Target>::AppendText(out, *v);
    } else if constexpr (EventedDetail::HasToString<T>) {
      out += v.ToString();
    } else if constexpr (std::is_constructible_v<TextValue, const T&>) {
      TextValue(v).AppendTo(out);
    } else {
      out += typeid(T).name();
    }
  }
};

}  // namespace CoreGame
