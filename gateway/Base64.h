#pragma once
// Base64: strict decoding of the standard alphabet with '=' padding. White
// space is skipped; any other character outside the alphabet, a length that
// is not a multiple of four, or misplaced padding throws CoreGame::Exception.
#include <cstdint>
#include <string_view>
#include <vector>

namespace NetProto {

class Base64 {
 public:
  static std::vector<uint8_t> Decode(std::string_view text);
};

}  // namespace NetProto
