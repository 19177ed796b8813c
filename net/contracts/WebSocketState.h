#pragma once
namespace Core::Networks {

// The connection state as callers see it.
enum class WebSocketState {
  Connecting = 0,
  Open = 1,
  Closing = 2,
  Closed = 3,
  Unknown = 4,
};

}  // namespace Core::Networks
