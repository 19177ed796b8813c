#pragma once
// DNSResolver: a one-shot lookup that sorts the host's addresses into IPv6
// and IPv4 lists, in result order. The lookup runs in the constructor and
// blocks the constructing thread; a failing lookup throws from it.
// AddressIpv6 / AddressIpv4 are the last address of their list, or none.
#include <optional>
#include <string>
#include <vector>

#include "net/networks/AddressProvider.h"

namespace CoreImpl::Networks {

class DNSResolver {
 public:
  using IpAddress = Kelvra::CoreImpl::Networks::IpAddress;
  using Lookup = Kelvra::CoreImpl::Networks::AddressProvider::Lookup;

  explicit DNSResolver(const std::string& address, const Lookup& lookup = {});

  std::optional<IpAddress> AddressIpv6() const;
  std::optional<IpAddress> AddressIpv4() const;
  const std::vector<IpAddress>& AllIpv6Addresses() const { return ipv6_; }
  const std::vector<IpAddress>& AllIpv4Addresses() const { return ipv4_; }
  bool IsCompleted() const { return isCompleted_; }

 private:
  std::vector<IpAddress> ipv6_;
  std::vector<IpAddress> ipv4_;
  bool isCompleted_ = false;
};

}  // namespace CoreImpl::Networks
