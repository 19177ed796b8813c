#pragma once
// Routes whose request or answer bodies carry secrets (sign-in tokens,
// store receipts, push tokens). Diagnostic texts of these calls never show
// the bodies.
#include <string_view>

namespace CoreImpl::Networks {

inline constexpr std::string_view kRedactedBody = "<redacted>";

inline bool CarriesSecrets(std::string_view route) {
  return route.starts_with("/auth/") || route == "/tavrel/MakeExternalPurchase" ||
         route == "/notifications/SetPushToken";
}

}  // namespace CoreImpl::Networks
