#pragma once
// INetworkFactory: where the network library gets its carriers and its one
// WebSocket, and the back end's address. The application makes one at
// start-up with the address of the selected server; NetworkFactory (net/
// carriers) is the implementation that knows the carriers of this layer.
//
// - CreateWebRequest makes a new carrier for the container's kind (the
//   envelope carrier for a WebSocket container, the HTTP carrier for an
//   HTTP one) and initialises it with ServerAddress and the container.
// - CreateWebSocket makes a new, unconnected socket for the address derived
//   from ServerAddress (scheme and port, see ServerAddress.h).
// - CreateReliableUDP makes a new, unconnected reliable-UDP transport to a
//   game gateway (the gateway layer's GoNet2Transport; its Connect token
//   names the gateway). Nothing calls it yet.
// - IpAddresses: the configured addresses of the back end, none when not
//   configured. Host: a "Host" header value, empty when none.
// - Client: the HTTP and WebSocket client the carriers run on; its queue of
//   completions is drained on the main thread once per frame.
// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/ip/address.hpp>

namespace Core::Networks {
class IReliableUDP;
class IWebRequest;
class IWebSocket;
}  // namespace Core::Networks

namespace CoreImpl::Networks {
struct WRVWDataContainer;
struct BHRDataContainer;
}  // namespace CoreImpl::Networks

namespace NetIo {
class NetClient;
}

namespace KelvraLib {

class INetworkFactory {
 public:
  virtual ~INetworkFactory() = default;

  virtual std::unique_ptr<Core::Networks::IWebRequest> CreateWebRequest(
      const CoreImpl::Networks::WRVWDataContainer& container) = 0;
  virtual std::unique_ptr<Core::Networks::IWebRequest> CreateWebRequest(
      const CoreImpl::Networks::BHRDataContainer& container) = 0;
  virtual std::unique_ptr<Core::Networks::IWebSocket> CreateWebSocket() = 0;
  virtual std::unique_ptr<Core::Networks::IReliableUDP> CreateReliableUDP() = 0;

  virtual const std::string& ServerAddress() const = 0;
  virtual const std::optional<std::vector<boost::asio::ip::address>>& IpAddresses() const = 0;
  virtual const std::string& Host() const = 0;

  virtual NetIo::NetClient& Client() = 0;
};

}  // namespace KelvraLib
