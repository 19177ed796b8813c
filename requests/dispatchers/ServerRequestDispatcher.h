#pragma once
// ServerRequestDispatcher: sends game requests to the server role one at a
// time. The lobby hands it every request the transport supports (Dispatch)
// and calls Update once per frame, which pushes the oldest waiting request
// when none is in flight. The answer completes the request's
// DispatchingRequest, which frees the slot and calls the lobby back.
//
// - At most one request is in flight; the queue never holds it. The slot is
//   taken before the transport is called, so an answer given inside
//   PushGameRequest frees it like any later one.
// - A push that throws (a type the server role has no handler for) is
//   logged and answered 400 at once: the slot is freed and the caller hears
//   of it, rather than the request holding the slot for ever.
// - No request holds the slot for ever: one still unanswered a while after
//   the transport's own time-outs and retries would have given up is
//   answered 0 (no answer). The wait does not count while the transport
//   reports a store purchase under way.
// - Clear cancels the request in flight, then every queued one, oldest
//   first (code -4 and their events); answers that come for them later are
//   ignored.
// Result codes are not interpreted here. Lives as long as the lobby; time
// is read from the engine clock. Main thread only.
#include <cstdint>
#include <list>
#include <memory>

#include "engine/scene/LifeToken.h"
#include "requests/DispatchingRequest.h"

namespace CoreGame::NetTransports {
class INetTransport;
}

namespace Client::Requests::Dispatchers {

class ServerRequestDispatcher : public Engine::WeakReferenceable {
 public:
  using Request = CoreGame::Requests::Request;
  using DispatchingRequest = CoreGame::Requests::DispatchingRequest;

  explicit ServerRequestDispatcher(CoreGame::NetTransports::INetTransport& netTransport);
  ~ServerRequestDispatcher() override;
  ServerRequestDispatcher(const ServerRequestDispatcher&) = delete;
  ServerRequestDispatcher& operator=(const ServerRequestDispatcher&) = delete;

  CoreGame::NetTransports::INetTransport& NetTransport() const { return netTransport_; }
  const DispatchingRequest* CurrentDispatchingRequest() const { return current_.get(); }

  bool IsSupportedRequest(const Request& request) const;
  void Dispatch(std::shared_ptr<Request> request,
                DispatchingRequest::ResultCallback resultCallback);
  void Update();
  void Clear();
  // Requests waiting to be pushed; the one in flight does not count.
  bool IsAnyRequestInQueue() const { return !requestsToDispatch.empty(); }
  // Whether a waiting entry wraps `request` (the one in flight is not looked at).
  bool IsRequestInWork(const Request& request) const;

  // How long a request of this message type may stay unanswered: every
  // attempt the network library makes, with its pauses, and a grace period.
  static int64_t NoAnswerLimitMs(const google::protobuf::Message& requestData);
  static constexpr int64_t cNoAnswerGraceMs = 10000;

 private:
  void OnRequestComplete(DispatchingRequest& dispRequest);
  void ExpireUnanswered();
  void PushNext();

  CoreGame::NetTransports::INetTransport& netTransport_;
  std::shared_ptr<DispatchingRequest> current_;
  int64_t currentDeadlineMs_ = 0;
  std::list<std::shared_ptr<DispatchingRequest>> requestsToDispatch;
};

}  // namespace Client::Requests::Dispatchers
