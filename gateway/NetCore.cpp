/*
 * Turns messages into frames and back over one replaceable channel. Send packs, numbers and
 * enciphers a message and hands it to the channel; Update drives the channel, which passes
 * incoming messages to HandleData, and from there the dispatcher picks the handler for the id.
 * Connect comes first, and the seed exchange run by NetHandle later calls Encrypt in
 * mid-connection. Close returns the codec to its unconnected, unenciphered state, from which
 * Connect can start again.
 */
#include "gateway/NetCore.h"

#include <cerrno>
#include <system_error>

#include <sys/random.h>

#include "core/logging/LogManager.h"
#include "gateway/Console.h"
#include "gateway/UdpSocket.h"

namespace NetProto {

namespace {

// getrandom may be interrupted by a signal or deliver fewer bytes than asked, so the loop
// continues from `filled`. Other errors throw, and with them the NetCore constructor.
uint32_t EntropyBits() {
  uint32_t bits = 0;
  auto* out = reinterpret_cast<uint8_t*>(&bits);
  size_t filled = 0;
  while (filled < sizeof(bits)) {
    const ssize_t n = ::getrandom(out + filled, sizeof(bits) - filled, 0);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      throw std::system_error(errno, std::generic_category(), "getrandom");
    }
    filled += static_cast<size_t>(n);
  }
  return bits;
}

// Called once per key pair, so the two directions get separate exponents.
uint32_t Draw(const NetCore::KeyBits& keyBits) {
  return keyBits ? keyBits() : EntropyBits();
}

void PutBigEndian16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
  out[at] = static_cast<uint8_t>(v >> 8);
  out[at + 1] = static_cast<uint8_t>(v);
}

}  // namespace

// Initialization follows the declaration order in the class: config must precede the key pairs
// that read it, and the dispatcher must exist before the body registers the handle with it.
NetCore::NetCore(int64_t timeoutMs, Config givenConfig, SocketFactory factory, KeyBits keyBits)
    : log(CoreGame::LogManager::GetLogger("NetProto.NetCore")),
      config(std::move(givenConfig)),
      socketFactory(std::move(factory)),
      timeout(timeoutMs),
      dhEnc(config.DH1PRIME, config.DH1BASE, Draw(keyBits)),
      dhDec(config.DH1PRIME, config.DH1BASE, Draw(keyBits)),
      handle(std::make_unique<NetHandle>(*this)) {
  dispatcher.Register(*handle);
}

NetCore::~NetCore() {
  Close();
}

// The secret goes in as digits, not raw bytes: salt "ab" and secret 255 give the five characters
// "ab255".
std::string NetCore::KeyText(std::string_view salt, uint32_t secret) {
  return std::string(salt) + std::to_string(secret);
}

void NetCore::Connect(const std::string& host, uint16_t port) {
  IGatewaySocket::MessageHandler handler = [this](std::span<uint8_t> message) {
    HandleData(message);
  };
  std::shared_ptr<IGatewaySocket> socket =
      socketFactory ? socketFactory(std::move(handler), timeout)
                    : std::make_shared<UdpSocket>(std::move(handler), timeout, config);
  const uint64_t subscription = socket->OnTimeoutEvent.Subscribe([this] { OnTimeoutHandler(); });
  // The channel is published after this returns. If it throws, _udpSocket is left as it was, and
  // until then Send does not see the new channel.
  socket->Connect(host, port);
  {
    std::lock_guard lock(SEND_LOCK);
    _udpSocket = socket;
    timeoutSubscription = subscription;
  }
  // Called without SEND_LOCK, so the hook may call Send.
  if (_afterConnHook)
    _afterConnHook(true);
}

void NetCore::Send(Api::ENetMsgId msgId, const Proto::NetBase* packet) {
  std::lock_guard lock(SEND_LOCK);
  if (!_udpSocket)
    return;
  ++seqId;
  // The frame is written in one buffer: length (set below), sequence
  // number, id, then the body packed in place.
  Proto::ByteArray writer;
  writer.WriteUnsignedInt16(0);
  writer.WriteUnsignedInt(seqId);
  writer.WriteInt16(static_cast<int16_t>(msgId));
  if (packet != nullptr)
    packet->Pack(writer);
  std::vector<uint8_t> frame = writer.TakeData();
  // The 8 bytes are length 2, sequence number 4 and id 2, all written above, so this cannot go
  // below zero. A 10-byte body makes an 18-byte frame whose length field is 16.
  const size_t bodySize = frame.size() - 8;
  // Keeps body + 6 within 16 bits. Returning before the cipher runs leaves the keystream in step
  // with the peer.
  if (bodySize > Config::MAX_BODY_SIZE) {
    Console().Error(std::to_string(bodySize) + " > UInt16.MaxValue-6");
    return;
  }
  PutBigEndian16(frame, 0, static_cast<uint16_t>(bodySize + 6));
  // The hook sees the body before enciphering. It runs under SEND_LOCK, which is not recursive, so
  // it must not call back into Send, Close or IsEncrypted.
  if (_beforeSendHook)
    _beforeSendHook(msgId, seqId, std::span<const uint8_t>(frame).subspan(8));
  if (encryptor)
    encryptor->Transform(std::span<uint8_t>(frame).subspan(2));
  try {
    _udpSocket->Send(std::move(frame));
  } catch (const std::exception& e) {
    Console().Error(e.what());
  }
}

