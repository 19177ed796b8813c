/*
 * Opens a KCP channel from an address literal and passes its messages and failures on. Connect
 * normalises the literal's text, asks the resolver for candidates, configures the engine and then
 * connects the datagram layer to the chosen candidate. Received messages and timeouts come back
 * through the overridden hooks. The resolved addresses are shared with other threads as an
 * immutable object behind a lock.
 */
#include "gateway/UdpSocket.h"

#include <cstring>

#include <arpa/inet.h>
#include <netdb.h>

#include "core/Exceptions.h"
#include "core/text/CompositeFormatter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "gateway/Console.h"

namespace NetProto {

namespace {

// The address literal's socket address, or nullopt when `host` is not one.
std::optional<std::pair<sockaddr_storage, socklen_t>> ParseLiteral(const std::string& host,
                                                                   uint16_t port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  // The numeric flags make getaddrinfo parse only, so a host name fails here without a lookup.
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* result = nullptr;
  const std::string service = std::to_string(port);
  if (host.empty() || ::getaddrinfo(host.c_str(), service.c_str(), &hints, &result) != 0 ||
      result == nullptr)
    return std::nullopt;
  std::pair<sockaddr_storage, socklen_t> address{};
  std::memcpy(&address.first, result->ai_addr, result->ai_addrlen);
  // The real length is kept with the address because the storage is larger than either family
  // needs.
  address.second = result->ai_addrlen;
  ::freeaddrinfo(result);
  return address;
}

std::string AddressText(const sockaddr_storage& address) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof(text));
  } else {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof(text));
  }
  return text;
}

}  // namespace

ResolvedAddresses NumericAddressResolver(const std::string& address) {
  ResolvedAddresses result;
  // Port 0 is only a filler, since just the address part is used. Text that is no literal leaves
  // both lists empty, which Connect reports as unresolved.
  if (auto parsed = ParseLiteral(address, 0)) {
    if (parsed->first.ss_family == AF_INET6)
      result.AllIpv6Addresses.push_back(AddressText(parsed->first));
    else
      result.AllIpv4Addresses.push_back(AddressText(parsed->first));
  }
  result.IsCompleted = true;
  return result;
}

UdpSocket::UdpSocket(MessageHandler handler,
                     int64_t timeoutMs,
                     const Config& givenConfig,
                     AddressResolver givenResolver,
                     Clock givenClock)
    : KcpOnUdp(givenClock),
      evHandler(std::move(handler)),
      timeout(timeoutMs),
      config(givenConfig),
      resolver(givenResolver ? std::move(givenResolver) : AddressResolver(&NumericAddressResolver)),
      clock(givenClock ? std::move(givenClock) : Clock([] {
        // One system clock, created on first use, serves all sockets that were given no clock.
        static const Engine::SystemClock system;
        return system.UtcNowMs();
      })) {}

UdpSocket::~UdpSocket() {
  // Closed here because this class's members and overrides still exist; in the base destructor
  // they would be gone.
  CloseClient();
}

void UdpSocket::Connect(const std::string& host, uint16_t port) {
  const auto parsed = ParseLiteral(host, port);
  if (!parsed)
    throw CoreGame::ArgumentException("cannot parse host " + host);
  const std::string hostAddr = AddressText(parsed->first);
  auto addresses = std::make_shared<const ResolvedAddresses>(resolver(hostAddr));
  {
    // Readers copy the pointer under the same lock and keep a consistent set even if Connect runs
    // again.
    std::lock_guard lock(resolverLock);
    dnsResolver = addresses;
  }
  const auto v6 = addresses->AddressIpv6();
  const auto v4 = addresses->AddressIpv4();
  if (!v6 && !v4)
    throw CoreGame::ArgumentException(CoreGame::CompositeFormatter::Format(
        "can't resolve DNS for host {0} hostAddr {1}", {host, hostAddr}));

  Engine::MtRandom random(static_cast<uint64_t>(clock()));
  SetConv(static_cast<uint32_t>(random.Range(1, 2147483647)));
  // The settings precede KcpOnUdp::Connect, so the channel starts with them.
  NoDelay(config.kcpNoDelay, config.kcpInterval, config.kcpResend, config.kcpNoCongestionControl);
  WndSize(config.kcpSendWindow, config.kcpReceiveWindow);
  SetMtu(config.kcpMtu);
  SetStream(false);
  Timeout(timeout);

  // Candidates are text without a port, so the chosen one is parsed again with it; this also
  // rejects a plugged-in resolver's answer that is no literal.
  const auto endpoint = ParseLiteral(v6 ? *v6 : *v4, port);
  if (!endpoint)
    throw CoreGame::ArgumentException("cannot parse host " + (v6 ? *v6 : *v4));
  KcpOnUdp::Connect(endpoint->first, endpoint->second);
}

void UdpSocket::Send(std::vector<uint8_t> message) {
  KcpOnUdp::Send(KcpLib::KcpBuffer(std::move(message)));
}

std::shared_ptr<const ResolvedAddresses> UdpSocket::DNSResolver() const {
  std::lock_guard lock(resolverLock);
  return dnsResolver;
}

void UdpSocket::HandleReceive(KcpLib::KcpBuffer& buffer) {
  // The handler gets a view, cut to the readable bytes because the storage may be longer. It must
  // copy whatever it keeps after returning.
  evHandler(std::span<uint8_t>(buffer.Storage().data(), buffer.ReadableBytes()));
}

void UdpSocket::HandleException(const std::exception&) {
  Close();
}

void UdpSocket::HandleTimeout() {
  // Closing comes first, so a subscriber that connects again is not undone by a close that
  // follows.
  Close();
  OnTimeoutEvent.Raise();
}

void UdpSocket::OnSocketError(const std::string& message) {
  Console().Error("UDP socket error: " + message);
  OnTimeoutEvent.Raise();
}

}  // namespace NetProto
