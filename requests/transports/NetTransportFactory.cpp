/*
 * Chooses the game transport by the type in the application settings and hands it the local
 * handler or the network factories it works with. The short overload forwards to the full one with
 * empty services, so with the online type set it ends in an exception.
 */
#include "requests/transports/NetTransportFactory.h"

#include "core/Exceptions.h"
#include "core/text/CompositeFormatter.h"
#include "requests/transports/offline/OfflineNetTransport.h"
#include "shell/settings/AppSettings.h"

namespace CoreGame::NetTransports {

std::unique_ptr<INetTransport> NetTransportFactory::Create(
    const std::string& url,
    CoreGameImpl::Requests::Handlers::RequestsHandler_Local& localRequestsHandler,
    Services services) {
  const CoreGame::eTransportTypes type = AppSettings::Instance().TransportType();
  switch (type) {
    case CoreGame::eTransportTypes::Offline:
      return std::make_unique<Impl::Offline::OfflineNetTransport>(localRequestsHandler,
                                                                  services.host);
    case CoreGame::eTransportTypes::Kelvra:
      // Checked before the factories are moved into the transport, so the caller gets this
      // exception and not the constructor's ArgumentNullException.
      if (!services.kelvra.createKelvra)
        throw NotSupportedException(
            "The online transport needs the network facade; none is given.");
      return std::make_unique<Impl::Kelvra::KelvraNetTransport>(url, std::move(services.kelvra),
                                                                services.host);
  }
  // Both cases return, so this is reached just by a value that is neither of them.
  throw NotImplementedException(CompositeFormatter::Format("Transport type {0} is not implemented.",
                                                           {static_cast<int32_t>(type)}));
}

std::unique_ptr<INetTransport> NetTransportFactory::Create(
    const std::string& url,
    CoreGameImpl::Requests::Handlers::RequestsHandler_Local& localRequestsHandler) {
  return Create(url, localRequestsHandler, Services{});
}

}  // namespace CoreGame::NetTransports
