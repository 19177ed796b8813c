/*
 * Makes the network carriers from one stored set of options. Both web request overloads initialize
 * the carrier with the server address before handing it over, so callers receive it ready for
 * headers and Post.
 */
#include "net/carriers/NetworkFactory.h"

#include "core/app/WebSocketAddress.h"
#include "gateway/GoNet2Transport.h"
#include "net/carriers/BestHttpRequest.h"
#include "net/carriers/ServerAddress.h"
#include "net/carriers/WebRequestViaWebSocket.h"
#include "net/io/NetClient.h"

namespace CoreImpl::Networks {

NetworkFactory::NetworkFactory(Options options) : options_(std::move(options)) {
  // After this the pointer is never null, which the later dereferences rely on. The client is not
  // owned and must outlive the factory and the carriers made from it.
  if (options_.client == nullptr)
    options_.client = &NetIo::NetClient::Shared();
}

std::unique_ptr<Core::Networks::IWebRequest> NetworkFactory::CreateWebRequest(
    const WRVWDataContainer& container) {
  // Needs just the client's timers, for its deadline; the traffic goes through the socket in the
  // container.
  auto carrier = std::make_unique<WebRequestViaWebSocket>(options_.client->Timers());
  carrier->Initialize(options_.serverAddress, container);
  return carrier;
}

std::unique_ptr<Core::Networks::IWebRequest> NetworkFactory::CreateWebRequest(
    const BHRDataContainer& container) {
  auto carrier = std::make_unique<BestHttpRequest>(*options_.client);
  carrier->Initialize(options_.serverAddress, container);
  return carrier;
}

std::unique_ptr<Core::Networks::IWebSocket> NetworkFactory::CreateWebSocket() {
  return std::make_unique<KelvraWebSocket>(CoreGame::WebSocketAddressFor(options_.serverAddress),
                                           *options_.client, options_.socketTimings);
}

std::unique_ptr<Core::Networks::IReliableUDP> NetworkFactory::CreateReliableUDP() {
  return std::make_unique<Core::Networks::GoNet2Transport>();
}

}  // namespace CoreImpl::Networks
