#pragma once
// NetworkFactory: the network factory of this library's own carriers. Made
// with the back end's base address (the server type's address), an
// optional "Host" header value and an optional list of fixed IP addresses,
// on a client (the process's shared client unless one is given).
// CreateWebSocket connects to the server address's WebSocket address
// (core/app/WebSocketAddress.h, the one builder the shell's factory reports
// too); CreateReliableUDP makes the gateway layer's GoNet2Transport with
// its default settings. The application's own factory derives from or
// wraps this one. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/appservices/INetworkFactory.h"
#include "net/carriers/KelvraWebSocket.h"

namespace CoreImpl::Networks {

class NetworkFactory : public KelvraLib::INetworkFactory {
 public:
  struct Options {
    std::string serverAddress;
    std::string host;
    std::optional<std::vector<boost::asio::ip::address>> ipAddresses;
    NetIo::NetClient* client = nullptr;
    KelvraWebSocket::Timings socketTimings;
  };

  explicit NetworkFactory(Options options);

  std::unique_ptr<Core::Networks::IWebRequest> CreateWebRequest(
      const WRVWDataContainer& container) override;
  std::unique_ptr<Core::Networks::IWebRequest> CreateWebRequest(
      const BHRDataContainer& container) override;
  std::unique_ptr<Core::Networks::IWebSocket> CreateWebSocket() override;
  std::unique_ptr<Core::Networks::IReliableUDP> CreateReliableUDP() override;

  const std::string& ServerAddress() const override { return options_.serverAddress; }
  const std::optional<std::vector<boost::asio::ip::address>>& IpAddresses() const override {
    return options_.ipAddresses;
  }
  const std::string& Host() const override { return options_.host; }
  NetIo::NetClient& Client() override { return *options_.client; }

 private:
  Options options_;
};

}  // namespace CoreImpl::Networks
