#pragma once
// BoxedEnum: an enumeration value kept without its static type (the screens
// controller keeps screen types so). It remembers the enumeration type, the
// value's bits and the underlying type; BaseUtils compares and converts it.
#include <cstdint>
#include <optional>
#include <type_traits>
#include <typeindex>

namespace CoreGame {

class BoxedEnum {
 public:
  template <typename E>
  requires std::is_enum_v<E> BoxedEnum(E value)  // NOLINT: implicit, like boxing
      : type_(typeid(E)),
        bits_(static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(value))),
        isInt32_(std::is_same_v<std::underlying_type_t<E>, int32_t>) {}

  std::type_index Type() const { return type_; }
  // Whether the enumeration's underlying type is a signed 32-bit integer.
  bool IsInt32() const { return isInt32_; }

  template <typename E>
  bool Is() const {
    return type_ == std::type_index(typeid(E));
  }
  // The value as E, or nothing when the box holds another type.
  template <typename E>
  std::optional<E> As() const {
    if (!Is<E>())
      return std::nullopt;
    return static_cast<E>(static_cast<std::underlying_type_t<E>>(bits_));
  }

  bool operator==(const BoxedEnum& other) const {
    return type_ == other.type_ && bits_ == other.bits_;
  }

 private:
  friend class BaseUtils;
  std::type_index type_;
  int64_t bits_;
  bool isInt32_;
};

}  // namespace CoreGame
