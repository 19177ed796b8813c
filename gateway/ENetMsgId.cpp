/*
 * Turns message ids into text for log lines, by name where there is one and by number otherwise.
 */
#include "gateway/ENetMsgId.h"

namespace NetProto::Api {

std::optional<std::string_view> MsgIdName(ENetMsgId id) {
  switch (id) {
    case ENetMsgId::heart_beat_req:
      return "heart_beat_req";
    case ENetMsgId::heart_beat_ack:
      return "heart_beat_ack";
    case ENetMsgId::user_login_req:
      return "user_login_req";
    case ENetMsgId::user_login_succeed_ack:
      return "user_login_succeed_ack";
    case ENetMsgId::user_login_faild_ack:
      return "user_login_faild_ack";
    case ENetMsgId::client_error_ack:
      return "client_error_ack";
    case ENetMsgId::get_seed_req:
      return "get_seed_req";
    case ENetMsgId::get_seed_ack:
      return "get_seed_ack";
    case ENetMsgId::game_message_req:
      return "game_message_req";
    case ENetMsgId::game_message_ack:
      return "game_message_ack";
  }
  // Reached by values outside the enumerators, which a cast from a 16-bit number can produce.
  return std::nullopt;
}

std::string MsgIdText(ENetMsgId id) {
  if (auto name = MsgIdName(id))
    return std::string(*name);
  // The cast is needed because std::to_string takes no scoped enum; an id of 14, which has no
  // name, becomes "14".
  return std::to_string(static_cast<int16_t>(id));
}

}  // namespace NetProto::Api
