#pragma once
// ResolvedAddresses: the IPv6 and IPv4 candidates of the gateway's address,
// in lookup order; the preferred one of each family is the last.
// AddressResolver turns a parsed address literal into them; the default
// (NumericAddressResolver) gives the literal itself in its family without a
// lookup. The network library's DNS resolver can be plugged in instead.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace NetProto {

struct ResolvedAddresses {
  std::vector<std::string> AllIpv6Addresses;
  std::vector<std::string> AllIpv4Addresses;
  bool IsCompleted = false;

  std::optional<std::string> AddressIpv6() const {
    if (AllIpv6Addresses.empty())
      return std::nullopt;
    return AllIpv6Addresses.back();
  }
  std::optional<std::string> AddressIpv4() const {
    if (AllIpv4Addresses.empty())
      return std::nullopt;
    return AllIpv4Addresses.back();
  }
};

using AddressResolver = std::function<ResolvedAddresses(const std::string& address)>;

ResolvedAddresses NumericAddressResolver(const std::string& address);

}  // namespace NetProto
