// The answer bodies of the sign-in calls, parsed as the auth client does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "auth/auth.pb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  auth::AuthResponse authenticate;
  (void)authenticate.ParseFromString(bytes);
  auth::RegisterResponse registration;
  (void)registration.ParseFromString(bytes);
  auth::LinkSocialResponse link;
  (void)link.ParseFromString(bytes);
  auth::GetSocialInfoResponse info;
  (void)info.ParseFromString(bytes);
  return 0;
}
