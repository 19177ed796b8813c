#pragma once
// KelvraWebSocket: the client's one long-lived WebSocket to the back end.
//
// Connect opens it with the handshake headers (user agent, language, the
// session token, device id, process session id, UTC offset, A/B tag); an
// existing client socket is closed first (logged, OnClose raised once for
// it). Every binary frame that parses as an Event goes to every OnMessage
// listener; a frame that does not parse is logged and dropped; a text frame
// is only logged. The client pings every second and fails the connection
// after 5 seconds without any frame (Timings).
//
// Ends: every dropped client socket raises OnClose once. A close by the
// peer or a failure schedules a reconnect one second later (ReconnectPeriod,
// on the local clock), done by Update; a handshake refused with 403 asks
// the session to refresh itself (at most kMaxConsecutiveRefreshes times in
// a row without an open in between; after that it stays closed and logs
// "websocket keeps refusing the session") and waits for the next Connect;
// 412 makes the next Update raise the need-update event once and never
// reconnects. Dispose closes without reconnecting.
//
// Error texts pass a 15 s filter before a development build logs them.
// Main thread only.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "core/events/WeakEvent.h"
#include "core/logging/ILog.h"
#include "net/contracts/IWebSocket.h"
#include "net/io/WsConnection.h"

namespace NetIo {
class NetClient;
}

namespace CoreImpl::Networks {

// Ping every second, fail after 5 s without a frame.
struct KelvraWebSocketTimings {
  std::chrono::milliseconds pingInterval{1000};
  std::chrono::milliseconds silenceLimit{5000};
  std::chrono::milliseconds connectTimeout{20000};
};

class KelvraWebSocket final : public Core::Networks::IWebSocket {
 public:
  using Timings = KelvraWebSocketTimings;

  static constexpr int64_t ErrorLogCooldown = 15000;
  // Milliseconds on the local clock before a scheduled reconnect.
  static constexpr int64_t ReconnectPeriod = 1000;
  static constexpr int kMaxConsecutiveRefreshes = 3;

  KelvraWebSocket(std::string serverAddress, NetIo::NetClient& client, Timings timings = {});
  ~KelvraWebSocket() override;

  CoreGame::IWeakEventArgs1<const events::Event&>& OnMessage() override { return onMessage_; }
  CoreGame::IWeakEventArgs0& OnClose() override { return onClose_; }
  Core::Networks::WebSocketState State() const override;
  int64_t Latency() const override;
  void Send(const events::Event& ev) override;
  void Connect(KelvraLib::ISession& sessionService) override;
  void Update() override;
  void Dispose() override;

  const std::string& ServerAddress() const { return _serverAddress; }
  // Whether a text passes the error filter (and is remembered when it does).
  bool IsNeedToLogError(const std::string& text);

 private:
  void CreateBestHttpWebSocket();
  void Close();
  void CleanWebSocket();
  void ScheduleReconnect();
  void OnWebSocketClosed();
  void OnWebSocketBinary(std::string bytes);
  void OnWebSocketMessage(const std::string& text);
  void OnWebSocketError(const std::string& text, std::optional<unsigned> httpStatus);

  std::unique_ptr<CoreGame::ILog> _log;
  CoreGame::WeakEventArgs0 onClose_;
  CoreGame::WeakEventArgs1<const events::Event&> onMessage_;
  std::string _serverAddress;
  NetIo::NetClient& client_;
  Timings timings_;
  std::unique_ptr<NetIo::WsConnection> _webSocket;
  KelvraLib::ISession* _sessionService = nullptr;
  int64_t _reconnectTime = 0;
  bool _invokeNeedUpdateEvent = false;
  std::string _errorMessage;
  int64_t _errorMessageTime = 0;
  int consecutiveRefreshes_ = 0;
};

}  // namespace CoreImpl::Networks
