#pragma once
// TypeNameUtils::ShortName<T>(): a type's name without namespaces, for log
// texts. Pointer-like types (raw, shared_ptr, unique_ptr) and cv-qualifiers
// are looked through, so a container of shared_ptr<BM_Task> names "BM_Task";
// the common built-in types get their platform-neutral names ("UInt32",
// "String"...). Computed once per type.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace CoreGame {

class TypeNameUtils {
 public:
  template <typename T>
  static const std::string& ShortName() {
    using U = Bare<T>;
    static const std::string name =
        BuiltinName<U>() ? std::string(BuiltinName<U>()) : ShortNameOf(typeid(U));
    return name;
  }

  // Demangled name with the namespace qualifiers of the outer type removed.
  static std::string ShortNameOf(const std::type_info& type);

 private:
  template <typename T>
  struct Strip {
    using type = T;
  };
  template <typename T>
  struct Strip<T*> : Strip<std::remove_cv_t<T>> {};
  template <typename T>
  struct Strip<std::shared_ptr<T>> : Strip<std::remove_cv_t<T>> {};
  template <typename T, typename D>
  struct Strip<std::unique_ptr<T, D>> : Strip<std::remove_cv_t<T>> {};
  template <typename T>
  using Bare = typename Strip<std::remove_cvref_t<T>>::type;

  template <typename T>
  static constexpr const char* BuiltinName() {
    if constexpr (std::is_same_v<T, bool>)
      return "Boolean";
    else if constexpr (std::is_same_v<T, int8_t>)
      return "SByte";
    else if constexpr (std::is_same_v<T, uint8_t>)
      return "Byte";
    else if constexpr (std::is_same_v<T, int16_t>)
      return "Int16";
    else if constexpr (std::is_same_v<T, uint16_t>)
      return "UInt16";
    else if constexpr (std::is_same_v<T, int32_t>)
      return "Int32";
    else if constexpr (std::is_same_v<T, uint32_t>)
      return "UInt32";
    else if constexpr (std::is_same_v<T, int64_t>)
      return "Int64";
    else if constexpr (std::is_same_v<T, uint64_t>)
      return "UInt64";
    else if constexpr (std::is_same_v<T, float>)
      return "Single";
    else if constexpr (std::is_same_v<T, double>)
      return "Double";
    else if constexpr (std::is_same_v<T, std::string>)
      return "String";
    else
      return nullptr;
  }
};

}  // namespace CoreGame
