/*
 * Holds the table of decoders by message id and builds the outgoing requests. A decoder checks the
 * body size, unpacks it and returns the useful part as std::any, or RefusedBody when it is too
 * short. A request fills a local packet and passes it to NetCore::Send, which packs it before
 * returning. GetSeedReq and the get_seed_ack decoder are two halves of one exchange, which ends
 * with NetCore enciphering both directions.
 */
#include "gateway/NetHandle.h"

#include "gateway/Console.h"
#include "gateway/NetCore.h"
#include "gateway/auto_id.h"
#include "gateway/game_message.h"
#include "gateway/seed_info.h"
#include "gateway/user_login_info.h"
#include "gateway/user_snapshot.h"

namespace NetProto {

using Api::ENetMsgId;

namespace {

// The body must hold the message's fixed part; a byte field must hold the
// count it announces.
bool BodyFits(ENetMsgId id, std::span<const uint8_t> body, size_t minSize, bool countedBytes) {
  bool fits = body.size() >= minSize;
  if (fits && countedBytes) {
    // Reading the count needs two bytes, so countedBytes requires a minSize of at least 2. A count
    // of 5 needs 7 bytes: 6 are refused, while 8 pass because extra bytes are tolerated.
    const size_t count = (size_t{body[0]} << 8) | body[1];
    fits = body.size() >= 2 + count;
  }
  if (!fits)
    Console().Error(Api::MsgIdText(id) + " body of " + std::to_string(body.size()) +
                    " bytes is too short");
  return fits;
}

}  // namespace

// NetCore is still being constructed here, so `core` is stored and not called. One decoder
// captures `this`, so the object must stay at its address while the table or a copy of it is in
// use.
NetHandle::NetHandle(NetCore& core) : netCore(core) {
  handlerMap[ENetMsgId::heart_beat_ack] = [](std::span<const uint8_t> body) -> std::any {
    if (!BodyFits(ENetMsgId::heart_beat_ack, body, Proto::auto_id::kMinSize, false))
      return RefusedBody{};
    Proto::ByteArray r(body);
    return Proto::auto_id::UnPack(r);
  };
  handlerMap[ENetMsgId::user_login_succeed_ack] = [](std::span<const uint8_t> body) -> std::any {
    if (!BodyFits(ENetMsgId::user_login_succeed_ack, body, Proto::user_snapshot::kMinSize, false))
      return RefusedBody{};
    Proto::ByteArray r(body);
    // Just the uid is handed on; the rest of the snapshot is discarded.
    return Proto::user_snapshot::UnPack(r).uid;
  };
  // The body is not read, so its length does not matter. An empty std::any is distinct from
  // RefusedBody.
  handlerMap[ENetMsgId::user_login_faild_ack] = [](std::span<const uint8_t>) -> std::any {
    return {};
  };
  handlerMap[ENetMsgId::client_error_ack] = [](std::span<const uint8_t>) -> std::any { return {}; };
  handlerMap[ENetMsgId::get_seed_ack] = [this](std::span<const uint8_t> body) -> std::any {
    if (!BodyFits(ENetMsgId::get_seed_ack, body, Proto::seed_info::kMinSize, false))
      return RefusedBody{};
    Proto::ByteArray r(body);
    const auto seeds = Proto::seed_info::UnPack(r);
    // This reply was itself read before the switch; the new ciphers apply from the next frame each
    // way.
    netCore.Encrypt(seeds.client_send_seed, seeds.client_receive_seed);
    return {};
  };
  handlerMap[ENetMsgId::game_message_ack] = [](std::span<const uint8_t> body) -> std::any {
    if (!BodyFits(ENetMsgId::game_message_ack, body, Proto::game_message::kMinSize, true))
      return RefusedBody{};
    Proto::ByteArray r(body);
    return Proto::game_message::UnPack(r).payload;
  };
}

void NetHandle::HeartBeatReq(int32_t id) {
  Proto::auto_id packet;
  packet.id = id;
  packet.server_time = 0;
  netCore.Send(ENetMsgId::heart_beat_req, &packet);
}

void NetHandle::UserLoginReq(std::span<const uint8_t> data) {
  Proto::user_login_info packet;
  // The bytes are copied, so the caller's buffer is free again on return.
  packet.user_data.assign(data.begin(), data.end());
  netCore.Send(ENetMsgId::user_login_req, &packet);
}

void NetHandle::GetSeedReq() {
  Proto::seed_info packet;
  // The public values come from the same two key pairs that Encrypt later combines with the reply,
  // send with send and receive with receive.
  packet.client_send_seed = netCore.GetSendSeed();
  packet.client_receive_seed = netCore.GetReceiveSeed();
  netCore.Send(ENetMsgId::get_seed_req, &packet);
}

void NetHandle::GetGameMessageReq(std::span<const uint8_t> data) {
  Proto::game_message packet;
  packet.payload.assign(data.begin(), data.end());
  netCore.Send(ENetMsgId::game_message_req, &packet);
}

}  // namespace NetProto
