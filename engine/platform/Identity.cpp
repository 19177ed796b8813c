/*
 * Draws 64-bit values from the installed source, or from the system's when none is set, and shapes
 * them into bounded numbers and UUIDs. Below and NewUuid both go through Source, so one SetSource
 * call affects them all.
 */
#include "engine/platform/Identity.h"

#include <cerrno>
#include <random>

#include <sys/random.h>

namespace Engine {

IIdentitySource* Identity::current_ = nullptr;

uint64_t SystemIdentitySource::NextU64() {
  uint64_t value = 0;
  auto* bytes = reinterpret_cast<unsigned char*>(&value);
  size_t got = 0;
  while (got < sizeof value) {
    // getrandom may be interrupted or return fewer bytes than asked; the loop goes on until all
    // eight are filled.
    const ssize_t n = ::getrandom(bytes + got, sizeof value - got, 0);
    if (n > 0) {
      got += static_cast<size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      // A kernel without getrandom: the library's device reads the same pool.
      std::random_device device;
      return (static_cast<uint64_t>(device()) << 32) ^ device();
    }
  }
  return value;
}

IIdentitySource& Identity::Source() {
  static SystemIdentitySource system;
  return current_ != nullptr ? *current_ : system;
}

void Identity::SetSource(IIdentitySource* source) {
  current_ = source;
}

uint64_t Identity::Below(uint64_t bound) {
  if (bound == 0)
    return 0;
  // Rejects the top values that would make the low ones likelier.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  for (;;) {
    const uint64_t value = Source().NextU64();
    if (value < limit)
      return value % bound;
  }
}

std::string Identity::NewUuid() {
  // Takes exactly two draws, high first; a source with fixed values must supply them in that
  // order.
  uint64_t high = Source().NextU64();
  uint64_t low = Source().NextU64();
  high = (high & ~0xF000ull) | 0x4000ull;            // version 4
  low = (low & ~(0xC0ull << 56)) | (0x80ull << 56);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  // Writes the lowest nibbles of value, most significant first; higher bits are ignored, so
  // callers only shift.
  const auto put = [&out](uint64_t value, int nibbles) {
    for (int i = nibbles - 1; i >= 0; --i)
      out.push_back(kHex[(value >> (i * 4)) & 0xF]);
  };
  put(high >> 32, 8);
  out.push_back('-');
  put(high >> 16, 4);
  out.push_back('-');
  put(high, 4);
  out.push_back('-');
  put(low >> 48, 4);
  out.push_back('-');
  put(low, 12);
  return out;
}

}  // namespace Engine
