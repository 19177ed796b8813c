#pragma once
// Config: the gateway connection's settings, fixed constants of the
// protocol that must equal the gateway's (key prefix, Diffie-Hellman group)
// and the timings of the transport and the KCP binding. The defaults are the
// protocol's; a deployment sets its own through GatewaySettings.
// Validate() throws CoreGame::ArgumentException naming the first bad value.
#include <cstdint>
#include <string>

namespace NetProto {

struct Config {
  // The length field of a frame.
  static constexpr int32_t HEADER_SIZE = 2;
  // A body is at most 65,529 bytes, so a frame's length fits 16 bits.
  static constexpr size_t MAX_BODY_SIZE = 65529;

  // Key prefix: two ASCII characters shared with the gateway.
  std::string SALT = "kv";
  // A prime below 2^31 and a generator of its group.
  uint32_t DH1PRIME = 2147483647u;
  uint32_t DH1BASE = 7;

  // Transport.
  int32_t syncTimePingsCount = 5;
  int64_t connectionTimeout = 12000;
  int64_t workingTimeout = 5000;
  int64_t hearbeatDelayMs = 500;
  int64_t tickIdleMs = 10;

  // KCP engine over UDP.
  int32_t kcpNoDelay = 1;
  int32_t kcpInterval = 20;
  int32_t kcpResend = 1;
  int32_t kcpNoCongestionControl = 1;
  int32_t kcpSendWindow = 32;
  int32_t kcpReceiveWindow = 32;
  int32_t kcpMtu = 1200;

  void Validate() const;
};

}  // namespace NetProto
