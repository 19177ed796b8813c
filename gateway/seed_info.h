#pragma once
// seed_info: get_seed_req and get_seed_ack: the two public key-exchange values, the sending
// direction's first.
#include <cstdint>
#include <string>
#include <vector>

#include "gateway/NetBase.h"

namespace NetProto::Proto {

class seed_info : public NetBase {
 public:
  static constexpr size_t kMinSize = 8;

  int32_t client_send_seed = 0;
  int32_t client_receive_seed = 0;

  void Pack(ByteArray& w) const override {
    w.WriteInt32(client_send_seed);
    w.WriteInt32(client_receive_seed);
  }
  static seed_info UnPack(ByteArray& r) {
    seed_info m;
    m.client_send_seed = r.ReadInt32();
    m.client_receive_seed = r.ReadInt32();
    return m;
  }
};

}  // namespace NetProto::Proto
