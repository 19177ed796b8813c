#pragma once
// ServiceAbstract: the base of every service client. It holds the facade's
// socket, worker and session and its group, queues calls, receives finished
// calls and pushed events, and hands each answer to the callback stored for
// its route.
//
// How a service makes a call: check the route's slot (a taken slot answers
// the new callback with RUNNING at once and logs a warning), store the
// callback, build the metadata from Defaults, make the Request and queue it
// (the sign-in calls at the head). When the call comes back, Notify(IRequest)
// runs the base step (406 raises OnGameConfigsObsolete), parses the answer
// unless the call failed, and InvokeHandler empties the slot before calling
// it, so the callback may start the same route again.
//
// An answer that does not parse as the route's response is logged ("failed
// to parse answer" with "method" and "code") and delivered as
// MALFORMED_RESPONSE without an answer: a callback never gets code 200
// without its answer. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/events/WeakEvent.h"
#include "core/logging/ILog.h"
#include "core/logging/ILogContext.h"
#include "net/requests/IRequest.h"
#include "net/requests/IService.h"
#include "net/requests/RequestMetadata.h"

namespace google::protobuf {
class Message;
}

namespace Core::Networks {
class IWebSocket;
}

namespace KelvraLib {
class ISession;
}

namespace KelvraLib::Impl {

class RequestsWorker;

class ServiceAbstract : public IService {
 public:
  // The answer did not parse as the route's response message.
  static constexpr int32_t MALFORMED_RESPONSE = -5;

  template <class T>
  using Handler = std::function<void(int32_t code, const T* answer)>;

  ServiceAbstract(Core::Networks::IWebSocket* socket,
                  RequestsWorker* requests,
                  ISession* sessionService,
                  int32_t serviceGroupIndex);

  int32_t GroupIndex() const override { return groupIndex_; }
  void AddRequest(std::unique_ptr<IRequest> request, bool addFirst) override;
  void Notify(IRequest& request) override;
  void Notify(const events::Event& serverEvent) override = 0;
  void Dispose() override;

  CoreGame::IWeakEventArgs0& OnGameConfigsObsolete() { return onGameConfigsObsolete_; }

 protected:
  template <class T>
  static void InvokeHandler(int32_t code, const T* answer, Handler<T>& slot) {
    Handler<T> callback = std::move(slot);
    slot = nullptr;
    if (callback)
      callback(code, answer);
  }

  // Makes a call of this service and queues it.
  void Queue(RequestMetadata metadata, const google::protobuf::Message* message, bool addFirst);

  // The answer of a finished call: parsed when the call did not fail. A
  // payload that does not parse sets `code` to MALFORMED_RESPONSE.
  template <class T>
  std::optional<T> ParseAnswer(const IRequest& request, int32_t& code) {
    code = request.Code();
    if (request.IsError())
      return std::nullopt;
    T answer;
    if (answer.ParseFromString(request.RawResponse()))
      return answer;
    LogMalformed(request);
    code = MALFORMED_RESPONSE;
    return std::nullopt;
  }

  void LogMalformed(const IRequest& request);

  Core::Networks::IWebSocket* socket = nullptr;
  RequestsWorker* requests = nullptr;
  ISession* session = nullptr;

 private:
  int32_t groupIndex_;
  CoreGame::WeakEventArgs0 onGameConfigsObsolete_;
  std::unique_ptr<CoreGame::ILog> baseLog_;
};

}  // namespace KelvraLib::Impl
