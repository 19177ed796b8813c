#pragma once
// CrcGenerateUtils: CRC-32 exactly as zlib computes it (reflected polynomial
// 0xEDB88320, register starting at 0xFFFFFFFF, result complemented), fed
// incrementally or computed in one call. Table-driven: one lookup per byte.
//
// Guarantees:
// - Value/Compute return the CRC's bits as a signed 32-bit integer.
// - Update with a negative count throws ArgumentOutOfRangeException("count")
//   before feeding anything; a range reaching past the data throws
//   IndexOutOfRangeException after the bytes before it were fed.
// Instances share only the table, built once and read-only afterwards.
#include <array>
#include <cstdint>
#include <span>

namespace CoreGame {

class CrcGenerateUtils {
 public:
  static constexpr uint32_t kCrcPoly = 0xEDB88320u;
  static constexpr uint32_t kInitial = 0xFFFFFFFFu;
  static const std::array<uint32_t, 256> Table;

  CrcGenerateUtils() = default;

  void Init() { value = kInitial; }
  void UpdateByte(uint8_t b) { value = Table[(value ^ b) & 0xFFu] ^ (value >> 8); }
  void Update(std::span<const uint8_t> data, int32_t offset, int32_t count);
  int32_t Value() const { return static_cast<int32_t>(~value); }

  static int32_t Compute(std::span<const uint8_t> data, int32_t offset, int32_t count);
  // The whole span; a span over part of an array is the segment form.
  static int32_t Compute(std::span<const uint8_t> data);

 private:
  uint32_t value = kInitial;
};

}  // namespace CoreGame
