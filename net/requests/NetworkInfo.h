#pragma once
// NetworkInfo: the connection statistics the online transport reads: the
// record of the call last posted and the record of the socket. "Now" is the
// device clock (TimeData::UnixTimeNowMs), not server time.
#include <cstdint>
#include <string>

#include "net/contracts/WebSocketState.h"

namespace KelvraLib::Impl {

struct NetworkInfo {
  struct Request {
    enum class State { None = 0, InProcess = 1, Success = 2, Failed = 3 };
    enum class Type { Unknown = -1, Socket = 0, Http = 1 };

    std::string id;
    State state = State::None;
    Type type = Type::Unknown;
    int64_t startTime = 0;

    int64_t Duration() const;
  };

  struct WebSocket {
    WebSocket() = default;
    WebSocket(Core::Networks::WebSocketState state, int64_t latencyMs);

    bool isOpen = false;
    int64_t latency = 0;
    int64_t startTime = 0;

    int64_t Duration() const;
  };

  Request request;
  WebSocket webSocket;

  // The device reaches the internet through a carrier or a local network.
  static bool IsNetworkReachable();
};

}  // namespace KelvraLib::Impl
