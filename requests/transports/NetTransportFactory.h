#pragma once
// NetTransportFactory: makes the app state's one game transport, of the
// type the settings asset names:
// - Offline: an OfflineNetTransport whose fake server runs the given local
//   prediction handler (the same instance the lobby predicts with);
// - Kelvra: a KelvraNetTransport over the network facade the services give
//   (NotSupportedException when none is given), keeping the settings'
//   server address (the network library finds its endpoints itself);
// - any other value: NotImplementedException, and no transport is made.
// `services.host` (may be null) is handed to either transport.
#include <memory>
#include <string>

#include "requests/transports/INetTransport.h"
#include "requests/transports/kelvra/KelvraNetTransport.h"

namespace CoreGameImpl::Requests::Handlers {
class RequestsHandler_Local;
}

namespace CoreGame::NetTransports {

class INetTransportHost;

class NetTransportFactory {
 public:
  struct Services {
    INetTransportHost* host = nullptr;
    Impl::Kelvra::KelvraNetTransport::Factories kelvra;
  };

  NetTransportFactory() = delete;

  static std::unique_ptr<INetTransport> Create(
      const std::string& url,
      CoreGameImpl::Requests::Handlers::RequestsHandler_Local& localRequestsHandler,
      Services services);
  // No host and no network facade.
  static std::unique_ptr<INetTransport> Create(
      const std::string& url,
      CoreGameImpl::Requests::Handlers::RequestsHandler_Local& localRequestsHandler);
};

}  // namespace CoreGame::NetTransports
