#pragma once
// Helpers shared by the updatable containers: how a held value is seen as an
// update interface, how missing data is recognised, how values are made and
// how factory results are converted to the element type.
//
// - As<I>(v): the object a value refers to (through raw, shared and unique
//   pointers) as interface I, or nullptr for an empty pointer, a plain value
//   or an object that is no I.
// - IsNullData(d): an empty pointer or optional is "no data".
// - MakeValue<TValue>(args...): a new object for pointer-like values,
//   TValue(args...) otherwise.
// - UpdateContainerElement(element, data): a container element's data step: false
//   for an empty element, one that is no IUpdatableObject<TData> (logged
//   on the "Updatable" logger) or one that refuses the data; otherwise
//   updates it and returns true.
// - ConvertElement<TValue>(x): a factory result as the element type; a
//   non-empty result that is no TValue throws InvalidCastException.
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/Exceptions.h"
#include "core/helpers/TypeNameUtils.h"
#include "core/logging/ILog.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatablesStorage.h"

namespace CoreGame::UpdatableDetail {

template <typename T>
struct PointerTraits {
  static constexpr bool isPointer = false;
};
template <typename T>
struct PointerTraits<T*> {
  static constexpr bool isPointer = true;
  using Element = T;
};
template <typename T>
struct PointerTraits<std::shared_ptr<T>> {
  static constexpr bool isPointer = true;
  static constexpr bool isShared = true;
  using Element = T;
};
template <typename T, typename D>
struct PointerTraits<std::unique_ptr<T, D>> {
  static constexpr bool isPointer = true;
  static constexpr bool isUnique = true;
  using Element = T;
};

template <typename T>
constexpr bool IsPointerLike = PointerTraits<std::remove_cvref_t<T>>::isPointer;

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
bool IsNullData(const T& data) {
  if constexpr (IsPointerLike<T>) {
    return data == nullptr;
  } else if constexpr (IsOptional<T>::value) {
    return !data.has_value();
  } else {
    return false;
  }
}

template <typename I, typename TValue>
I* As(const TValue& value) {
  if constexpr (IsPointerLike<TValue>) {
    using Element =
        std::remove_const_t<typename PointerTraits<std::remove_cvref_t<TValue>>::Element>;
    if (value == nullptr)
      return nullptr;
    auto* target = const_cast<Element*>(&*value);
    if constexpr (std::is_convertible_v<Element*, I*>) {
      return target;
    } else if constexpr (std::is_polymorphic_v<Element>) {
      return dynamic_cast<I*>(target);
    } else {
      return nullptr;
    }
  } else {
    return nullptr;
  }
}

template <typename TValue, typename... Args>
TValue MakeValue(Args&&... args) {
  using Traits = PointerTraits<TValue>;
  if constexpr (Traits::isPointer) {
    using Element = typename Traits::Element;
    if constexpr (requires { Traits::isShared; }) {
      return std::make_shared<Element>(std::forward<Args>(args)...);
    } else if constexpr (requires { Traits::isUnique; }) {
      return std::make_unique<Element>(std::forward<Args>(args)...);
    } else {
      static_assert(sizeof(TValue) == 0, "an updatable property cannot own a raw pointer's target");
    }
  } else {
    return TValue(std::forward<Args>(args)...);
  }
}

template <typename TValue, typename TNewValue>
TValue ConvertElement(TNewValue&& made) {
  using Made = std::remove_cvref_t<TNewValue>;
  if constexpr (std::is_convertible_v<TNewValue&&, TValue>) {
    return TValue(std::forward<TNewValue>(made));
  } else if constexpr (requires {
                         PointerTraits<Made>::isShared;
                         PointerTraits<TValue>::isShared;
                       }) {
    if (made == nullptr)
      return nullptr;
    auto cast = std::dynamic_pointer_cast<typename PointerTraits<TValue>::Element>(
        std::forward<TNewValue>(made));
    if (!cast)
      throw InvalidCastException();
    return cast;
  } else {
    static_assert(sizeof(TNewValue) == 0, "factory result cannot become the element type");
  }
}

template <typename TData, typename TValue>
bool UpdateContainerElement(const TValue& element, const TData& data) {
  if (IsNullData(element))
    return false;
  auto* updatable = As<IUpdatableObject<TData>>(element);
  if (updatable == nullptr) {
    UpdatablesStorage::Log().ErrorFormat(
        "Not found update interface for '{0}' in container object of type '{1}'.",
        {TypeNameUtils::ShortName<TData>(), TypeNameUtils::ShortName<TValue>()});
    return false;
  }
  if (!updatable->IsValidData(data))
    return false;
  updatable->UpdateData(data);
  return true;
}

}  // namespace CoreGame::UpdatableDetail
