#pragma once
// NetHandle: the codec's decoders and request senders.
// Decoders refuse a body shorter than its message (the frame is dropped with
// "<id> body of <n> bytes is too short" on the "Console" logger, returning no
// object and running no action), so no field of gateway input is read past
// its end. get_seed_ack's decoder installs the ciphers.
#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "gateway/Dispatcher.h"
#include "gateway/ENetMsgId.h"

namespace NetProto {

class NetCore;

class NetHandle {
 public:
  explicit NetHandle(NetCore& core);

  const std::map<Api::ENetMsgId, MsgHandler>& HandlerMap() const { return handlerMap; }

  void HeartBeatReq(int32_t id);
  void UserLoginReq(std::span<const uint8_t> data);
  void GetSeedReq();
  void GetGameMessageReq(std::span<const uint8_t> data);

 private:
  std::map<Api::ENetMsgId, MsgHandler> handlerMap;
  NetCore& netCore;
};

}  // namespace NetProto
