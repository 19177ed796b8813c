#pragma once
// IWebSocket: the one WebSocket to the back end. OnMessage carries every
// binary frame that parsed as an envelope (answers and pushes alike);
// OnClose fires once per dropped client socket, whatever the cause.
// Main thread only.
#include <cstdint>

#include "events/base_events.pb.h"

#include "core/events/IWeakEvent.h"
#include "net/contracts/WebSocketState.h"

namespace KelvraLib {
class ISession;
}

namespace Core::Networks {

class IWebSocket {
 public:
  virtual ~IWebSocket() = default;

  virtual CoreGame::IWeakEventArgs1<const events::Event&>& OnMessage() = 0;
  virtual CoreGame::IWeakEventArgs0& OnClose() = 0;
  virtual WebSocketState State() const = 0;
  // Round trip of the last ping in ms; INT64_MAX while not open.
  virtual int64_t Latency() const = 0;
  virtual void Send(const events::Event& ev) = 0;
  virtual void Connect(KelvraLib::ISession& sessionService) = 0;
  virtual void Update() = 0;
  virtual void Dispose() = 0;
};

}  // namespace Core::Networks
