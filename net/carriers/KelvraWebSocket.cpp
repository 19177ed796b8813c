/*
 * Keeps at most one current connection and drives its life from the connection's callbacks and
 * from Update. Connect stores the session and opens the connection; the callbacks then pass parsed
 * events to listeners or end the connection. Endings go through CleanWebSocket, which drops the
 * connection and raises the close event. What follows is held in a reconnect time and a
 * need-update flag, both acted on in Update, so the owner must keep calling it.
 */
#include "net/carriers/KelvraWebSocket.h"

#include <limits>

#include "core/logging/ILogContext.h"
#include "core/logging/LogManager.h"
#include "core/timing/TimeData.h"
#include "engine/platform/Clock.h"
#include "net/appservices/IAppData.h"
#include "net/appservices/IAppSinglePoint.h"
#include "net/appservices/NetApp.h"
#include "net/contracts/ISession.h"
#include "net/contracts/ProcessSession.h"
#include "net/io/NetClient.h"
#include "net/logging/LogWrapper.h"
#include "net/requests/RequestConstants.h"

namespace CoreImpl::Networks {

using KelvraLib::Impl::RequestConstants;

KelvraWebSocket::KelvraWebSocket(std::string serverAddress,
                                 NetIo::NetClient& client,
                                 Timings timings)
    : _log(CoreGame::LogManager::GetLogger("CoreImpl.Networks.KelvraWebSocket")),
      _serverAddress(std::move(serverAddress)),
      client_(client),
      timings_(timings) {}

KelvraWebSocket::~KelvraWebSocket() {
  Dispose();
}

Core::Networks::WebSocketState KelvraWebSocket::State() const {
  using Core::Networks::WebSocketState;
  if (!_webSocket)
    return WebSocketState::Closed;
  switch (_webSocket->GetState()) {
    case NetIo::WsConnection::State::Connecting:
      return WebSocketState::Connecting;
    case NetIo::WsConnection::State::Open:
      return WebSocketState::Open;
    case NetIo::WsConnection::State::Closing:
      return WebSocketState::Closing;
    case NetIo::WsConnection::State::Closed:
      return WebSocketState::Closed;
  }
  return WebSocketState::Unknown;
}

int64_t KelvraWebSocket::Latency() const {
  // The largest value stands for "no measurement", so a socket that is not open compares as slower
  // than a measured one.
  if (!_webSocket || _webSocket->GetState() != NetIo::WsConnection::State::Open)
    return std::numeric_limits<int64_t>::max();
  return _webSocket->LatencyMs();
}

// Without a socket the event is dropped silently; nothing is queued for the next connection.
void KelvraWebSocket::Send(const events::Event& ev) {
  if (_webSocket)
    _webSocket->Send(ev.SerializeAsString());
}

void KelvraWebSocket::Connect(KelvraLib::ISession& sessionService) {
  // Kept as a plain pointer, not owned: Update and the 403 path use it later, so the session must
  // outlive this socket or its Dispose.
  _sessionService = &sessionService;
  if (_webSocket) {
    _log->Error("Socket exists already. It will be closed and reopened again.");
    Close();
  }
  // Tested again because Close raises OnClose, and a listener may have called Connect and opened a
  // new socket already.
  if (!_webSocket)
    CreateBestHttpWebSocket();
}

void KelvraWebSocket::CreateBestHttpWebSocket() {
  KelvraLib::IAppData& data = KelvraLib::NetApp::SinglePoint().AppData();
  NetIo::WsOptions options;
  options.url = _serverAddress;
  options.pingInterval = timings_.pingInterval;
  options.silenceLimit = timings_.silenceLimit;
  options.connectTimeout = timings_.connectTimeout;
  auto add = [&](std::string_view name, std::string value) {
    options.headers.emplace_back(std::string(name), std::move(value));
  };
  add(RequestConstants::REQUEST_HEADER_USER_AGENT, data.UserAgent());
  add(RequestConstants::REQUEST_HEADER_ACCEPT_LANGUAGE, data.Language());
  // Read at each opening, so a reconnect after a session refresh sends the token the session holds
  // by then.
  add(RequestConstants::REQUEST_HEADER_SESSION,
      _sessionService != nullptr ? _sessionService->SessionToken() : std::string());
  add(RequestConstants::REQUEST_HEADER_DEVICE_ID, data.DeviceId());
  add(RequestConstants::REQUEST_HEADER_SESSION_ID, KelvraLib::Impl::ProcessSession::Id());
  add(RequestConstants::REQUEST_HEADER_UTC_OFFSET, data.UTCOffset());
  add(RequestConstants::REQUEST_HEADER_ABTAG, data.ABTag());

  NetIo::WsEvents events;
  events.onOpen = [this] { consecutiveRefreshes_ = 0; };
  events.onBinary = [this](std::string bytes) { OnWebSocketBinary(std::move(bytes)); };
  events.onText = [this](std::string text) { OnWebSocketMessage(text); };
  events.onClosed = [this](uint16_t, std::string) { OnWebSocketClosed(); };
  events.onError = [this](std::string text, std::optional<unsigned> status) {
    OnWebSocketError(text, status);
  };
  _webSocket = NetIo::WsConnection::Open(client_, std::move(options), std::move(events));
}

void KelvraWebSocket::CleanWebSocket() {
  if (!_webSocket)
    return;
  // The order matters. Unbinding stops further callbacks, and moving the connection out of the
  // member makes State report Closed while OnClose listeners run, so they may call Connect without
  // their new socket being torn down here.
  _webSocket->Unbind();
  std::unique_ptr<NetIo::WsConnection> old = std::move(_webSocket);
  // Listener failures are caught and logged by the event itself.
  onClose_.Invoke();
  // Unbound first, so this close reaches nobody and schedules nothing.
  old->Close();
}

void KelvraWebSocket::Close() {
  CleanWebSocket();
}

void KelvraWebSocket::ScheduleReconnect() {
  _reconnectTime = Engine::Time::UtcNowMs() + ReconnectPeriod;
}

void KelvraWebSocket::OnWebSocketClosed() {
  CleanWebSocket();
  ScheduleReconnect();
}

void KelvraWebSocket::OnWebSocketBinary(std::string bytes) {
  events::Event ev;
  if (!ev.ParseFromString(bytes)) {
    _log->GetContext()
        ->WithField("length", static_cast<int64_t>(bytes.size()))
        .Warn("websocket got malformed frame");
    return;
  }
  onMessage_.Invoke(ev);
}

void KelvraWebSocket::OnWebSocketMessage(const std::string& text) {
  _log->GetContext()->WithField("message", text).Warn("websocket got text message");
}

void KelvraWebSocket::OnWebSocketError(const std::string& text,
                                       std::optional<unsigned> httpStatus) {
  if (IsNeedToLogError(text)) {
    KELVRA_DEBUG_LOG(*_log, "websocket error: " + text);
  }
  // The count goes up per refusal and returns to zero when a connection opens, not on Connect.
  // Refusals one to three each ask for a refresh; a fourth in a row just logs. No reconnect is
  // scheduled here, since the same token would be refused again.
  if (httpStatus && *httpStatus == 403) {
    if (consecutiveRefreshes_ < kMaxConsecutiveRefreshes) {
      ++consecutiveRefreshes_;
      if (_sessionService != nullptr)
        _sessionService->RefreshSession();
    } else {
      _log->Error("websocket keeps refusing the session");
    }
    Close();
    return;
  }
  if (httpStatus && *httpStatus == 412) {
    // Only a flag is set here; the event itself is raised from Update, outside the connection's
    // callback.
    _invokeNeedUpdateEvent = true;
    Close();
    return;
  }
  Close();
  ScheduleReconnect();
}

bool KelvraWebSocket::IsNeedToLogError(const std::string& text) {
  const int64_t now = CoreGame::TimeData::UnixTimeNowMs();
  if (text.find("TCP Stream closed unexpectedly by the remote server") != std::string::npos)
    return false;
  // Compares with the last remembered text only. A text logged at 0 ms is held back at 10000 and
  // at 15000 and passes at 15001, because a suppressed repeat does not renew the time. A different
  // text in between replaces the memory, so A, B, A all pass.
  if (text == _errorMessage && now - _errorMessageTime <= ErrorLogCooldown)
    return false;
  _errorMessage = text;
  _errorMessageTime = now;
  return true;
}

void KelvraWebSocket::Update() {
  if (_invokeNeedUpdateEvent) {
    _invokeNeedUpdateEvent = false;
    KelvraLib::NetApp::SinglePoint().InvokeNeedUpdateEvent();
    return;
  }
  // Zero means nothing is scheduled. It is cleared before Connect, so that a failure during the
  // new attempt can schedule the next one.
  if (_reconnectTime > 0 && _reconnectTime <= Engine::Time::UtcNowMs()) {
    _reconnectTime = 0;
    if (_sessionService != nullptr)
      Connect(*_sessionService);
  }
}

// Close runs while the session is still set; clearing the time afterwards also cancels a reconnect
// that was already pending. A second call, such as the destructor's, finds no socket and raises
// nothing.
void KelvraWebSocket::Dispose() {
  Close();
  _reconnectTime = 0;
  _sessionService = nullptr;
}

}  // namespace CoreImpl::Networks
