#pragma once
// IGatewaySocket: the message channel the gateway codec frames over: one
// KCP-over-UDP connection (UdpSocket) in the client, an in-memory pair in
// tests. Send may be called from any thread; Update, and with it every
// message handed to the handler and the timeout, runs on the owner's tick
// thread. Close is idempotent and safe from any thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "gateway/ResolvedAddresses.h"
#include "gateway/ThreadSafeEvent.h"

namespace NetProto {

class IGatewaySocket {
 public:
  // Each complete message, as a mutable view valid during the call.
  using MessageHandler = std::function<void(std::span<uint8_t>)>;

  virtual ~IGatewaySocket() = default;
  virtual void Connect(const std::string& host, uint16_t port) = 0;
  virtual void Send(std::vector<uint8_t> message) = 0;
  virtual void Update() = 0;
  virtual bool NeedUpdate() const = 0;
  // Blocks at most `timeout` or until NeedUpdate.
  virtual void WaitForWork(std::chrono::milliseconds timeout) = 0;
  virtual void Close() = 0;
  virtual std::shared_ptr<const ResolvedAddresses> DNSResolver() const = 0;

  ThreadSafeEvent<> OnTimeoutEvent;
};

}  // namespace NetProto
