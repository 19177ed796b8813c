#pragma once
// DhKeyPair: one side of a Diffie-Hellman exchange over the gateway's group
// (a prime below 2^31, so every value fits a signed 32-bit field): a private
// exponent of 31 random bits and its public value base^x mod prime.
// SharedSecret(peer) is peer^x mod prime.
#include <cstdint>

namespace NetProto {

class DhKeyPair {
 public:
  DhKeyPair(uint32_t prime, uint32_t base, uint32_t randomBits);

  uint32_t PublicValue() const { return publicValue; }
  uint32_t SharedSecret(uint32_t peerPublic) const { return ModPow(peerPublic, exponent, prime); }

  static uint32_t ModPow(uint32_t base, uint32_t exponent, uint32_t modulus);

 private:
  uint32_t prime;
  uint32_t exponent;
  uint32_t publicValue;
};

}  // namespace NetProto
