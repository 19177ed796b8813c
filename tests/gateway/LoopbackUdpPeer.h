#pragma once
// LoopbackUdpPeer: the far end of a KCP-over-UDP connection for tests: a UDP
// socket bound to 127.0.0.1 on an ephemeral port and a KCP engine that takes
// the conversation id of the first datagram it receives. Pump() receives,
// feeds the engine, updates it and collects complete messages; one thread
// drives it.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "gateway/kcp/Kcp.h"

namespace NetTest {

class LoopbackUdpPeer : public KcpLib::KcpOutput {
 public:
  LoopbackUdpPeer() {
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0)
      throw std::runtime_error("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
      throw std::runtime_error("bind");
    socklen_t length = sizeof(address);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~LoopbackUdpPeer() override { ::close(fd_); }

  uint16_t Port() const { return port_; }
  uint32_t Conv() const { return kcp_ ? kcp_->Conv() : 0; }
  KcpLib::Kcp* Engine() { return kcp_.get(); }

  // Receives for up to `waitMs`, feeds and updates the engine.
  void Pump(int waitMs = 1) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, waitMs) > 0) {
      uint8_t buffer[65536];
      sockaddr_storage from{};
      socklen_t fromLength = sizeof(from);
      ssize_t n;
      while ((n = ::recvfrom(fd_, buffer, sizeof(buffer), MSG_DONTWAIT,
                             reinterpret_cast<sockaddr*>(&from), &fromLength)) > 0) {
        ++datagrams;
        if (silent)
          continue;
        uint32_t conv = 0;
        if (n >= 4)
          std::memcpy(&conv, buffer, 4);
        // A closed connection's last datagrams can still arrive after the
        // next one began (its thread ends after the close); as a gateway
        // would, ignore them instead of taking them for a new client.
        if (n >= 4 && std::find(ended_.begin(), ended_.end(), conv) != ended_.end()) {
          fromLength = sizeof(from);
          continue;
        }
        client_ = from;
        clientLength_ = fromLength;
        // A new conversation is a new client connection: start afresh.
        if (n >= 4 && (!kcp_ || kcp_->Conv() != conv)) {
          if (kcp_) {
            ++conversations;
            ended_.push_back(kcp_->Conv());
          }
          received.clear();
          kcp_ = std::make_unique<KcpLib::Kcp>(conv, this, nullptr);
          kcp_->NoDelay(1, 10, 1, 1);
          kcp_->WndSize(128, 128);
          kcp_->SetMtu(1200);
        }
        if (kcp_)
          kcp_->Input(std::span<const uint8_t>(buffer, static_cast<size_t>(n)));
        fromLength = sizeof(from);
      }
    }
    if (!kcp_)
      return;
    kcp_->Update(NowMs());
    int size;
    while ((size = kcp_->PeekSize()) >= 0) {
      KcpLib::KcpBuffer message(static_cast<size_t>(size));
      kcp_->Recv(message);
      received.emplace_back(message.Readable().begin(), message.Readable().end());
    }
  }

  void Send(std::span<const uint8_t> message) {
    if (kcp_)
      kcp_->Send(message);
  }

  void output(const KcpLib::KcpBuffer& buffer, KcpLib::Kcp&, void*) override {
    if (silent || clientLength_ == 0)
      return;
    ::sendto(fd_, buffer.Storage().data(), buffer.ReadableBytes(), 0,
             reinterpret_cast<const sockaddr*>(&client_), clientLength_);
  }

  static int32_t NowMs() {
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now().time_since_epoch())
                                    .count());
  }

  std::vector<std::vector<uint8_t>> received;
  size_t datagrams = 0;
  // Conversations started after the first one.
  size_t conversations = 0;
  // Drops everything both ways, as a gateway that went away.
  bool silent = false;

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
  std::unique_ptr<KcpLib::Kcp> kcp_;
  std::vector<uint32_t> ended_;  // conversations of closed connections
  sockaddr_storage client_{};
  socklen_t clientLength_ = 0;
};

}  // namespace NetTest
