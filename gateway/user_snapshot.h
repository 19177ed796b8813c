/*
 * Carries a single 32-bit integer as the whole body, so kMinSize equals its four bytes and Pack
 * and UnPack must keep the same width.
 */
#pragma once
// user_snapshot: user_login_succeed_ack: the signed-in user's id.
#include <cstdint>
#include <string>
#include <vector>

#include "gateway/NetBase.h"

namespace NetProto::Proto {

class user_snapshot : public NetBase {
 public:
  static constexpr size_t kMinSize = 4;

  int32_t uid = 0;

  void Pack(ByteArray& w) const override { w.WriteInt32(uid); }
  static user_snapshot UnPack(ByteArray& r) {
    user_snapshot m;
    m.uid = r.ReadInt32();
    return m;
  }
};

}  // namespace NetProto::Proto
