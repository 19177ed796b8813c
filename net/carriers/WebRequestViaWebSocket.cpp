/*
 * Carries one request as an event over a WebSocket and waits for the event that answers it.
 * Initialize takes the socket and the call's data; Post subscribes to the socket, arms a deadline
 * and sends. The attempt ends through a matching answer, the deadline or the closing of the
 * socket, and each path records the duration and hands a ResultEntry to SetDone. The headers, with
 * their request id, must be in place before Post, and Reset must come before a repeat.
 */
#include "net/carriers/WebRequestViaWebSocket.h"

#include <stdexcept>

#include "events/base_events.pb.h"

#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "engine/platform/Clock.h"
#include "net/carriers/SecretRoutes.h"
#include "net/contracts/IWebSocket.h"
#include "net/io/ToBase64.h"
#include "net/requests/ResponseCode.h"
#include "schemas/service_rules/RequestEnvelope.h"
#include "schemas/support/MessageJson.h"

namespace CoreImpl::Networks {

// Static, so one lock serves all carriers of this class; hold it briefly and do not call a locking
// getter while holding it.
std::mutex WebRequestViaWebSocket::LockObj;

WebRequestViaWebSocket::WebRequestViaWebSocket(NetIo::MainThreadScheduler& timers)
    : _log(CoreGame::LogManager::GetLogger("WebRequestViaWebSocket")), timers_(timers) {}

WebRequestViaWebSocket::~WebRequestViaWebSocket() {
  Dispose();
}

std::string WebRequestViaWebSocket::Error() const {
  std::lock_guard lock(LockObj);
  return _resultEntry.Error.value_or(std::string());
}
int64_t WebRequestViaWebSocket::Code() const {
  std::lock_guard lock(LockObj);
  return _resultEntry.Code;
}
// Returns a reference into the entry, so its content changes when Post, SetDone or Dispose
// replaces the entry; copy it to keep it.
const std::string& WebRequestViaWebSocket::RawResponse() const {
  return _resultEntry.RawResponse;
}
const Core::Networks::Headers& WebRequestViaWebSocket::ResponseHeaders() const {
  return _resultEntry.Headers;
}
bool WebRequestViaWebSocket::IsError() const {
  std::lock_guard lock(LockObj);
  return _resultEntry.IsError;
}
bool WebRequestViaWebSocket::IsDone() const {
  std::lock_guard lock(LockObj);
  return isDone;
}

void WebRequestViaWebSocket::Initialize(const std::string& serverAddress,
                                        const WRVWDataContainer& container) {
  _www = container.Socket;
  _method = container.Method;
  _requestData = container.RequestData;
  _methodType = container.MethodType;
  _timeout = container.Timeout;
  // Used in the failure texts; Post sends through the socket and does not open this address.
  _url = serverAddress + _method;
}

bool WebRequestViaWebSocket::CanPost() const {
  return _www != nullptr && _www->State() == Core::Networks::WebSocketState::Open;
}

void WebRequestViaWebSocket::Post() {
  if (_www == nullptr)
    throw std::logic_error("carrier posted after Dispose");
  // Subscribed before sending, so an answer cannot slip past between Send and the subscription.
  _www->OnMessage().AddListener(subscriptions_, [this](const events::Event& ev) { OnMessage(ev); });
  _www->OnClose().AddListener(subscriptions_, [this] { OnSocketClosedHandler(); });
  {
    std::lock_guard lock(LockObj);
    _resultEntry = ResultEntry();
  }
  // One second longer than the container's time-out: 10 seconds arms the deadline at 11000 ms.
  const float deadlineSeconds = _timeout + 1.0f;
  _deadline =
      timers_.Schedule(static_cast<int64_t>(deadlineSeconds * 1000.0f), [this] { OnDeadline(); });
  startedAt_ = Engine::Time::UtcNowMs();

  ServiceRules::RequestEventResult built =
      ServiceRules::BuildRequestEvent(_methodType, _method, _requestData, _headers);
  if (!built.event)
    throw std::runtime_error(built.error);
  // Without the id OnMessage could not match an answer, and the call could end only by deadline or
  // socket closing.
  if (_headers.find(ServiceRules::kRequestIdHeader) == _headers.end())
    throw std::runtime_error("X-Request-Id header is missing");
  _www->Send(*built.event);
}

int64_t WebRequestViaWebSocket::StopAndTakeDuration() {
  _duration = Engine::Time::UtcNowMs() - startedAt_;
  return _duration;
}

void WebRequestViaWebSocket::OnMessage(const events::Event& ev) {
  // The listener receives events meant for other calls too; those whose id does not match are
  // ignored and leave the deadline running.
  auto id = _headers.find(ServiceRules::kRequestIdHeader);
  if (id == _headers.end() || !ServiceRules::IsAnswerTo(ev, id->second))
    return;
  _deadline.Cancel();
  const int64_t duration = StopAndTakeDuration();
  ResultEntry result;
  result.Code = ev.statuscode();
  result.IsError = !KelvraLib::ResponseCode::IsSuccessStatusCode(result.Code);
  if (result.IsError) {
    const bool secret = CarriesSecrets(_method);
    std::string answer;
    if (secret) {
      // Redacts a copy, since the event is const and belongs to the socket's dispatch. An empty
      // payload stays empty, so the text still shows that no body came.
      events::Event shown = ev;
      if (!shown.payload().empty())
        shown.set_payload(std::string(kRedactedBody));
      answer = SchemaSupport::ToJson(shown);
    } else {
      answer = SchemaSupport::ToJson(ev);
    }
    result.Error = CoreGame::CompositeFormatter::Format(
        "Websocket request error. Url: {0} duration: {1}ms _requestData '{2}' result ev: {3}",
        {_url, duration, secret ? std::string(kRedactedBody) : NetIo::ToBase64(_requestData),
         answer});
  } else {
    result.RawResponse = ev.payload();
  }
  // Copied for failures as well as successes.
  for (const auto& [name, value] : ev.headers())
    result.Headers[name] = value;
  SetDone(std::move(result));
}

void WebRequestViaWebSocket::OnDeadline() {
  const int64_t duration = StopAndTakeDuration();
  ResultEntry result;
  result.Code = 408;
  result.IsError = true;
  result.Error = CoreGame::CompositeFormatter::Format(
      "Request was aborted by timeout. url: {0} duration: {1}", {_url, duration});
  SetDone(std::move(result));
}

// No answer can arrive once the socket has closed, so the call ends at once with code 0 instead of
// waiting for its deadline.
void WebRequestViaWebSocket::OnSocketClosedHandler() {
  if (_www != nullptr)
    subscriptions_.Clear();
  _deadline.Cancel();
  const int64_t duration = StopAndTakeDuration();
  ResultEntry result;
  result.Code = 0;
  result.IsError = true;
  result.Error = CoreGame::CompositeFormatter::Format(
      "Request was aborted by socket closing. url: {0} duration: {1}", {_url, duration});
  SetDone(std::move(result));
}

// The flag and the entry change under one lock, so a thread that sees IsDone return true also
// finds the finished result.
void WebRequestViaWebSocket::SetDone(ResultEntry result) {
  std::lock_guard lock(LockObj);
  isDone = true;
  _resultEntry = std::move(result);
}

void WebRequestViaWebSocket::Reset() {
  {
    std::lock_guard lock(LockObj);
    isDone = false;
  }
  // A deadline left armed would end the next attempt before it started.
  _deadline.Cancel();
  // Post subscribes anew each time; old listeners left here would handle each event twice.
  subscriptions_.Clear();
}

// Timer and listeners go first because their callbacks capture this. With the socket pointer null,
// CanPost returns false and Post throws until Initialize supplies a socket again.
void WebRequestViaWebSocket::Dispose() {
  _deadline.Cancel();
  subscriptions_.Clear();
  _www = nullptr;
  _headers.clear();
  _requestData.clear();
  std::lock_guard lock(LockObj);
  _resultEntry = ResultEntry();
  isDone = false;
}

}  // namespace CoreImpl::Networks
