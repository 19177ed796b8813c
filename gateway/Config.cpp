/*
 * Checks the settings one by one and throws at the first bad value. Later checks lean on earlier
 * ones: the prime test and the range of DH1BASE both take a DH1PRIME already known to lie between
 * 3 and 2^31 - 1.
 */
#include "gateway/Config.h"

#include "core/Exceptions.h"

namespace NetProto {

void Config::Validate() const {
  auto fail = [](const char* name, const std::string& why) {
    throw CoreGame::ArgumentException("Gateway setting " + std::string(name) + " " + why, name);
  };
  // The casts matter where char is signed: a byte such as 0xE9 would otherwise compare as negative
  // and pass.
  if (SALT.size() != 2 || static_cast<unsigned char>(SALT[0]) > 127 ||
      static_cast<unsigned char>(SALT[1]) > 127)
    fail("SALT", "must be two ASCII characters.");
  if (DH1PRIME < 3 || DH1PRIME >= 2147483648u)
    fail("DH1PRIME", "must be a prime below 2^31.");
  // Trial division up to the square root. For 2147483647 the last d tried is 46340, and 46341 *
  // 46341 = 2147488281 still fits 32 unsigned bits.
  for (uint32_t d = 2; d * d <= DH1PRIME; ++d) {
    if (DH1PRIME % d == 0)
      fail("DH1PRIME", "is not a prime.");
  }
  if (DH1BASE < 2 || DH1BASE >= DH1PRIME)
    fail("DH1BASE", "must lie between 2 and the prime.");
  if (syncTimePingsCount < 1)
    fail("syncTimePingsCount", "must be at least 1.");
  if (connectionTimeout < 0 || workingTimeout < 0 || hearbeatDelayMs < 0 || tickIdleMs < 0)
    fail("connectionTimeout", "and the other times must not be negative.");
  if (kcpInterval < 10 || kcpInterval > 5000)
    fail("kcpInterval", "must lie between 10 and 5000 ms.");
  if (kcpSendWindow < 1 || kcpReceiveWindow < 1)
    fail("kcpSendWindow", "and kcpReceiveWindow must be at least 1.");
  if (kcpMtu < 50 || kcpMtu > 65000)
    fail("kcpMtu", "must lie between 50 and 65000 bytes.");
}

}  // namespace NetProto
