#pragma once
// error_info: the gateway's error answer (the client does not read it).
#include <cstdint>
#include <string>
#include <vector>

#include "gateway/NetBase.h"

namespace NetProto::Proto {

class error_info : public NetBase {
 public:
  static constexpr size_t kMinSize = 6;

  int32_t code = 0;
  std::string msg;

  void Pack(ByteArray& w) const override {
    w.WriteInt32(code);
    w.WriteUTF(msg);
  }
  static error_info UnPack(ByteArray& r) {
    error_info m;
    m.code = r.ReadInt32();
    m.msg = r.ReadUTFBytes();
    return m;
  }
};

}  // namespace NetProto::Proto
