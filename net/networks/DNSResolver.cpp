/*
 * Splits the answer of a single lookup by address family, so the getters just read stored lists.
 */
#include "net/networks/DNSResolver.h"

namespace CoreImpl::Networks {

DNSResolver::DNSResolver(const std::string& address, const Lookup& lookup) {
  // An empty `lookup` selects the system lookup. If the call throws, no object is built, so a
  // finished object has isCompleted_ set.
  const std::vector<IpAddress> all =
      lookup ? lookup(address) : Kelvra::CoreImpl::Networks::AddressProvider::SystemLookup(address);
  for (const IpAddress& a : all) {
    if (a.is_v6())
      ipv6_.push_back(a);
    else
      ipv4_.push_back(a);
  }
  isCompleted_ = true;
}

std::optional<DNSResolver::IpAddress> DNSResolver::AddressIpv6() const {
  if (ipv6_.empty())
    return std::nullopt;
  return ipv6_.back();
}

std::optional<DNSResolver::IpAddress> DNSResolver::AddressIpv4() const {
  if (ipv4_.empty())
    return std::nullopt;
  return ipv4_.back();
}

}  // namespace CoreImpl::Networks
