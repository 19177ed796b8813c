#pragma once
// "0A 00 18 DC 0B" -> those bytes, for wire-format assertions.
#include <sstream>
#include <string>

namespace ServiceSchemaTest {

inline std::string Hex(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  unsigned value = 0;
  while (in >> std::hex >> value)
    out.push_back(static_cast<char>(value));
  return out;
}

}  // namespace ServiceSchemaTest
