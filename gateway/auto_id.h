#pragma once
// auto_id: heart_beat_req and heart_beat_ack: the client's request id and, in the answer, the
// gateway's clock in Unix milliseconds.
#include <cstdint>
#include <string>
#include <vector>

#include "gateway/NetBase.h"

namespace NetProto::Proto {

class auto_id : public NetBase {
 public:
  static constexpr size_t kMinSize = 12;

  int32_t id = 0;
  int64_t server_time = 0;

  void Pack(ByteArray& w) const override {
    w.WriteInt32(id);
    w.WriteInt64(server_time);
  }
  static auto_id UnPack(ByteArray& r) {
    auto_id m;
    m.id = r.ReadInt32();
    m.server_time = r.ReadInt64();
    return m;
  }
};

}  // namespace NetProto::Proto
