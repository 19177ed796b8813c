#pragma once
// UdpSocket: the KCP-over-UDP channel to the gateway.
//
// Connect(host, port): the host must be an IPv4 or IPv6 address literal
// ("cannot parse host <host>" otherwise); the address resolver gives its
// candidates ("can't resolve DNS for host <host> hostAddr <address>" when it
// gives none); the conversation id is drawn at random from 1 up to
// 2147483646; the engine gets the gateway's settings (no-delay, interval,
// fast resend, congestion control, windows, MTU from Config, stream mode
// off) and the channel connects to the preferred IPv6 candidate, else the
// IPv4 one. Every complete message goes to the handler as exactly its bytes.
// Silence longer than the limit closes the channel and raises
// OnTimeoutEvent; so does a socket error (logged on "Console" first), which
// would otherwise leave a channel that silently carries nothing.
#include <memory>
#include <string>

#include "gateway/Config.h"
#include "gateway/IGatewaySocket.h"
#include "gateway/KcpOnUdp.h"
#include "gateway/ResolvedAddresses.h"

namespace NetProto {

class UdpSocket : public KcpOnUdp, public IGatewaySocket {
 public:
  UdpSocket(MessageHandler handler,
            int64_t timeout,
            const Config& config = {},
            AddressResolver resolver = {},
            Clock clock = {});
  ~UdpSocket() override;

  void Connect(const std::string& host, uint16_t port) override;
  void Send(std::vector<uint8_t> message) override;
  void Update() override { KcpOnUdp::Update(); }
  bool NeedUpdate() const override { return KcpOnUdp::NeedUpdate(); }
  void WaitForWork(std::chrono::milliseconds wait) override { KcpOnUdp::WaitForWork(wait); }
  void Close() override { CloseClient(); }
  std::shared_ptr<const ResolvedAddresses> DNSResolver() const override;

 protected:
  void HandleReceive(KcpLib::KcpBuffer& buffer) override;
  void HandleException(const std::exception& exception) override;
  void HandleTimeout() override;
  void OnSocketError(const std::string& message) override;

 private:
  MessageHandler evHandler;
  int64_t timeout;
  Config config;
  AddressResolver resolver;
  Clock clock;
  mutable std::mutex resolverLock;
  std::shared_ptr<const ResolvedAddresses> dnsResolver;
};

}  // namespace NetProto
