#pragma once
// WebRequestViaWebSocket: the carrier of one call over the one WebSocket.
// Post writes the request envelope (type 14, the route without its leading
// '/', the call's id, its four envelope headers); the attempt ends with the
// first of: the answer envelope (type 13 with the same request id: its
// status, payload and headers), the deadline (timeout + 1 s: 408) or the
// socket's close (0). Until Reset or Dispose a later answer or close still
// replaces the result. The deadline fires on the main thread through the
// client's scheduler.
//
// Error texts name the URL, the duration, the request in Base64 and the
// answer envelope in JSON; for calls that carry secrets (SecretRoutes.h)
// the request and the answer's payload are shown as "<redacted>".
// Main thread only; one lock shared by all carriers guards the pair
// (isDone, result) so a reader never sees "done" with a stale result.
#include <memory>
#include <mutex>
#include <string>

#include "core/events/WeakCallbacksStorage.h"
#include "core/logging/ILog.h"
#include "net/contracts/AbstractWebRequest.h"
#include "net/contracts/DataContainers.h"
#include "net/contracts/ResultEntry.h"
#include "net/io/MainThreadScheduler.h"

namespace events {
class Event;
}

namespace CoreImpl::Networks {

class WebRequestViaWebSocket final : public AbstractWebRequest<WRVWDataContainer> {
 public:
  explicit WebRequestViaWebSocket(NetIo::MainThreadScheduler& timers);
  ~WebRequestViaWebSocket() override;

  std::string Error() const override;
  int64_t Code() const override;
  const std::string& RawResponse() const override;
  const Core::Networks::Headers& ResponseHeaders() const override;
  bool IsError() const override;
  bool IsDone() const override;
  int64_t Duration() const override { return _duration; }
  const std::string& Method() const override { return _method; }
  const std::string& Url() const override { return _url; }

  void Initialize(const std::string& serverAddress, const WRVWDataContainer& container) override;
  bool CanPost() const override;
  void SetHeaders(const Core::Networks::Headers& headers) override { _headers = headers; }
  void Post() override;
  void Reset() override;
  void Dispose() override;

 private:
  void OnMessage(const events::Event& ev);
  void OnDeadline();
  void OnSocketClosedHandler();
  void SetDone(ResultEntry result);
  int64_t StopAndTakeDuration();

  static std::mutex LockObj;

  std::unique_ptr<CoreGame::ILog> _log;
  NetIo::MainThreadScheduler& timers_;
  int64_t startedAt_ = 0;
  std::string _url;
  std::string _methodType;
  std::string _method;
  float _timeout = 0.0f;
  int64_t _duration = 0;
  Core::Networks::IWebSocket* _www = nullptr;
  NetIo::MainThreadScheduler::Timer _deadline;
  std::string _requestData;
  ResultEntry _resultEntry;
  Core::Networks::Headers _headers;
  bool isDone = false;
  // The socket subscriptions of the attempt in flight.
  CoreGame::WeakCallbacksStorage subscriptions_;
};

}  // namespace CoreImpl::Networks
