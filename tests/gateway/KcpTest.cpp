/*
 * Tests the KCP engine in two ways. Pairs of engines exchange messages over simulated links that
 * lose, delay and reorder datagrams, with a clock that the test loop advances, so long runs need
 * no real waiting and a fixed seed drives the randomness. Single engines are given hand-built
 * datagrams or inspected byte by byte, to pin down the wire layout, the return codes and the
 * timing. In both cases Send only queues data; it takes an Update to put it on the link.
 */
#include <gtest/gtest.h>

#include "gateway/kcp/Kcp.h"
#include "tests/gateway/SimulatedLink.h"

namespace {

using KcpLib::Kcp;
using KcpLib::KcpBuffer;
using NetTest::KcpPeer;
using NetTest::LinkProfile;
using NetTest::SimulatedLink;
using Bytes = std::vector<uint8_t>;

// A message that names its index and has a size drawn from the source.
Bytes MakeMessage(Engine::IRandom& random, uint32_t index, int32_t maxSize) {
  // The minimum of 4 leaves room for the two index bytes written below. They hold the low 16 bits,
  // low byte first: index 1005 gives 0xED, 0x03.
  Bytes m(static_cast<size_t>(random.Range(4, maxSize + 1)));
  for (size_t i = 0; i < m.size(); ++i)
    m[i] = static_cast<uint8_t>((index * 31 + i * 7) & 0xFF);
  m[0] = static_cast<uint8_t>(index);
  m[1] = static_cast<uint8_t>(index >> 8);
  return m;
}

// Two engines joined by one link in each direction. Both use conversation 7, as Input refuses
// datagrams of another one. Members are initialised in declaration order, so random and now must
// stay ahead of the links and peers built from them.
struct Duplex {
  Duplex(uint64_t seed, LinkProfile profile, int32_t start = 0)
      : random(seed),
        now(start),
        aToB(random, profile),
        bToA(random, profile),
        a(7, aToB, now),
        b(7, bToA, now) {}

  // Runs until both sides hold `expected` messages or `limitMs` passes;
  // false when time ran out.
  bool Run(size_t expectedAtA, size_t expectedAtB, int32_t limitMs, int32_t stepMs = 1) {
    // Elapsed time is counted apart from now, which may wrap. Since now is a member, a second Run
    // continues where the first one stopped.
    for (int32_t elapsed = 0; elapsed < limitMs; elapsed += stepMs) {
      aToB.DeliverDue(now, [&](std::span<const uint8_t> d) { b.kcp.Input(d); });
      bToA.DeliverDue(now, [&](std::span<const uint8_t> d) { a.kcp.Input(d); });
      a.kcp.Update(now);
      b.kcp.Update(now);
      if (drain) {
        a.Drain();
        b.Drain();
      }
      // Holding enough messages is not sufficient: both senders must also have nothing left
      // unacknowledged. With expected counts of 0 this becomes a plain wait for all sent data to
      // be acknowledged.
      if (a.received.size() >= expectedAtA && b.received.size() >= expectedAtB &&
          a.kcp.WaitSnd() == 0 && b.kcp.WaitSnd() == 0)
        return true;
      now = NetTest::WrapAdd(now, stepMs);
    }
    return false;
  }

