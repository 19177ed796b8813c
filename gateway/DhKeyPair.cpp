/*
 * Computes the public value once, at construction, with the same modular power that later gives
 * the shared secret.
 */
#include "gateway/DhKeyPair.h"

namespace NetProto {

DhKeyPair::DhKeyPair(uint32_t p, uint32_t base, uint32_t randomBits)
    : prime(p), exponent(randomBits & 0x7FFFFFFFu) {
  // 0 and 1 would make the public value (and the secret) trivial.
  if (exponent < 2)
    exponent += 2;
  publicValue = ModPow(base, exponent, prime);
}

uint32_t DhKeyPair::ModPow(uint32_t base, uint32_t exponent, uint32_t modulus) {
  if (modulus == 1)
    return 0;
  // Square-and-multiply from the lowest exponent bit: exponent 5 (binary 101) multiplies in b and
  // b^4. Both factors stay below the modulus, so their product fits 64 bits.
  uint64_t result = 1;
  uint64_t b = base % modulus;
  while (exponent > 0) {
    if (exponent & 1u)
      result = result * b % modulus;
    b = b * b % modulus;
    exponent >>= 1;
  }
  return static_cast<uint32_t>(result);
}

}  // namespace NetProto
