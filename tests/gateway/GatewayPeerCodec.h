#pragma once
// GatewayPeerCodec: the gateway's side of the frame protocol, for tests:
// decodes the client's frames (length, sequence number, id, body), encodes
// frames to the client (length, id, body) and answers the key exchange with
// key pairs drawn from a seed, enciphering both directions once keyed.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/platform/Random.h"
#include "gateway/ByteArray.h"
#include "gateway/Config.h"
#include "gateway/DhKeyPair.h"
#include "gateway/ENetMsgId.h"
#include "gateway/NetCore.h"
#include "gateway/Rc4.h"
#include "gateway/seed_info.h"

namespace NetTest {

using Bytes = std::vector<uint8_t>;

// Appends without vector::insert, whose inlined copy GCC 12 misreads as out
// of bounds.
inline void Append(Bytes& to, std::span<const uint8_t> from) {
  to.reserve(to.size() + from.size());
  for (uint8_t b : from)
    to.push_back(b);
}

class GatewayPeerCodec {
 public:
  struct ClientFrame {
    uint16_t length = 0;
    uint32_t seq = 0;
    NetProto::Api::ENetMsgId id{};
    Bytes body;
  };

  GatewayPeerCodec(const NetProto::Config& config, uint64_t seed)
      : config_(config),
        random_(seed),
        forClientSend_(config.DH1PRIME, config.DH1BASE, static_cast<uint32_t>(random_.NextU64())),
        forClientReceive_(config.DH1PRIME,
                          config.DH1BASE,
                          static_cast<uint32_t>(random_.NextU64())) {}

  std::optional<ClientFrame> Decode(std::span<const uint8_t> message) {
    if (message.size() < 2)
      return std::nullopt;
    Bytes block(message.begin() + 2, message.end());
    if (decryptor_)
      decryptor_->Transform(block);
    if (block.size() < 6)
      return std::nullopt;
    ClientFrame f;
    f.length = static_cast<uint16_t>((message[0] << 8) | message[1]);
    f.seq = (uint32_t{block[0]} << 24) | (uint32_t{block[1]} << 16) | (uint32_t{block[2]} << 8) |
            block[3];
    f.id = static_cast<NetProto::Api::ENetMsgId>(static_cast<int16_t>((block[4] << 8) | block[5]));
    f.body.assign(block.begin() + 6, block.end());
    return f;
  }

  Bytes Encode(NetProto::Api::ENetMsgId id, const Bytes& body) {
    Bytes block;
    block.push_back(static_cast<uint8_t>(static_cast<uint16_t>(id) >> 8));
    block.push_back(static_cast<uint8_t>(static_cast<uint16_t>(id)));
    Append(block, body);
    if (encryptor_)
      encryptor_->Transform(block);
    Bytes frame{static_cast<uint8_t>(block.size() >> 8), static_cast<uint8_t>(block.size())};
    Append(frame, block);
    return frame;
  }

  // The get_seed_ack frame for a client's get_seed_req body (sent in plain);
  // every frame after it is enciphered.
  Bytes AnswerSeeds(const Bytes& requestBody) {
    NetProto::Proto::ByteArray reader(requestBody);
    const auto clientSeeds = NetProto::Proto::seed_info::UnPack(reader);
    NetProto::Proto::seed_info answer;
    answer.client_send_seed = static_cast<int32_t>(forClientSend_.PublicValue());
    answer.client_receive_seed = static_cast<int32_t>(forClientReceive_.PublicValue());
    NetProto::Proto::ByteArray writer;
    answer.Pack(writer);
    Bytes frame = Encode(NetProto::Api::ENetMsgId::get_seed_ack, writer.Data());
    const auto key = [&](const NetProto::DhKeyPair& pair, int32_t clientPublic) {
      const std::string text = NetProto::NetCore::KeyText(
          config_.SALT, pair.SharedSecret(static_cast<uint32_t>(clientPublic)));
      return Bytes(text.begin(), text.end());
    };
    decryptor_.emplace(key(forClientSend_, clientSeeds.client_send_seed));
    encryptor_.emplace(key(forClientReceive_, clientSeeds.client_receive_seed));
    return frame;
  }

  bool Keyed() const { return encryptor_.has_value(); }

 private:
  NetProto::Config config_;
  Engine::MtRandom random_;
  NetProto::DhKeyPair forClientSend_;
  NetProto::DhKeyPair forClientReceive_;
  std::optional<NetProto::Rc4> encryptor_;
  std::optional<NetProto::Rc4> decryptor_;
};

// Bytes of a packed message body.
template <class M>
Bytes Packed(const M& message) {
  NetProto::Proto::ByteArray writer;
  message.Pack(writer);
  return writer.Data();
}

}  // namespace NetTest
