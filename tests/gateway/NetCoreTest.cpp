/*
 * Drives a NetCore through an in-memory socket and a codec that plays the gateway, so frames can
 * be checked byte by byte without a network. Outgoing frames are read from socket->Sent();
 * incoming ones are queued with socket->Push() and take effect when core.Update() runs. The socket
 * pointer is null until the core's socket factory has run, so tests that look at traffic call
 * Connect first. After the key exchange both ends hold a running cipher, so frames must be decoded
 * in the order they were sent.
 */
#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "gateway/NetCore.h"
#include "gateway/auto_id.h"
#include "gateway/game_message.h"
#include "gateway/user_snapshot.h"
#include "tests/gateway/GatewayPeerCodec.h"
#include "tests/gateway/MemorySocket.h"

namespace {

using NetProto::NetCore;
using NetProto::Api::ENetMsgId;
using NetTest::Bytes;
using NetTest::GatewayPeerCodec;
using NetTest::MemorySocket;
using NetTest::Packed;

class NetCoreTest : public ::testing::Test {
 protected:
  // The seed 99 makes the numbers drawn for the keys repeat from run to run, so a failure can be
  // reproduced.
  NetCoreTest()
      : keyRandom(99),
        core(
            5000,
            config,
            [this](NetProto::IGatewaySocket::MessageHandler handler, int64_t) {
              auto s = std::make_shared<MemorySocket>(std::move(handler));
              socket = s.get();
              // The fixture keeps a second owner of each socket, so the raw pointer stays valid
              // after the core lets go and tests can still read `closed` or the sent frames.
              sockets.push_back(s);
              return s;
            },
            [this] { return static_cast<uint32_t>(keyRandom.NextU64()); }),
        gateway(config, 7) {}

  // Gathers the lines of the "Console" logger in order. Tests compare the whole list, so an
  // unexpected extra line fails them too.
  std::vector<std::string> ConsoleLines() const {
    std::vector<std::string> out;
    for (const auto& e : capture.EventsOf("Console"))
      out.push_back(e.Msg());
    return out;
  }

  // Runs the key exchange: the client's get_seed_req, the gateway's answer.
  void Key() {
    core.Handle().GetSeedReq();
    const auto request = gateway.Decode(socket->Sent().back());
    // An ASSERT returns from Key only; the calling test carries on after a failure here.
    ASSERT_TRUE(request);
    ASSERT_EQ(request->id, ENetMsgId::get_seed_req);
    // The answer is built from the body of the request just decoded, and it only waits in the
    // socket until Update handles it.
    socket->Push(gateway.AnswerSeeds(request->body));
    core.Update();
    ASSERT_TRUE(core.IsEncrypted());
  }

