#pragma once
// BaseUtils: class-level helpers shared by the client.
//
// Enumeration values kept without their static type (BoxedEnum):
// - ToInt32 gives the value of an enumeration whose underlying type is a
//   signed 32-bit integer; any other width throws InvalidCastException.
// - Equals is true when both are absent, or both hold the same enumeration
//   type with the same value; the typed form only when `first` holds a value
//   of E equal to `second`.
#include <cstdint>
#include <optional>
#include <type_traits>

#include "core/Exceptions.h"
#include "core/helpers/BoxedEnum.h"

namespace CoreGame {

class BaseUtils {
 public:
  static int32_t ToInt32(const BoxedEnum& value) {
    if (!value.IsInt32()) throw InvalidCastException();
    return static_cast<int32_t>(value.bits_);
  }

  static bool Equals(const std::optional<BoxedEnum>& first, const std::optional<BoxedEnum>& second) {
    if (!first || !second) return !first && !second;
    return *first == *second;
  }

  template <typename E>
    requires std::is_enum_v<E>
  static bool Equals(const std::optional<BoxedEnum>& first, E second) {
    if (!first) return false;
    const std::optional<E> value = first->As<E>();
    return value && *value == second;
  }
};

}  // namespace CoreGame
