#pragma once
// MemorySocket: an in-memory channel for the gateway codec: records every
// frame the codec sends and hands the test's messages to the codec on the
// next Update. Connect to the host "unreachable" throws.
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "gateway/IGatewaySocket.h"

namespace NetTest {

class MemorySocket : public NetProto::IGatewaySocket {
 public:
  explicit MemorySocket(MessageHandler messageHandler) : handler(std::move(messageHandler)) {}

  void Connect(const std::string& connectHost, uint16_t connectPort) override {
    if (connectHost == "unreachable")
      throw std::runtime_error("cannot parse host unreachable");
    host = connectHost;
    port = connectPort;
  }
  void Send(std::vector<uint8_t> message) override {
    std::lock_guard lock(mutex);
    sent.push_back(std::move(message));
  }
  void Update() override {
    std::deque<std::vector<uint8_t>> messages;
    {
      std::lock_guard lock(mutex);
      messages.swap(incoming);
    }
    for (auto& m : messages)
      handler(m);
  }
  bool NeedUpdate() const override {
    std::lock_guard lock(mutex);
    return !incoming.empty();
  }
  void WaitForWork(std::chrono::milliseconds) override {}
  void Close() override { closed = true; }
  std::shared_ptr<const NetProto::ResolvedAddresses> DNSResolver() const override {
    return nullptr;
  }

  void Push(std::vector<uint8_t> message) {
    std::lock_guard lock(mutex);
    incoming.push_back(std::move(message));
  }
  std::vector<std::vector<uint8_t>> Sent() const {
    std::lock_guard lock(mutex);
    return sent;
  }

  std::string host;
  uint16_t port = 0;
  bool closed = false;

 private:
  MessageHandler handler;
  mutable std::mutex mutex;
  std::vector<std::vector<uint8_t>> sent;
  std::deque<std::vector<uint8_t>> incoming;
};

}  // namespace NetTest
