#pragma once
// Rc4: the RC4 stream cipher (the published algorithm), one keystream that
// continues across calls: transforming two blocks one after the other gives
// the bytes of transforming their concatenation. Enciphering and
// deciphering are the same operation. The gateway protocol fixes it; it
// obscures traffic, it does not protect it.
#include <array>
#include <cstdint>
#include <span>

namespace NetProto {

class Rc4 {
 public:
  explicit Rc4(std::span<const uint8_t> key);
  void Transform(std::span<uint8_t> data);

 private:
  std::array<uint8_t, 256> s{};
  uint8_t i = 0;
  uint8_t j = 0;
};

}  // namespace NetProto
