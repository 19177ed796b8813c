#pragma once
// IReliableUDP: a client connection over reliable UDP. Its events are raised
// on the connection's worker threads; subscribing and every operation are
// safe from any thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "gateway/ResolvedAddresses.h"
#include "gateway/RttSample.h"
#include "gateway/ThreadSafeEvent.h"

namespace Core::Networks {

enum class ReliableUdpCloseCode : int32_t {
  Aborted = 0,
  ConnectionTimeout = 1,
  Timeout = 2,
  InternalError = 3,
};

class IReliableUDP {
 public:
  virtual ~IReliableUDP() = default;

  virtual NetProto::ThreadSafeEvent<ReliableUdpCloseCode, std::string>& OnClosed() = 0;
  virtual NetProto::ThreadSafeEvent<RttSample>& OnTimeUpdated() = 0;
  virtual NetProto::ThreadSafeEvent<std::vector<uint8_t>>& OnMessage() = 0;

  virtual bool IsConnected() const = 0;
  virtual bool IsOpen() const = 0;
  virtual std::shared_ptr<const NetProto::ResolvedAddresses> DNSResolver() const = 0;
  virtual int64_t HeartbeatRTT() const = 0;

  virtual void Connect(const std::string& token, std::function<void(bool)> callback) = 0;
  virtual void Send(std::span<const uint8_t> data) = 0;
  virtual void Close() = 0;
};

}  // namespace Core::Networks
