/*
 * Carries calls between a service client and the shared worker: Queue binds a call to this
 * service's socket and session, the worker takes it, and Notify receives it once finished. Derived
 * clients add the handling of their own routes on top. Dispose cuts all three links, and calls
 * added afterwards are dropped.
 */
#include "net/services/ServiceAbstract.h"

#include "core/logging/LogManager.h"
#include "net/requests/Request.h"
#include "net/requests/RequestsWorker.h"

namespace KelvraLib::Impl {

ServiceAbstract::ServiceAbstract(Core::Networks::IWebSocket* socket_,
                                 RequestsWorker* requests_,
                                 ISession* sessionService,
                                 int32_t serviceGroupIndex)
    : socket(socket_),
      requests(requests_),
      session(sessionService),
      groupIndex_(serviceGroupIndex),
      baseLog_(CoreGame::LogManager::GetLogger("Kelvra.ServiceAbstract")) {}

void ServiceAbstract::AddRequest(std::unique_ptr<IRequest> request, bool addFirst) {
  if (requests == nullptr) {
    // Disposed without notifying the service, the same way a disposed worker drops calls.
    if (request)
      request->Dispose();
    return;
  }
  requests->AddRequest(std::move(request), addFirst);
}

void ServiceAbstract::Notify(IRequest& request) {
  if (request.Code() == 406)
    onGameConfigsObsolete_.Invoke();
}

void ServiceAbstract::Queue(RequestMetadata metadata,
                            const google::protobuf::Message* message,
                            bool addFirst) {
  AddRequest(std::make_unique<Request>(socket, std::move(metadata), message, *this, session),
             addFirst);
}

void ServiceAbstract::LogMalformed(const IRequest& request) {
  baseLog_->GetContext()
      ->WithField("method", request.Method())
      .WithField("code", static_cast<int64_t>(request.Code()))
      .Error("failed to parse answer");
}

void ServiceAbstract::Dispose() {
  session = nullptr;
  // The worker serves the whole facade, so this also drops calls queued by the other services.
  if (requests != nullptr)
    requests->Dispose();
  socket = nullptr;
  requests = nullptr;
}

}  // namespace KelvraLib::Impl
