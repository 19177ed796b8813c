/*
 * Carries one byte vector as the whole message body; Pack and UnPack use matching ByteArray calls,
 * and a change to one needs the same in the other.
 */
#pragma once
// user_login_info: user_login_req: the whole decoded connection token.
#include <cstdint>
#include <string>
#include <vector>

#include "gateway/NetBase.h"

namespace NetProto::Proto {

class user_login_info : public NetBase {
 public:
  static constexpr size_t kMinSize = 2;

  std::vector<uint8_t> user_data;

  void Pack(ByteArray& w) const override { w.WriteBytes(user_data); }
  static user_login_info UnPack(ByteArray& r) {
    user_login_info m;
    m.user_data = r.ReadBytes();
    return m;
  }
};

}  // namespace NetProto::Proto
