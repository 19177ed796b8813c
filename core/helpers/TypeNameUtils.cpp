/*
 * Demangles a runtime type name through the C++ ABI and cuts the qualifiers off its outermost
 * name.
 */
#include "core/helpers/TypeNameUtils.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace CoreGame {

std::string TypeNameUtils::ShortNameOf(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Cut at the last "::" outside template brackets.
  int depth = 0;
  size_t cut = 0;
  // "A::B<C::D>" gives cut = 3 and so "B<C::D>": the inner "::" sits at depth 1.
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '<' || c == '(')
      ++depth;
    else if (c == '>' || c == ')')
      --depth;
    else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':')
      cut = i + 2;
  }
  return name.substr(cut);
}

}  // namespace CoreGame
