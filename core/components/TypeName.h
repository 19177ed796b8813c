#pragma once
// TypeName<T>(): the class's short name, without namespaces or template
// arguments ("GameCycleManager" for CoreGame::GameCycleManager). Used for
// singleton object names, resource paths and messages. Computed once per type.
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include <cxxabi.h>

namespace CoreGame {

namespace detail {

inline std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string full = status == 0 && demangled ? demangled.get() : type.name();
  // Cut template arguments, then keep what follows the last "::".
  std::string head = full.substr(0, full.find('<'));
  size_t colon = head.rfind("::");
  return colon == std::string::npos ? head : head.substr(colon + 2);
}

}  // namespace detail

template <class T>
const std::string& TypeName() {
  static const std::string name = detail::ShortTypeName(typeid(T));
  return name;
}

}  // namespace CoreGame
