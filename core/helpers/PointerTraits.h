#pragma once
// Compile-time tests for the pointer-like holders the containers and
// properties treat specially (identity equality, null checks, ownership).
#include <memory>
#include <type_traits>

namespace CoreGame {

template <typename T>
struct IsUniquePtr : std::false_type {};
template <typename T, typename D>
struct IsUniquePtr<std::unique_ptr<T, D>> : std::true_type {};

template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <typename T>
constexpr bool IsPointerLike =
    std::is_pointer_v<T> || IsUniquePtr<T>::value || IsSharedPtr<T>::value;

}  // namespace CoreGame
