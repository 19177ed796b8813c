/*
 * Holds the server address, the host and an optional list of fixed IP addresses, which are checked
 * at construction so that a bad one fails there.
 */
#include "shell/appdata/AppNetworkFactory.h"

#include <memory>

#include <arpa/inet.h>

#include "core/Exceptions.h"
#include "core/app/WebSocketAddress.h"

namespace CoreGame {
namespace {

// Parsing to bytes and printing back gives different spellings one form: "0:0:0:0:0:0:0:1" becomes
// "::1". The buffer has the 16 bytes that IPv6 needs.
std::string NormalAddress(const std::string& text) {
  unsigned char raw[16];
  char normal[INET6_ADDRSTRLEN];
  if (inet_pton(AF_INET, text.c_str(), raw) == 1 &&
      inet_ntop(AF_INET, raw, normal, sizeof normal) != nullptr) {
    return normal;
  }
  if (inet_pton(AF_INET6, text.c_str(), raw) == 1 &&
      inet_ntop(AF_INET6, raw, normal, sizeof normal) != nullptr) {
    return normal;
  }
  throw ArgumentException("'" + text + "' is not an IP address.", "ips");
}

}  // namespace

AppNetworkFactory::AppNetworkFactory(std::string serverAddress,
                                     std::string host,
                                     const std::vector<std::string>* ips)
    : serverAddressValue(std::move(serverAddress)), hostValue(std::move(host)) {
  // A null list and an empty one both leave ipAddresses unset, so IpAddresses() returns null for
  // either.
  if (ips != nullptr && !ips->empty()) {
    std::vector<std::string> parsed;
    parsed.reserve(ips->size());
    for (const std::string& text : *ips)
      parsed.push_back(NormalAddress(text));
    ipAddresses = std::move(parsed);
  }
}

std::string AppNetworkFactory::WebSocketAddress() const {
  return WebSocketAddressFor(serverAddressValue);
}

}  // namespace CoreGame