  NetProto::Config config;
  Engine::MtRandom keyRandom;
  // Members are built in declaration order: config and keyRandom must stand above core, which is
  // given both. The socket factory writes `socket` and `sockets`, which are built later, so it may
  // not run inside core's constructor.
  NetCore core;
  GatewayPeerCodec gateway;
  MemorySocket* socket = nullptr;
  std::vector<std::shared_ptr<MemorySocket>> sockets;
  CoreGame::ScopedLogCapture capture;
};

TEST_F(NetCoreTest, FramesCarryLengthSequenceAndIdInPlainBeforeKeys) {
  bool connected = false;
  core._afterConnHook = [&](bool conn) { connected = conn; };
  core.Connect("127.0.0.1", 4000);
  EXPECT_TRUE(connected);
  EXPECT_EQ(socket->host, "127.0.0.1");
  EXPECT_EQ(socket->port, 4000);
  core.Send(ENetMsgId::heart_beat_req, nullptr);
  NetProto::Proto::auto_id heartbeat;
  heartbeat.id = 5;
  core.Send(ENetMsgId::heart_beat_req, &heartbeat);
  const auto sent = socket->Sent();
  ASSERT_EQ(sent.size(), 2u);
  // No body: L = 6 and a block of 6 bytes.
  EXPECT_EQ(sent[0], (Bytes{0, 6, 0, 0, 0, 1, 0, 0}));
  // The body has 12 bytes, so L = 6 + 12 = 18 and the frame has 20. After the length come the
  // sequence number 2 in four bytes, the id 0 in two, then the body, which opens with 5 as a
  // big-endian 32-bit number.
  EXPECT_EQ(sent[1], (Bytes{0, 18, 0, 0, 0, 2, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(NetCoreTest, SequenceStartsAgainAtOneAfterClose) {
  core.Connect("127.0.0.1", 1);
  core.Send(ENetMsgId::heart_beat_req, nullptr);
  core.Send(ENetMsgId::heart_beat_req, nullptr);
  core.Close();
  EXPECT_TRUE(socket->closed);
  core.Send(ENetMsgId::heart_beat_req, nullptr);  // no channel: nothing
  core.Connect("127.0.0.1", 1);
  core.Send(ENetMsgId::heart_beat_req, nullptr);
  // `socket` is whichever socket the factory made last. The first frame after reconnecting carries
  // 1, not 3, and the send made while closed leaves no trace in the count.
  EXPECT_EQ(gateway.Decode(socket->Sent().at(0))->seq, 1u);
}

// L is a 16-bit field that also counts the 6 bytes of sequence number and id, so the largest body
// is 65,535 - 6 = 65,529 bytes.
TEST_F(NetCoreTest, OversizeBodyIsRefusedAndUsesItsNumber) {
  core.Connect("127.0.0.1", 1);
  std::vector<std::tuple<ENetMsgId, uint32_t, size_t>> hooked;
  core._beforeSendHook = [&](ENetMsgId id, uint32_t seq, std::span<const uint8_t> body) {
    // Only the size is kept, because the span is a view of bytes the hook does not own.
    hooked.emplace_back(id, seq, body.size());
  };
  NetProto::Proto::game_message largest;
  // The packed message puts a 2-byte length before its payload: 65,527 + 2 = 65,529, exactly the
  // limit.
  largest.payload.resize(65527);  // body 65,529 bytes
  core.Send(ENetMsgId::game_message_req, &largest);
  NetProto::Proto::game_message tooLarge;
  tooLarge.payload.resize(65528);  // body 65,530 bytes
  core.Send(ENetMsgId::game_message_req, &tooLarge);
  core.Send(ENetMsgId::heart_beat_req, nullptr);
  const auto sent = socket->Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0][0], 0xFF);
  EXPECT_EQ(sent[0][1], 0xFF);  // L = 65,535
  EXPECT_EQ(sent[0].size(), 65537u);
  // The refused message was number 2, so the gateway sees a gap: 1, then 3.
  EXPECT_EQ(gateway.Decode(sent[1])->seq, 3u);
  EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"65530 > UInt16.MaxValue-6"});
  // Three sends, two hook calls: the hook does not run for a refused body. It is given the body
  // without the 8 header bytes.
  ASSERT_EQ(hooked.size(), 2u);
  EXPECT_EQ(hooked[0], std::make_tuple(ENetMsgId::game_message_req, 1u, size_t{65529}));
  EXPECT_EQ(hooked[1], std::make_tuple(ENetMsgId::heart_beat_req, 3u, size_t{0}));
}

TEST_F(NetCoreTest, KeyExchangeEnciphersEveryLaterFrameBothWays) {
  core.Connect("127.0.0.1", 1);
  bool seedAction = false;
  // Registered before the exchange so that the seed answer finds it. The core's own handling of
  // get_seed_ack still has to install the ciphers, which Key checks.
  ASSERT_TRUE(
      core.RegisterAction(ENetMsgId::get_seed_ack, [&](const std::any&) { seedAction = true; }));
  // The request travels in plain with the two public values.
  core.Handle().GetSeedReq();
  const Bytes plain = socket->Sent().back();
  // Bytes 0 and 1 are the length and 2 to 5 the sequence number, so byte 7 is the low half of the
  // id.
  EXPECT_EQ(plain[7], 30);  // get_seed_req, readable
  // Key sends a second request and answers that one, which is why it decodes the newest frame.
  Key();
  EXPECT_TRUE(seedAction);

  // The next frames are enciphered: only the length field stays readable.
  NetProto::Proto::auto_id heartbeat;
  heartbeat.id = 77;
  core.Send(ENetMsgId::heart_beat_req, &heartbeat);
  core.Send(ENetMsgId::heart_beat_req, &heartbeat);
  const auto sent = socket->Sent();
  // Counted from the end, since the frames of the key exchange come first in the list.
  const Bytes& a = sent[sent.size() - 2];
  const Bytes& b = sent.back();
  EXPECT_EQ(a[0], 0);
  EXPECT_EQ(a[1], 18);
  EXPECT_NE(Bytes(a.begin() + 2, a.end()), Bytes(b.begin() + 2, b.end()));  // one stream
  // The cipher keeps its place between frames, so `a` must be decoded before `b`; the other way
  // round each would meet the wrong part of the keystream.
  const auto first = gateway.Decode(a);
  const auto second = gateway.Decode(b);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->id, ENetMsgId::heart_beat_req);
  EXPECT_EQ(first->body, Packed(heartbeat));
  EXPECT_EQ(second->body, Packed(heartbeat));