void NetCore::HandleData(std::span<uint8_t> message) {
  if (message.size() < 2) {
    Console().Error("gateway frame of " + std::to_string(message.size()) + " bytes has no length");
    return;
  }
  // Bytes 01 02 mean 258. A length beyond the data is cut to what arrived: 10 announced with 6
  // present gives a 6-byte block.
  const size_t length = (size_t{message[0]} << 8) | message[1];
  std::span<uint8_t> block = message.subspan(2, std::min(length, message.size() - 2));
  {
    // Held for the deciphering alone: the get_seed_ack handler run by the dispatch below calls
    // Encrypt, which takes RECV_LOCK again.
    std::lock_guard lock(RECV_LOCK);
    if (decryptor)
      decryptor->Transform(block);
  }
  if (block.size() < 2) {
    Console().Error("gateway frame of " + std::to_string(block.size()) +
                    " bytes has no message id");
    return;
  }
  // The id is signed: bytes FF FE give -2.
  const auto id = static_cast<Api::ENetMsgId>(static_cast<int16_t>((block[0] << 8) | block[1]));
  if (_afterRecvHook)
    _afterRecvHook(id);
  dispatcher.InvokeHandler(id, block.subspan(2));
}

std::shared_ptr<IGatewaySocket> NetCore::CurrentSocket() const {
  std::lock_guard lock(SEND_LOCK);
  return _udpSocket;
}

void NetCore::Update() {
  // The copy keeps the channel alive through a pass that closes it.
  if (auto socket = CurrentSocket())
    socket->Update();
}

bool NetCore::NeedUpdate() const {
  auto socket = CurrentSocket();
  return socket && socket->NeedUpdate();
}

void NetCore::WaitForWork(std::chrono::milliseconds wait) {
  // Waits on a copy, without SEND_LOCK, so other threads can still send during the wait.
  if (auto socket = CurrentSocket())
    socket->WaitForWork(wait);
}

void NetCore::Close() {
  std::shared_ptr<IGatewaySocket> socket;
  uint64_t subscription = 0;
  {
    std::lock_guard lock(SEND_LOCK);
    // Moving the channel out under the lock lets one caller win; a second Close finds null and
    // returns. The channel itself is closed after the lock is released.
    socket = std::move(_udpSocket);
    _udpSocket.reset();
    subscription = timeoutSubscription;
    seqId = 0;
    encryptor.reset();
  }
  {
    std::lock_guard lock(RECV_LOCK);
    decryptor.reset();
  }
  if (!socket)
    return;
  try {
    socket->Close();
    socket->OnTimeoutEvent.Unsubscribe(subscription);
  } catch (const std::exception& e) {
    Console().Error(e.what());
  }
}

void NetCore::OnTimeoutHandler() {
  // Closing first means subscribers find the codec already reset and may call Connect from the
  // event.
  Close();
  OnTimeoutEvent.Raise();
}

// Each seed is the peer's public value for one direction and must meet the matching key pair.
// Secrets and keys are computed before either lock is taken. Calling this again replaces both
// ciphers and restarts their keystreams.
void NetCore::Encrypt(int32_t send_seed, int32_t receive_seed) {
  const uint32_t sendSecret = dhEnc.SharedSecret(static_cast<uint32_t>(send_seed));
  const uint32_t receiveSecret = dhDec.SharedSecret(static_cast<uint32_t>(receive_seed));
  const std::string sendKey = KeyText(config.SALT, sendSecret);
  const std::string receiveKey = KeyText(config.SALT, receiveSecret);
  const auto bytes = [](const std::string& key) {
    return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(key.data()), key.size());
  };
  {
    std::lock_guard lock(SEND_LOCK);
    encryptor.emplace(bytes(sendKey));
  }
  {
    std::lock_guard lock(RECV_LOCK);
    decryptor.emplace(bytes(receiveKey));
  }
}

bool NetCore::IsEncrypted() const {
  std::lock_guard lock(SEND_LOCK);
  return encryptor.has_value();
}

bool NetCore::RegisterHandler(Api::ENetMsgId id, MsgHandler handler) {
  return dispatcher.RegisterHandler(id, std::move(handler));
}

bool NetCore::RegisterAction(Api::ENetMsgId id, MsgAction action) {
  return dispatcher.RegisterAction(id, std::move(action));
}

bool NetCore::Invoke(Api::ENetMsgId id, std::span<const uint8_t> data) {
  return dispatcher.InvokeHandler(id, data);
}

std::shared_ptr<const ResolvedAddresses> NetCore::DNSResolver() const {
  auto socket = CurrentSocket();
  return socket ? socket->DNSResolver() : nullptr;
}

}  // namespace NetProto
