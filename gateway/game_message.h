#pragma once
// game_message: game_message_req and game_message_ack: one opaque application message.
#include <cstdint>
#include <string>
#include <vector>

#include "gateway/NetBase.h"

namespace NetProto::Proto {

class game_message : public NetBase {
 public:
  static constexpr size_t kMinSize = 2;

  std::vector<uint8_t> payload;

  void Pack(ByteArray& w) const override { w.WriteBytes(payload); }
  static game_message UnPack(ByteArray& r) {
    game_message m;
    m.payload = r.ReadBytes();
    return m;
  }
};

}  // namespace NetProto::Proto
