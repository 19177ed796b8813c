/*
 * Demangles type names through the C++ ABI, keeping the raw name on failure.
 */
#include "core/events/EntryDispatcherByObject.h"

#include <cstdlib>

#include <cxxabi.h>

namespace CoreGame {

std::string DispatchTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // Frees the malloc'ed buffer only after the copy; null is harmless.
  std::free(demangled);
  return name;
}

}  // namespace CoreGame
