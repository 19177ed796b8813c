#pragma once
// NetCore: the gateway codec over one message channel (a KCP-over-UDP
// UdpSocket unless a test supplies another).
//
// Frames to the gateway: length L (u16, 6 + body), sequence number (u32),
// message id (i16), body; from the gateway: L (u16, 2 + body), message id,
// body. All big-endian; the length is never enciphered. Until get_seed_ack
// installs the ciphers nothing is enciphered; then each direction runs one
// RC4 keystream for the life of the connection, keyed with the key prefix
// followed by the decimal Diffie-Hellman secret of that direction.
//
// - Send frames one message: the sequence number counts Send calls since
//   the connection (first 1); a body of 65,530 bytes or more is refused with
//   "<n> > UInt16.MaxValue-6" (its number stays used). Any thread; one lock
//   keeps numbers, keystream and hand-over in one order.
// - HandleData (tick thread) reads one frame, bounds-checked: a message too
//   short for the length or the id is dropped with a "Console" error; bytes
//   after the frame are ignored.
// - Connect makes the channel, connects it (a bad host throws) and calls the
//   after-connect hook with true. Close forgets the channel, resets the
//   sequence number and drops both ciphers; the key pairs stay. Silence on
//   the channel closes the codec and raises OnTimeoutEvent.
// Console lines go to the "Console" logger; the codec's own to
// "NetProto.NetCore".
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "core/logging/ILog.h"
#include "gateway/Config.h"
#include "gateway/DhKeyPair.h"
#include "gateway/Dispatcher.h"
#include "gateway/ENetMsgId.h"
#include "gateway/IGatewaySocket.h"
#include "gateway/NetBase.h"
#include "gateway/NetHandle.h"
#include "gateway/Rc4.h"
#include "gateway/ThreadSafeEvent.h"

namespace NetProto {

class NetCore {
 public:
  using AfterConnHook = std::function<void(bool conn)>;
  using BeforeSendHook =
      std::function<void(Api::ENetMsgId msgId, uint32_t seqID, std::span<const uint8_t> data)>;
  using AfterRecvHook = std::function<void(Api::ENetMsgId msgId)>;
  // Makes the channel for Connect: its message handler and silence limit.
  using SocketFactory =
      std::function<std::shared_ptr<IGatewaySocket>(IGatewaySocket::MessageHandler handler,
                                                    int64_t timeout)>;
  // 31 random bits for a private key exponent.
  using KeyBits = std::function<uint32_t()>;

  // Without a factory Connect makes a UdpSocket; without key bits the
  // exponents come from the operating system's entropy.
  explicit NetCore(int64_t timeout,
                   Config config = {},
                   SocketFactory socketFactory = {},
                   KeyBits keyBits = {});
  ~NetCore();
  NetCore(const NetCore&) = delete;
  NetCore& operator=(const NetCore&) = delete;

  AfterConnHook _afterConnHook;
  BeforeSendHook _beforeSendHook;
  AfterRecvHook _afterRecvHook;
  ThreadSafeEvent<> OnTimeoutEvent;

  void Connect(const std::string& host, uint16_t port);
  // `packet` may be absent: the frame then has no body.
  void Send(Api::ENetMsgId msgId, const Proto::NetBase* packet);
  void Update();
  bool NeedUpdate() const;
  void WaitForWork(std::chrono::milliseconds timeout);
  void Close();

  int32_t GetSendSeed() const { return static_cast<int32_t>(dhEnc.PublicValue()); }
  int32_t GetReceiveSeed() const { return static_cast<int32_t>(dhDec.PublicValue()); }
  void Encrypt(int32_t send_seed, int32_t receive_seed);
  bool IsEncrypted() const;

  bool RegisterHandler(Api::ENetMsgId id, MsgHandler handler);
  bool RegisterAction(Api::ENetMsgId id, MsgAction action);
  bool Invoke(Api::ENetMsgId id, std::span<const uint8_t> data);

  // The channel's resolver; null without a channel.
  std::shared_ptr<const ResolvedAddresses> DNSResolver() const;

  NetHandle& Handle() { return *handle; }
  const Config& Settings() const { return config; }

  // One complete message from the channel (tick thread).
  void HandleData(std::span<uint8_t> message);

  static std::string KeyText(std::string_view salt, uint32_t secret);

 private:
  void OnTimeoutHandler();
  std::shared_ptr<IGatewaySocket> CurrentSocket() const;

  std::unique_ptr<CoreGame::ILog> log;
  Config config;
  SocketFactory socketFactory;
  int64_t timeout;
  DhKeyPair dhEnc;
  DhKeyPair dhDec;
  Dispatcher dispatcher;
  std::unique_ptr<NetHandle> handle;

  // Guards the channel, the sequence number and the send keystream.
  mutable std::mutex SEND_LOCK;
  std::shared_ptr<IGatewaySocket> _udpSocket;
  uint64_t timeoutSubscription = 0;
  uint32_t seqId = 0;
  std::optional<Rc4> encryptor;
  // Guards the receive keystream (used on the tick thread, dropped by Close).
  mutable std::mutex RECV_LOCK;
  std::optional<Rc4> decryptor;
};

}  // namespace NetProto
