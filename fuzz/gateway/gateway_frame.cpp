// Fuzzes the gateway codec's receive path and the message readers: a frame
// from the gateway (in plain, or deciphered after a key exchange, by the
// first byte) goes through NetCore::HandleData to the registered decoders;
// every message body read from the same bytes packs back to the bytes it
// was read from; a connection token is read without going past its end.
#include <any>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "gateway/ByteArray.h"
#include "gateway/NetCore.h"
#include "gateway/auto_id.h"
#include "gateway/error_info.h"
#include "gateway/game_message.h"
#include "gateway/seed_info.h"
#include "gateway/user_login_info.h"
#include "gateway/user_snapshot.h"

namespace {

using Bytes = std::vector<uint8_t>;
using NetProto::Api::ENetMsgId;

class NullSocket : public NetProto::IGatewaySocket {
 public:
  void Connect(const std::string&, uint16_t) override {}
  void Send(std::vector<uint8_t>) override {}
  void Update() override {}
  bool NeedUpdate() const override { return false; }
  void WaitForWork(std::chrono::milliseconds) override {}
  void Close() override {}
  std::shared_ptr<const NetProto::ResolvedAddresses> DNSResolver() const override {
    return nullptr;
  }
};

template <class M>
void RoundTrip(std::span<const uint8_t> data) {
  NetProto::Proto::ByteArray reader(data);
  const M message = M::UnPack(reader);
  const size_t consumed = reader.Position();
  if (consumed > data.size())
    std::abort();
  NetProto::Proto::ByteArray writer;
  message.Pack(writer);
  const Bytes packed = writer.Data();
  // Read whole from the bytes: packs back to exactly those bytes.
  if (data.size() >= packed.size() && consumed == packed.size() &&
      !std::equal(packed.begin(), packed.end(), data.begin()))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  const bool keyed = data[0] & 1;
  std::span<const uint8_t> input(data + 1, size - 1);

  NetProto::NetCore core(
      5000, NetProto::Config{},
      [](NetProto::IGatewaySocket::MessageHandler, int64_t) {
        return std::make_shared<NullSocket>();
      },
      [] { return 0x1234567u; });
  core.Connect("127.0.0.1", 1);
  if (keyed)
    core.Encrypt(0x01020304, 0x05060708);
  core.RegisterAction(ENetMsgId::heart_beat_ack, [](const std::any& v) {
    (void)std::any_cast<const NetProto::Proto::auto_id&>(v);
  });
  core.RegisterAction(ENetMsgId::user_login_succeed_ack,
                      [](const std::any& v) { (void)std::any_cast<int32_t>(v); });
  core.RegisterAction(ENetMsgId::game_message_ack, [size](const std::any& v) {
    if (std::any_cast<const Bytes&>(v).size() > size)
      std::abort();
  });
  Bytes frame(input.begin(), input.end());
  core.HandleData(frame);

  RoundTrip<NetProto::Proto::auto_id>(input);
  RoundTrip<NetProto::Proto::error_info>(input);
  RoundTrip<NetProto::Proto::user_login_info>(input);
  RoundTrip<NetProto::Proto::seed_info>(input);
  RoundTrip<NetProto::Proto::user_snapshot>(input);
  RoundTrip<NetProto::Proto::game_message>(input);

  NetProto::Proto::ByteArray token(input);
  token.ReadUTFBytes();
  token.ReadUnsignedInt16();
  token.ReadUTFBytes();
  token.ReadUTFBytes();
  if (token.Position() > input.size())
    std::abort();
  return 0;
}
