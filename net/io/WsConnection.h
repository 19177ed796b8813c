#pragma once
// WsConnection: one client WebSocket of the client library. The socket
// lives on the I/O thread; this handle and its events live on the main
// thread (events are delivered through NetClient::Poll, in order).
//
// - Open connects over the address provider's candidates (ConnectLoop),
//   does TLS for wss (peer and host name verified, SNI = the URL's host)
//   and the upgrade with the given headers. Plain ws to a host that is not
//   loopback or a registered development server is refused (OnError
//   without an HTTP status, nothing connected).
// - While open, a ping goes out every pingInterval; its pong's round trip
//   is LatencyMs. When no frame of any kind has arrived for silenceLimit
//   the connection fails ("no frame received ..."): a live server's pongs
//   keep it open.
// - Events: OnOpen; OnBinary / OnText per message; OnClosed when the peer
//   closed with a close frame; OnError for every other end (refused or
//   failed handshake, network error, silence, oversized message). OnError
//   carries the handshake's HTTP status when the server answered the
//   upgrade (also for failures after a successful handshake, which then
//   carry 101), none when it never answered. Exactly one of OnClosed /
//   OnError ends a connection.
// - Close sends a close frame and ends the connection; Unbind stops all
//   events at once (nothing more is delivered, even if already queued).
// - The upgrade's answer is read under UpgradeAnswer's bound (only its head,
//   at most UpgradeAnswer::kMaxBytes held): any other status, a 101 that
//   declares a body or a head over the bound fails the attempt (OnError,
//   with the head's status when a whole head arrived).
// - Frames above kMaxMessageBytes end the connection as an error.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace NetIo {

class NetClient;

struct WsOptions {
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::chrono::milliseconds pingInterval{1000};
  std::chrono::milliseconds silenceLimit{5000};
  std::chrono::milliseconds connectTimeout{20000};
};

struct WsEvents {
  std::function<void()> onOpen;
  std::function<void(std::string)> onBinary;
  std::function<void(std::string)> onText;
  std::function<void(uint16_t code, std::string reason)> onClosed;
  std::function<void(std::string error, std::optional<unsigned> httpStatus)> onError;
};

class WsConnection {
 public:
  static constexpr size_t kMaxMessageBytes = 16u * 1024u * 1024u;

  enum class State { Connecting, Open, Closing, Closed };

  static std::unique_ptr<WsConnection> Open(NetClient& client, WsOptions options, WsEvents events);
  ~WsConnection();

  void Send(std::string bytes);
  void Close();
  void Unbind();

  State GetState() const { return state_; }
  // INT64_MAX until the first pong.
  int64_t LatencyMs() const;

  struct Link;
  explicit WsConnection(std::shared_ptr<Link> link);
  // Internal: state changes as the I/O side's events are delivered.
  void OnOpenDelivered() {
    if (state_ == State::Connecting)
      state_ = State::Open;
  }
  void OnEndDelivered() { state_ = State::Closed; }

 private:
  std::shared_ptr<Link> link_;
  State state_ = State::Connecting;
};

}  // namespace NetIo
