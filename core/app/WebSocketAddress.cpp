/*
 * Rewrites a server address in place, scheme first, then port, tracking where the host part
 * starts.
 */
#include "core/app/WebSocketAddress.h"

namespace CoreGame {

std::string WebSocketAddressFor(std::string_view serverAddress) {
  std::string address(serverAddress);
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
  // For "host:8080/api" the host part ends at 9, giving "host:8081/api/subscribe".
  const std::size_t authorityEnd = address.find_first_of("/?#", authority);
  const std::size_t end = authorityEnd == std::string::npos ? address.size() : authorityEnd;
  constexpr std::string_view kPort = ":8080";
  // The length test keeps the unsigned subtraction from wrapping; the colon in kPort keeps port
  // 18080 unchanged.
  if (end - authority >= kPort.size() &&
      std::string_view(address).substr(end - kPort.size(), kPort.size()) == kPort) {
    address.replace(end - kPort.size(), kPort.size(), ":8081");
  }
  return address + "/subscribe";
}

}  // namespace CoreGame
