#pragma once
// Hand-built protobuf encodings for tests that fix the order of map entries
// or fields the writer would not produce.
#include <cstdint>
#include <string>
#include <string_view>

namespace ViewData2Test {

inline std::string Varint(uint64_t v) {
  std::string out;
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7F) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
  return out;
}

inline std::string Len(int number, std::string_view bytes) {
  return Varint((static_cast<uint64_t>(number) << 3) | 2) + Varint(bytes.size()) +
         std::string(bytes);
}

inline std::string VarintField(int number, uint64_t v) {
  return Varint(static_cast<uint64_t>(number) << 3) + Varint(v);
}

inline std::string MapEntry(int number, std::string_view key, std::string_view value) {
  return Len(number, Len(1, key) + Len(2, value));
}

}  // namespace ViewData2Test
