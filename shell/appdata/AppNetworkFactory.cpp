#include "shell/appdata/AppNetworkFactory.h"

#include <memory>

#include <arpa/inet.h>

#include "core/Exceptions.h"

namespace CoreGame {
namespace {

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
  if (ips != nullptr && !ips->empty()) {
    std::vector<std::string> parsed;
    parsed.reserve(ips->size());
    for (const std::string& text : *ips)
      parsed.push_back(NormalAddress(text));
    ipAddresses = std::move(parsed);
  }
}

std::string AppNetworkFactory::WebSocketAddress() const {
  std::string address = serverAddressValue;
  std::size_t authority = 0;
  if (address.rfind("https://", 0) == 0) {
    address.replace(0, 5, "wss");
    authority = 6;
  } else if (address.rfind("http://", 0) == 0) {
    address.replace(0, 4, "ws");
    authority = 5;
  } else if (auto scheme = address.find("://"); scheme != std::string::npos) {
    authority = scheme + 3;
  }
  const std::size_t authorityEnd = address.find_first_of("/?#", authority);
  const std::size_t end = authorityEnd == std::string::npos ? address.size() : authorityEnd;
  constexpr std::string_view kPort = ":8080";
  if (end - authority >= kPort.size() &&
      std::string_view(address).substr(end - kPort.size(), kPort.size()) == kPort) {
    address.replace(end - kPort.size(), kPort.size(), ":8081");
  }
  return address + "/subscribe";
}

}  // namespace CoreGame