  // And the gateway's frames are deciphered.
  std::vector<int32_t> answers;
  // The any_cast fixes the type an action receives for this id: an auto_id. Any other content
  // would throw std::bad_any_cast out of Update.
  core.RegisterAction(ENetMsgId::heart_beat_ack, [&](const std::any& v) {
    answers.push_back(std::any_cast<const NetProto::Proto::auto_id&>(v).id);
  });
  // Each Encode moves the gateway's cipher on, so frames must be pushed in the order they are
  // encoded. One Update then handles both.
  socket->Push(gateway.Encode(ENetMsgId::heart_beat_ack, Packed(heartbeat)));
  socket->Push(gateway.Encode(ENetMsgId::heart_beat_ack, Packed(heartbeat)));
  core.Update();
  EXPECT_EQ(answers, (std::vector<int32_t>{77, 77}));
}

TEST_F(NetCoreTest, KeysAreThePrefixAndTheDecimalSecret) {
  EXPECT_EQ(NetCore::KeyText("kv", 0), "kv0");
  EXPECT_EQ(NetCore::KeyText("kv", 2147483646), "kv2147483646");
  // Both sides of the exchange reach the same secret.
  const NetProto::DhKeyPair a(config.DH1PRIME, config.DH1BASE, 123456789);
  const NetProto::DhKeyPair b(config.DH1PRIME, config.DH1BASE, 987654321);
  // Raising the base to one secret and then the other gives the same number in either order, so
  // neither secret has to travel.
  EXPECT_EQ(a.SharedSecret(b.PublicValue()), b.SharedSecret(a.PublicValue()));
  EXPECT_LT(a.PublicValue(), config.DH1PRIME);
  EXPECT_EQ(NetProto::DhKeyPair::ModPow(7, 2, 2147483647), 49u);
  // 2^31 = 2147483648 is one more than the modulus, so the remainder is 1. The case above, 49,
  // stays below the modulus and is not reduced.
  EXPECT_EQ(NetProto::DhKeyPair::ModPow(2, 31, 2147483647), 1u);
  EXPECT_GE(core.GetSendSeed(), 0);
  EXPECT_NE(core.GetSendSeed(), core.GetReceiveSeed());
}

TEST_F(NetCoreTest, Rc4KeystreamContinuesAcrossFrames) {
  const Bytes key{'k', 'v', '1', '2'};
  Bytes whole(40);
  for (size_t i = 0; i < whole.size(); ++i)
    whole[i] = static_cast<uint8_t>(i);
  // Copied before the first Transform, which works in place and would otherwise leave enciphered
  // input for the second run.
  Bytes parts = whole;
  NetProto::Rc4 once(key);
  once.Transform(whole);
  NetProto::Rc4 twice(key);
  // Pieces of 13 and 27 bytes equal one run of 40 only if the second call goes on from keystream
  // byte 13 instead of starting again.
  twice.Transform(std::span<uint8_t>(parts).first(13));
  twice.Transform(std::span<uint8_t>(parts).subspan(13));
  EXPECT_EQ(parts, whole);
  // The published test vector: key "Key", plaintext "Plaintext".
  Bytes text{'P', 'l', 'a', 'i', 'n', 't', 'e', 'x', 't'};
  NetProto::Rc4(Bytes{'K', 'e', 'y'}).Transform(text);
  EXPECT_EQ(text, (Bytes{0xBB, 0xF3, 0x16, 0xE8, 0xD9, 0x40, 0xAF, 0x0A, 0xD3}));
}

TEST_F(NetCoreTest, DispatchesOnlyTheFirstFrameOfAMessage) {
  core.Connect("127.0.0.1", 1);
  std::vector<int32_t> uids;
  // The action gets just the uid as an int32_t, not the whole snapshot.
  core.RegisterAction(ENetMsgId::user_login_succeed_ack,
                      [&](const std::any& uid) { uids.push_back(std::any_cast<int32_t>(uid)); });
  NetProto::Proto::user_snapshot first;
  // 256 is 00 00 01 00 on the wire; read in the wrong byte order it would be 65536.
  first.uid = 256;
  NetProto::Proto::user_snapshot second;
  second.uid = 9;
  Bytes message = gateway.Encode(ENetMsgId::user_login_succeed_ack, Packed(first));
  const Bytes more = gateway.Encode(ENetMsgId::user_login_succeed_ack, Packed(second));
  // Both frames travel in one socket message. The second is well formed, yet its uid 9 never
  // reaches the action.
  NetTest::Append(message, more);
  socket->Push(message);
  core.Update();
  EXPECT_EQ(uids, std::vector<int32_t>{256});
}

