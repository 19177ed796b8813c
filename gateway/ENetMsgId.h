#pragma once
// ENetMsgId: the gateway's message ids, a signed 16-bit value on the wire.
// MsgIdText writes an id by its name when it has one, else in decimal.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace NetProto::Api {

enum class ENetMsgId : int16_t {
  heart_beat_req = 0,
  heart_beat_ack = 1,
  user_login_req = 10,
  user_login_succeed_ack = 11,
  user_login_faild_ack = 12,
  client_error_ack = 13,
  get_seed_req = 30,
  get_seed_ack = 31,
  game_message_req = 1001,
  game_message_ack = 1002,
};

std::optional<std::string_view> MsgIdName(ENetMsgId id);
std::string MsgIdText(ENetMsgId id);

}  // namespace NetProto::Api
