#pragma once
// INetworkFactory: where the network library connects: the configured server
// address, its fixed address list (none when not configured) and the "Host"
// header value (empty: not sent). The network library makes its own request,
// WebSocket and reliable-UDP objects on these addresses.
//
// WebSocketAddress: the WebSocket address of the server address
// (WebSocketAddressFor, WebSocketAddress.h).
#include <string>
#include <vector>

namespace CoreGame {

class INetworkFactory {
 public:
  virtual ~INetworkFactory() = default;
  virtual const std::string& ServerAddress() const = 0;
  // Null when no addresses were given.
  virtual const std::vector<std::string>* IpAddresses() const = 0;
  virtual const std::string& Host() const = 0;
  virtual std::string WebSocketAddress() const = 0;
};

}  // namespace CoreGame