TEST_F(NetCoreTest, MalformedFramesAreDroppedWithAConsoleLine) {
  core.Connect("127.0.0.1", 1);
  int actions = 0;
  core.RegisterAction(ENetMsgId::user_login_succeed_ack, [&](const std::any&) { ++actions; });
  core.RegisterAction(ENetMsgId::game_message_ack, [&](const std::any&) { ++actions; });
  core.RegisterAction(ENetMsgId::heart_beat_ack, [&](const std::any&) { ++actions; });
  // Frames from the gateway have no sequence number: two bytes of length, two of id, then the
  // body.
  const Bytes frames[] = {
      {},                              // no length
      {0},                             // half a length
      {0, 1, 0},                       // no id
      {0, 9, 0, 5},                    // id 5: not registered (L larger than the frame)
      {0, 4, 0, 11, 0, 1},             // user_snapshot body of 2 bytes
      {0, 5, 0x03, 0xEA, 0, 9, 1},     // game_message announcing 9 bytes, holding 1
      {0, 8, 0, 1, 0, 0, 0, 5, 0, 0},  // auto_id body of 6 bytes
  };
  // All seven wait for one Update, so each bad frame must leave the next ones to be handled.
  for (const auto& f : frames)
    socket->Push(f);
  core.Update();
  EXPECT_EQ(actions, 0);
  // Lines come in push order. The message-id line counts what follows the length field: {0, 1, 0}
  // has 1 such byte. The frame with L = 9 gets as far as the id lookup, so a wrong L alone does
  // not reject it.
  EXPECT_EQ(ConsoleLines(),
            (std::vector<std::string>{
                "gateway frame of 0 bytes has no length", "gateway frame of 1 bytes has no length",
                "gateway frame of 1 bytes has no message id", "5 is not registered",
                "user_login_succeed_ack body of 2 bytes is too short",
                "game_message_ack body of 3 bytes is too short",
                "heart_beat_ack body of 6 bytes is too short"}));
}

TEST_F(NetCoreTest, ShortSeedAnswerInstallsNoCipher) {
  core.Connect("127.0.0.1", 1);
  socket->Push(gateway.Encode(ENetMsgId::get_seed_ack, Bytes{0, 0, 0, 1}));
  core.Update();
  EXPECT_FALSE(core.IsEncrypted());
}

TEST_F(NetCoreTest, RegistrationRules) {
  // The core already has a handler for this id, and a second one is refused rather than replacing
  // it.
  EXPECT_FALSE(core.RegisterHandler(ENetMsgId::heart_beat_ack, [](auto) { return std::any(); }));
  // An action consumes what a handler returns, so the handler has to be registered first; the same
  // call succeeds further down.
  EXPECT_FALSE(core.RegisterAction(static_cast<ENetMsgId>(5), [](const std::any&) {}));
  EXPECT_TRUE(core.RegisterHandler(static_cast<ENetMsgId>(5), [](auto) { return std::any(7); }));
  int last = 0;
  EXPECT_TRUE(core.RegisterAction(static_cast<ENetMsgId>(5), [&](const std::any&) { last = 1; }));
  EXPECT_TRUE(core.RegisterAction(static_cast<ENetMsgId>(5), [&](const std::any&) { last = 2; }));
  // Invoke runs handler and action at once, with no connection or Update. Of the two actions
  // accepted, the later one decides the result.
  EXPECT_TRUE(core.Invoke(static_cast<ENetMsgId>(5), Bytes{}));
  EXPECT_EQ(last, 2);
  EXPECT_FALSE(core.Invoke(static_cast<ENetMsgId>(6), Bytes{}));
  // Only the three refusals are logged. Known ids appear by name, others as their number.
  EXPECT_EQ(ConsoleLines(),
            (std::vector<std::string>{"heart_beat_ack is already registered",
                                      "register handler of 5 first", "6 is not registered"}));
}

TEST_F(NetCoreTest, ErrorsOfActionsReachTheCaller) {
  core.Connect("127.0.0.1", 1);
  core.RegisterAction(ENetMsgId::client_error_ack,
                      [](const std::any&) { throw std::runtime_error("action failed"); });
  // An empty body is enough for this id; the action has to run for its exception to come out of
  // Update.
  socket->Push(gateway.Encode(ENetMsgId::client_error_ack, Bytes{}));
  EXPECT_THROW(core.Update(), std::runtime_error);
}

TEST_F(NetCoreTest, ChannelTimeoutClosesTheCodecAndTellsItsOwner) {
  core.Connect("127.0.0.1", 1);
  // Keys are exchanged first, so that IsEncrypted turning false below shows the timeout dropped
  // the ciphers.
  Key();
  int timeouts = 0;
  core.OnTimeoutEvent.Subscribe([&] { ++timeouts; });
  socket->OnTimeoutEvent.Raise();
  EXPECT_EQ(timeouts, 1);
  EXPECT_TRUE(socket->closed);
  EXPECT_FALSE(core.IsEncrypted());
  EXPECT_FALSE(core.NeedUpdate());
  EXPECT_THROW(core.Connect("unreachable", 1), std::runtime_error);
}

}  // namespace
