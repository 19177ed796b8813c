/*
 * Pins down the bytes that gateway messages and their base types take on the wire, by comparing
 * packed messages with literal byte lists and by reading written values back. The later tests fix
 * what ByteArray does at its limits, such as reading past the end, oversized byte fields and
 * writing to a reader, and which Base64 texts are refused. Packed, shared with the fake gateway's
 * codec, turns a message into its body.
 */
#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "gateway/Base64.h"
#include "gateway/ByteArray.h"
#include "gateway/auto_id.h"
#include "gateway/error_info.h"
#include "gateway/game_message.h"
#include "gateway/seed_info.h"
#include "gateway/user_login_info.h"
#include "gateway/user_snapshot.h"
#include "tests/gateway/GatewayPeerCodec.h"

namespace {

using namespace NetProto::Proto;
using NetTest::Bytes;
using NetTest::Packed;

TEST(GatewayMessages, PackToTheirWireBytes) {
  auto_id heartbeat;
  heartbeat.id = 5;
  // The id takes four bytes, highest first, and the server time, still 0, takes the next eight.
  EXPECT_EQ(Packed(heartbeat), (Bytes{0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0}));
  seed_info seeds;
  seeds.client_send_seed = 0x01020304;
  seeds.client_receive_seed = -1;
  EXPECT_EQ(Packed(seeds), (Bytes{1, 2, 3, 4, 0xFF, 0xFF, 0xFF, 0xFF}));
  game_message message;
  message.payload = {7, 8, 9};
  // A byte field is led by a 16-bit count, so an empty payload still takes two bytes.
  EXPECT_EQ(Packed(message), (Bytes{0, 3, 7, 8, 9}));
  EXPECT_EQ(Packed(game_message{}), (Bytes{0, 0}));
  error_info error;
  error.code = 1;
  error.msg = "ab";
  EXPECT_EQ(Packed(error), (Bytes{0, 0, 0, 1, 0, 2, 0x61, 0x62}));
  user_login_info login;
  login.user_data = {0xAA};
  EXPECT_EQ(Packed(login), (Bytes{0, 1, 0xAA}));
  user_snapshot snapshot;
  snapshot.uid = 256;
  EXPECT_EQ(Packed(snapshot), (Bytes{0, 0, 1, 0}));
}

TEST(GatewayMessages, UnpackWhatTheyPack) {
  const Bytes snapshotBody{0, 0, 1, 0};
  ByteArray r1(snapshotBody);
  EXPECT_EQ(user_snapshot::UnPack(r1).uid, 256);

  auto_id heartbeat;
  heartbeat.id = -7;
  heartbeat.server_time = 1700000000123;
  const Bytes body = Packed(heartbeat);
  ByteArray r2(body);
  const auto back = auto_id::UnPack(r2);
  EXPECT_EQ(back.id, -7);
  EXPECT_EQ(back.server_time, 1700000000123);

  error_info error;
  error.code = 42;
  // Text outside ASCII has more bytes than letters, so a count of letters would cut it short on
  // the way back.
  error.msg = "ошибка";
  const Bytes errorBody = Packed(error);
  ByteArray r3(errorBody);
  EXPECT_EQ(error_info::UnPack(r3).msg, "ошибка");
}

TEST(ByteArray, WritesBigEndianAndReadsBack) {
  ByteArray w;
  w.WriteInt16(-2);
  w.WriteUnsignedInt(0xDEADBEEF);
  w.WriteInt64(-1);
  w.WriteFloat(1.5f);
  w.WriteDouble(-0.25);
  w.WriteBoolean(true);
  w.WriteInt8(-3);
  w.WriteUTF("hi");
  const Bytes data = w.Data();
  // -2 as 16 bits is FF FE; the unsigned value follows with its highest byte first.
  EXPECT_EQ(Bytes(data.begin(), data.begin() + 6), (Bytes{0xFF, 0xFE, 0xDE, 0xAD, 0xBE, 0xEF}));
  EXPECT_EQ(w.Length(), data.size());
  ByteArray r(data);
  EXPECT_EQ(r.ReadInt16(), -2);
  EXPECT_EQ(r.ReadUnsignedInt32(), 0xDEADBEEFu);
  EXPECT_EQ(r.ReadInt64(), -1);
  EXPECT_EQ(r.ReadFloat(), 1.5f);
  EXPECT_EQ(r.ReadDouble(), -0.25);
  EXPECT_TRUE(r.ReadBoolean());
  EXPECT_EQ(r.ReadInt8(), -3);
  EXPECT_EQ(r.ReadUTFBytes(), "hi");
  EXPECT_EQ(r.Remaining(), 0u);

  // The bytes that read as -2 when signed are 65534 here.
  const Bytes fffe{0xFF, 0xFE};
  ByteArray u(fffe);
  EXPECT_EQ(u.ReadUnsignedInt16(), 65534);
  const Bytes two{0x02};
  ByteArray b(two);
  // A byte of 2 reads as false, so ReadBoolean is not a test for non-zero.
  EXPECT_FALSE(b.ReadBoolean());
}

TEST(ByteArray, ReadsPastTheEndNeverThrow) {
  const Bytes none;
  ByteArray r(none);
  // The missing byte reads as -1, which is 255 unsigned. The wider integers give 0 instead.
  EXPECT_EQ(r.ReadByte(), 255);
  EXPECT_EQ(r.ReadUnsignedInt8(), 255);
  EXPECT_EQ(r.ReadInt8(), -1);
  EXPECT_FALSE(r.ReadBoolean());
  EXPECT_EQ(r.ReadInt32(), 0);
  EXPECT_EQ(r.ReadInt64(), 0);
  // A byte field announcing more than there is: the announced size, zero tail.
  const Bytes shortField{0, 4, 'a', 'b'};
  ByteArray f(shortField);
  EXPECT_EQ(f.ReadBytes(), (Bytes{'a', 'b', 0, 0}));
  EXPECT_EQ(f.Remaining(), 0u);
  // A multi-byte value that does not fit reads as 0 and ends the data.
  const Bytes three{1, 2, 3};
  ByteArray m(three);
  EXPECT_EQ(m.ReadInt32(), 0);
  // The three bytes were used up by the failed four-byte read; otherwise this would return 1.
  EXPECT_EQ(m.ReadByte(), 255);
}

TEST(ByteArray, ByteFieldCountIsTheLow16Bits) {
  ByteArray w;
  // 65537 is 65536 + 1, so the count is written as 1 although all the bytes follow. Length wraps
  // in the same way: 65539 becomes 3.
  w.WriteBytes(Bytes(65537, 1));
  const Bytes data = w.Data();
  EXPECT_EQ(data[0], 0);
  EXPECT_EQ(data[1], 1);
  EXPECT_EQ(data.size(), 2u + 65537u);
  EXPECT_EQ(w.Length(), static_cast<uint16_t>(2 + 65537));
  w.Dispose();
  EXPECT_EQ(w.Data().size(), 0u);
}

TEST(ByteArray, AReadViewIsReadOnly) {
  const Bytes data{1};
  ByteArray r(data);
  EXPECT_THROW(r.WriteByte(1), CoreGame::NotSupportedException);
}

TEST(Base64, DecodesStrictly) {
  EXPECT_EQ(NetProto::Base64::Decode("AAECAw=="), (Bytes{0, 1, 2, 3}));
  EXPECT_EQ(NetProto::Base64::Decode("YWJj"), (Bytes{'a', 'b', 'c'}));
  // Whitespace is skipped wherever it stands, which leaves "YWI=".
  EXPECT_EQ(NetProto::Base64::Decode(" YW\r\nI= "), (Bytes{'a', 'b'}));
  EXPECT_EQ(NetProto::Base64::Decode(""), Bytes{});
  // These break the rules on length, alphabet and padding: too short a group, a foreign character,
  // too much padding, and characters after a padding sign.
  for (const char* bad : {"YWJ", "Y!Jj", "Y===", "YW=j", "====", "YWJjZA=x"})
    EXPECT_THROW(NetProto::Base64::Decode(bad), CoreGame::Exception) << bad;
}

}  // namespace
