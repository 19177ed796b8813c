#pragma once
// INetworkFactory: where the network library connects: the configured server
// address, its fixed address list (none when not configured) and the "Host"
// header value (empty: not sent). The network library makes its own request,
// WebSocket and reliable-UDP objects on these addresses.
//
// WebSocketAddress: the server address with the scheme https -> wss and
// http -> ws, the port 8080 -> 8081, and "/subscribe" appended to the
// address as it stands (a trailing slash gives "//subscribe"). Only the
// scheme and the port change; nothing else of the host is rewritten.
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
