/*
 * RC4 stream cipher: the key shuffles a 256-byte table, and Transform XORs data with a keystream
 * that continues across calls, so the same call enciphers and deciphers, and bytes must come in
 * stream order.
 */
#include "gateway/Rc4.h"

#include <utility>

namespace NetProto {

Rc4::Rc4(std::span<const uint8_t> key) {
  for (size_t n = 0; n < 256; ++n)
    s[n] = static_cast<uint8_t>(n);
  // Also keeps `n % key.size()` from dividing by zero.
  if (key.empty())
    return;
  uint8_t k = 0;
  for (size_t n = 0; n < 256; ++n) {
    k = static_cast<uint8_t>(k + s[n] + key[n % key.size()]);
    std::swap(s[n], s[k]);
  }
}

void Rc4::Transform(std::span<uint8_t> data) {
  // The indices live in registers for the loop; the state is written back.
  uint8_t x = i;
  uint8_t y = j;
  uint8_t* state = s.data();
  for (uint8_t& byte : data) {
    // Wraps from 255 to 0, staying inside the table.
    x = static_cast<uint8_t>(x + 1);
    const uint8_t sx = state[x];
    y = static_cast<uint8_t>(y + sx);
    const uint8_t sy = state[y];
    state[x] = sy;
    state[y] = sx;
    byte ^= state[static_cast<uint8_t>(sx + sy)];
  }
  i = x;
  j = y;
}

}  // namespace NetProto
