#pragma once
// IdUtils: a 64-bit value split into two 32-bit halves and joined again,
// bit for bit (exact inverses for every input).
#include <cstdint>

namespace CoreGame {

class IdUtils {
 public:
  // intValue1 gets the low 32 bits, intValue2 the high 32 bits.
  static void LongToTwoInt(int64_t longValue, int32_t& intValue1, int32_t& intValue2) {
    const uint64_t bits = static_cast<uint64_t>(longValue);
    intValue1 = static_cast<int32_t>(static_cast<uint32_t>(bits));
    intValue2 = static_cast<int32_t>(static_cast<uint32_t>(bits >> 32));
  }

  static int64_t TwoIntToLong(int32_t intValue1, int32_t intValue2) {
    const uint64_t bits = (uint64_t(uint32_t(intValue2)) << 32) | uint64_t(uint32_t(intValue1));
    return static_cast<int64_t>(bits);
  }
};

}  // namespace CoreGame
