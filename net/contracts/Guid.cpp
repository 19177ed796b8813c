#include "net/contracts/Guid.h"

#include "engine/platform/Random.h"

namespace KelvraLib {

std::string NewGuid() {
  static constexpr char kHex[] = "0123456789abcdef";
  uint8_t bytes[16];
  for (int half = 0; half < 2; ++half) {
    uint64_t bits = Engine::Random::Source().NextU64();
    for (int i = 0; i < 8; ++i) {
      bytes[half * 8 + i] = static_cast<uint8_t>(bits >> (i * 8));
    }
  }
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
  std::string text;
  text.reserve(36);
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10)
      text.push_back('-');
    text.push_back(kHex[bytes[i] >> 4]);
    text.push_back(kHex[bytes[i] & 0x0F]);
  }
  return text;
}

}  // namespace KelvraLib
