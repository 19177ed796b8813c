#pragma once
// AppNetworkFactory: the network factory on the configured server address
// (see INetworkFactory). The fixed addresses are given as texts and parsed
// as IPv4 or IPv6 addresses (kept in their normal text form); a text that is
// no IP address is an ArgumentException naming it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/IAppData.h"
#include "core/app/INetworkFactory.h"

namespace CoreGame {

class AppNetworkFactory final : public INetworkFactory {
 public:
  AppNetworkFactory(std::string serverAddress,
                    std::string host = {},
                    const std::vector<std::string>* ips = nullptr);

  const std::string& ServerAddress() const override { return serverAddressValue; }
  const std::vector<std::string>* IpAddresses() const override {
    return ipAddresses ? &*ipAddresses : nullptr;
  }
  const std::string& Host() const override { return hostValue; }
  std::string WebSocketAddress() const override;

 private:
  std::string serverAddressValue;
  std::string hostValue;
  std::optional<std::vector<std::string>> ipAddresses;
};

}  // namespace CoreGame