  Engine::MtRandom random;
  int32_t now;
  SimulatedLink aToB;
  SimulatedLink bToA;
  KcpPeer a;
  KcpPeer b;
  bool drain = true;
};

struct LinkCase {
  const char* name;
  uint64_t seed;
  LinkProfile profile;
  bool gatewaySettings;
  // First clock value. From 2147480000 the clock reaches INT32_MAX after 3647 ms and wraps on the
  // next one.
  int32_t start;
};

class KcpOverLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(KcpOverLink, DeliversEveryMessageOnceAndInOrderBothWays) {
  const auto& c = GetParam();
  Duplex link(c.seed, c.profile, c.start);
  if (c.gatewaySettings) {
    link.a.UseGatewaySettings();
    link.b.UseGatewaySettings();
  }
  std::vector<Bytes> toB, toA;
  for (uint32_t i = 0; i < 200; ++i) {
    // Up to eight fragments each.
    toB.push_back(MakeMessage(link.random, i, 8 * 1176));
    // The offset of 1000 gives the two directions different index bytes, so a message turning up
    // on the wrong side would not compare equal.
    toA.push_back(MakeMessage(link.random, i + 1000, 600));
    ASSERT_EQ(link.a.kcp.Send(toB.back()), 0);
    ASSERT_EQ(link.b.kcp.Send(toA.back()), 0);
  }
  ASSERT_TRUE(link.Run(toA.size(), toB.size(), 600000)) << c.name;
  EXPECT_EQ(link.b.received, toB) << c.name;
  EXPECT_EQ(link.a.received, toA) << c.name;
  if (c.profile.drop > 0) {
    EXPECT_GT(link.a.kcp.Retransmissions(), 0u) << c.name;
  }
  EXPECT_FALSE(link.a.kcp.IsDeadLink()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Links,
    KcpOverLink,
    ::testing::Values(LinkCase{"clean", 1, {0.0f, 0.0f, 5, 5}, true, 0},
                      LinkCase{"lossy", 2, {0.2f, 0.1f, 5, 60}, true, 0},
                      LinkCase{"reordering", 3, {0.05f, 0.3f, 1, 200}, true, 0},
                      LinkCase{"default settings", 4, {0.15f, 0.05f, 10, 40}, false, 0},
                      // The engine clock wraps from INT32_MAX to INT32_MIN mid-run.
                      LinkCase{"clock wraps", 5, {0.1f, 0.1f, 5, 30}, true, 2147480000}),
    [](const ::testing::TestParamInfo<LinkCase>& param) {
      // GoogleTest does not accept spaces in parameter names, so "default settings" becomes
      // "default_settings".
      std::string name = param.param.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST(Kcp, StreamModeKeepsTheByteOrder) {
  Duplex link(9, {0.2f, 0.1f, 5, 50});
  link.a.kcp.SetStreamMode(true);
  link.b.kcp.SetStreamMode(true);
  EXPECT_TRUE(link.a.kcp.IsStreamMode());
  Bytes sent;
  for (uint32_t i = 0; i < 300; ++i) {
    const Bytes m = MakeMessage(link.random, i, 700);
    sent.insert(sent.end(), m.begin(), m.end());
    ASSERT_EQ(link.a.kcp.Send(m), 0);
  }
  // Merging makes the number of pieces unpredictable, so the run ends on acknowledgement instead
  // of a message count.
  link.Run(0, 0, 600000);
  Bytes got;
  for (const auto& piece : link.b.received)
    got.insert(got.end(), piece.begin(), piece.end());
  EXPECT_EQ(got, sent);
  // Small writes were merged into full segments.
  EXPECT_LT(link.b.received.size(), 300u);
}

TEST(Kcp, FirstDatagramHasTheWireLayout) {
  Engine::MtRandom random(1);
  SimulatedLink link(random, {});
  int32_t now = 1000;
  // Four different bytes in the conversation id make the byte order visible: the low byte, 0x04,
  // goes first.
  KcpPeer peer(0x01020304, link, now);
  peer.UseGatewaySettings();
  ASSERT_EQ(peer.kcp.Send(Bytes{'a', 'b', 'c'}), 0);
  peer.kcp.Update(now);
  ASSERT_EQ(peer.datagrams.size(), 1u);
  const Bytes expected{0x04, 0x03, 0x02, 0x01,  // conv
                       81,   0,                 // push, last fragment
                       128,  0,                 // free window (at least 128)
                       0xE8, 0x03, 0,    0,     // ts 1000
                       0,    0,    0,    0,     // sn 0
                       0,    0,    0,    0,     // una 0
                       3,    0,    0,    0,     // len 3
                       'a',  'b',  'c'};
  EXPECT_EQ(peer.datagrams[0], expected);
}

TEST(Kcp, DatagramsStayWithinTheMtuAndFragmentsCountDown) {
  Engine::MtRandom random(1);
  SimulatedLink link(random, {});
  int32_t now = 0;
  KcpPeer peer(1, link, now);
  peer.UseGatewaySettings();
  ASSERT_EQ(peer.kcp.Send(Bytes(3 * 1176, 0x5A)), 0);
  peer.kcp.Update(now);
  ASSERT_EQ(peer.datagrams.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    // A full datagram is a 24 byte header plus 1176 bytes of payload. The fragment numbers run 2,
    // 1, 0, where 0 marks the last.
    EXPECT_EQ(peer.datagrams[i].size(), 1200u);
    EXPECT_EQ(peer.datagrams[i][5], 2 - i);  // frg
  }
}

TEST(Kcp, RefusesMessagesLargerThanTheReceiveWindow) {
  Engine::MtRandom random(1);
  SimulatedLink link(random, {});
  int32_t now = 0;
  KcpPeer peer(1, link, now);
  peer.UseGatewaySettings();
  // The window of 32 is raised to 128 segments: 127 fragments of 1176 bytes.
  EXPECT_EQ(peer.kcp.Send(Bytes(127 * 1176)), 0);
  // One byte more needs a 128th fragment. The limit applies to each message and not to the queue:
  // the first message is still waiting when the 65535 byte one, 56 fragments, is accepted below.
  EXPECT_EQ(peer.kcp.Send(Bytes(127 * 1176 + 1)), -2);
  // The gateway codec's largest frame fits.
  EXPECT_EQ(peer.kcp.Send(Bytes(65535)), 0);
}

TEST(Kcp, EmptyMessageArrivesAsEmptyAndDoesNotBlockTheNext) {
  Duplex link(3, {});
  ASSERT_EQ(link.a.kcp.Send(Bytes{}), 0);
  ASSERT_EQ(link.a.kcp.Send(Bytes{1, 2}), 0);
  // Expecting two messages makes the empty one count. If it were lost, the run would time out.
  ASSERT_TRUE(link.Run(0, 2, 1000));
  EXPECT_EQ(link.b.received, (std::vector<Bytes>{{}, {1, 2}}));
}

TEST(Kcp, ClosedReceiveWindowIsProbedAndReopened) {
  Duplex link(11, {0.0f, 0.0f, 5, 5});
  link.a.UseGatewaySettings();
  link.b.UseGatewaySettings();
  link.drain = false;  // the receiver does not read
  for (uint32_t i = 0; i < 300; ++i)
    ASSERT_EQ(link.a.kcp.Send(Bytes(100, static_cast<uint8_t>(i))), 0);
  // 300 messages of one segment each exceed the receive window, and with nobody reading, received
  // stays empty, so this run has to use up its whole time.
  EXPECT_FALSE(link.Run(0, 300, 20000));
  EXPECT_EQ(link.a.kcp.RemoteWindow(), 0u);
  EXPECT_GT(link.a.kcp.WaitSnd(), 0u);
  // Reading opens the window again and the rest follows.
  link.drain = true;
  ASSERT_TRUE(link.Run(0, 300, 20000));
  ASSERT_EQ(link.b.received.size(), 300u);
  EXPECT_EQ(link.b.received[299], Bytes(100, static_cast<uint8_t>(299)));
}

TEST(Kcp, UnansweredSegmentsBackOffAndMarkTheLinkDead) {
  Duplex link(12, {1.0f, 0.0f, 5, 5});  // everything lost
  link.a.UseGatewaySettings();
  ASSERT_EQ(link.a.kcp.Send(Bytes{1}), 0);
  // The result is ignored because nothing can arrive. Steps of 10 ms keep the long run to 60000
  // rounds.
  link.Run(0, 1, 600000, 10);
  EXPECT_TRUE(link.a.kcp.IsDeadLink());
  // 19 resends and the first transmission make 20 sends of the same segment.
  EXPECT_GE(link.a.kcp.Retransmissions(), 19u);
}

struct BadInput {
  const char* name;
  Bytes datagram;
  int result;
};

// Builds a datagram of one segment with little-endian fields: fragment at offset 5, time at 8, sn
// at 12, len at 20. Only the low byte of sn is written, so it must stay below 256. len is not
// taken from the payload, which lets a test claim a false length.
Bytes Header(uint32_t conv, uint8_t cmd, uint32_t sn, uint32_t len, Bytes payload = {}) {
  Bytes d{static_cast<uint8_t>(conv),
          static_cast<uint8_t>(conv >> 8),
          static_cast<uint8_t>(conv >> 16),
          static_cast<uint8_t>(conv >> 24),
          cmd,
          0,
          32,
          0,
          0,
          0,
          0,
          0,
          static_cast<uint8_t>(sn),
          0,
          0,
          0,
          0,
          0,
          0,
          0,
          static_cast<uint8_t>(len),
          static_cast<uint8_t>(len >> 8),
          static_cast<uint8_t>(len >> 16),
          static_cast<uint8_t>(len >> 24)};
  for (uint8_t byte : payload)
    d.push_back(byte);
  return d;
}

TEST(Kcp, MalformedDatagramsAreRefusedWithoutReadingPastThem) {
  // -1 means no full header or a foreign conversation, -2 a length beyond the bytes present, -3 an
  // unknown command. 23 bytes is one short of a header, and 0xFFFFFFFF would be -1 if the length
  // were compared as a signed 32-bit number.
  const BadInput cases[] = {
      {"empty", {}, -1},
      {"short header", Bytes(23, 0), -1},
      {"other conversation", Header(8, Kcp::kCmdPush, 0, 1, {'x'}), -1},
      {"length past the end", Header(7, Kcp::kCmdPush, 0, 2, {'x'}), -2},
      {"huge length", Header(7, Kcp::kCmdPush, 0, 0xFFFFFFFF, {'x'}), -2},
      {"unknown command", Header(7, 99, 0, 0), -3},
  };
  for (const auto& c : cases) {
    Engine::MtRandom random(1);
    SimulatedLink link(random, {});
    int32_t now = 0;
    KcpPeer peer(7, link, now);
    EXPECT_EQ(peer.kcp.Input(c.datagram), c.result) << c.name;
    peer.Drain();
    EXPECT_TRUE(peer.received.empty()) << c.name;
  }
}

TEST(Kcp, SegmentsBeforeAFaultyOneAreTaken) {
  Engine::MtRandom random(1);
  SimulatedLink link(random, {});
  int32_t now = 0;
  KcpPeer peer(7, link, now);
  Bytes datagram = Header(7, Kcp::kCmdPush, 0, 2, {'o', 'k'});
  const Bytes bad = Header(7, Kcp::kCmdPush, 1, 50, {'x'});
  datagram.insert(datagram.end(), bad.begin(), bad.end());
  // The second segment claims 50 bytes and has 1. A negative result therefore does not mean that
  // nothing was taken from the datagram.
  EXPECT_EQ(peer.kcp.Input(datagram), -2);
  peer.Drain();
  EXPECT_EQ(peer.received, (std::vector<Bytes>{{'o', 'k'}}));
  // A duplicate of a delivered segment is dropped.
  EXPECT_EQ(peer.kcp.Input(Header(7, Kcp::kCmdPush, 0, 2, {'o', 'k'})), 0);
  peer.Drain();
  EXPECT_EQ(peer.received.size(), 1u);
}

TEST(Kcp, ForgedAcknowledgementTimesCannotOverflowTheTimeout) {
  Engine::MtRandom random(1);
  SimulatedLink link(random, {});
  int32_t now = 2000000000;
  KcpPeer peer(7, link, now);
  peer.UseGatewaySettings();
  ASSERT_EQ(peer.kcp.Send(Bytes{1}), 0);
  peer.kcp.Update(now);
  // The round trip follows from now minus the echoed time: 0 gives 2000000000 ms, now - 1 gives 1
  // ms, and 0x80000001 lies ahead of now and gives a negative value.
  for (uint32_t ts : {0u, 1u, 0x80000001u, 2000000000u - 1u, 5u}) {
    Bytes ack = Header(7, Kcp::kCmdAck, 0, 0);
    // Overwrites the time field, four bytes from offset 8, low byte first.
    for (std::size_t i = 0; i < 4; ++i)
      ack[8 + i] = static_cast<uint8_t>(ts >> (8 * i));
    ASSERT_EQ(peer.kcp.Input(ack), 0);
    EXPECT_LE(peer.kcp.Rto(), 60000u) << ts;
    EXPECT_GE(peer.kcp.Rto(), 30u) << ts;
  }
}

TEST(Kcp, RecvNeedsACompleteMessageAndRoomForIt) {
  Engine::MtRandom random(1);
  SimulatedLink link(random, {});
  int32_t now = 0;
  KcpPeer peer(7, link, now);
  KcpBuffer small(1);
  EXPECT_EQ(peer.kcp.PeekSize(), -1);
  EXPECT_EQ(peer.kcp.Recv(small), -1);
  Bytes first = Header(7, Kcp::kCmdPush, 0, 1, {'a'});
  first[5] = 1;  // one more fragment to come
  ASSERT_EQ(peer.kcp.Input(first), 0);
  EXPECT_EQ(peer.kcp.PeekSize(), -1);
  // The codes differ by cause: -1 when nothing is queued, -2 when fragments are still missing, -3
  // when the buffer is too small.
  EXPECT_EQ(peer.kcp.Recv(small), -2);
  ASSERT_EQ(peer.kcp.Input(Header(7, Kcp::kCmdPush, 1, 1, {'b'})), 0);
  EXPECT_EQ(peer.kcp.PeekSize(), 2);
  EXPECT_EQ(peer.kcp.Recv(small), -3);
  KcpBuffer room(2);
  // The refusal with -3 left the message queued, so a larger buffer still gets both fragments
  // joined.
  EXPECT_EQ(peer.kcp.Recv(room), 2);
  EXPECT_EQ(Bytes(room.Readable().begin(), room.Readable().end()), (Bytes{'a', 'b'}));
}

TEST(Kcp, CheckGivesTheNextFlushTime) {
  Engine::MtRandom random(1);
  SimulatedLink link(random, {});
  int32_t now = 5000;
  KcpPeer peer(7, link, now);
  peer.UseGatewaySettings();
  EXPECT_EQ(peer.kcp.Check(now), now);  // before the first update
  peer.kcp.Update(now);
  EXPECT_EQ(peer.kcp.Check(now), now + 20);
  // Check returns a point in time, not a remaining wait: asked at 5007 it still answers 5020.
  EXPECT_EQ(peer.kcp.Check(now + 7), now + 20);
  EXPECT_EQ(peer.kcp.Check(now + 20), now + 20);
  // A segment in flight asks for its resend time when that comes first.
  ASSERT_EQ(peer.kcp.Send(Bytes{1}), 0);
  peer.kcp.Update(now + 20);
  // The flush at 5020 puts the next one at 5040.
  EXPECT_EQ(peer.kcp.Check(now + 21), now + 40);
}

}  // namespace
