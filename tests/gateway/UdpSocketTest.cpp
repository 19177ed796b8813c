/*
 * Runs a UdpSocket against a peer on the loopback interface, through real datagrams. Neither end
 * makes progress by itself: tests alternate socket.Update() with peer.Pump() until a condition
 * holds or a pass limit is reached. The peer can answer only after a first datagram from the
 * socket, so exchanges start with a Send on the client side. The silence tests put in a clock they
 * move by hand, which lets them check the limit to the exact tick.
 */
#include <atomic>
#include <chrono>
#include <functional>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/logging/CapturingAppender.h"
#include "gateway/UdpSocket.h"
#include "tests/gateway/LoopbackUdpPeer.h"

namespace {

using NetProto::UdpSocket;
using NetTest::LoopbackUdpPeer;
using Bytes = std::vector<uint8_t>;

// Drives both ends until `done` or about two seconds pass.
bool RunUntil(UdpSocket& socket, LoopbackUdpPeer& peer, const std::function<bool()>& done) {
  // The condition is tested after both ends have moved, so at least one pass is made even if it
  // already holds. The caller must check the result, as running out of passes is reported only by
  // false.
  for (int i = 0; i < 2000; ++i) {
    socket.Update();
    peer.Pump(1);
    if (done())
      return true;
  }
  return false;
}

class UdpSocketTest : public ::testing::Test {
 protected:
  // The handler copies the bytes, as the span is only a view of them. The 0 switches the silence
  // limit off, so slow runs cannot time out.
  UdpSocketTest()
      : socket([this](std::span<uint8_t> m) { got.emplace_back(m.begin(), m.end()); }, 0) {}
  LoopbackUdpPeer peer;
  std::vector<Bytes> got;
  // Declared last and so destroyed first: the handler writes to `got`, which has to outlive the
  // socket.
  UdpSocket socket;
};

TEST_F(UdpSocketTest, CarriesMessagesBothWaysWithTheGatewaySettings) {
  // Queued before the connection: waits and leaves with the first pass after.
  socket.Send(Bytes{1, 2, 3});
  socket.Connect("127.0.0.1", peer.Port());
  ASSERT_TRUE(RunUntil(socket, peer, [&] { return !peer.received.empty(); }));
  EXPECT_EQ(peer.received[0], (Bytes{1, 2, 3}));
  EXPECT_GE(peer.Conv(), 1u);
  EXPECT_LT(peer.Conv(), 2147483647u);
  EXPECT_EQ(socket.Engine().Mtu(), 1200u);
  EXPECT_EQ(socket.Engine().Interval(), 20u);
  EXPECT_FALSE(socket.IsStream());

  // Many messages each way arrive in order, the large one in fragments.
  Bytes large(20000);
  // 20,000 bytes need at least 17 datagrams of 1,200. The factor 13 is odd, so the pattern repeats
  // only every 256 bytes and a misplaced fragment shows unless it is off by a multiple of that.
  for (size_t i = 0; i < large.size(); ++i)
    large[i] = static_cast<uint8_t>(i * 13);
  for (uint8_t i = 0; i < 20; ++i) {
    socket.Send(Bytes{i});
    // Values from 100 up tell the peer's messages from the client's 0 to 19.
    peer.Send(Bytes{static_cast<uint8_t>(100 + i)});
  }
  socket.Send(large);
  peer.Send(large);
  // 21 is 20 small messages and the large one. The peer has one more, the {1, 2, 3} sent earlier,
  // hence the index 1 + i below.
  ASSERT_TRUE(
      RunUntil(socket, peer, [&] { return got.size() == 21 && peer.received.size() == 22; }));
  for (uint8_t i = 0; i < 20; ++i) {
    EXPECT_EQ(peer.received[1 + i], Bytes{i});
    EXPECT_EQ(got[i], Bytes{static_cast<uint8_t>(100 + i)});
  }
  EXPECT_EQ(peer.received.back(), large);
  EXPECT_EQ(got.back(), large);
  const auto resolved = socket.DNSResolver();
  ASSERT_TRUE(resolved);
  EXPECT_EQ(resolved->AddressIpv4(), "127.0.0.1");
  EXPECT_FALSE(resolved->AddressIpv6());
}

TEST_F(UdpSocketTest, EmptyMessageFromThePeerDoesNotHoldUpTheNext) {
  socket.Connect("127.0.0.1", peer.Port());
  // Lets the peer learn where to send and which conversation number to use.
  socket.Send(Bytes{0});
  ASSERT_TRUE(RunUntil(socket, peer, [&] { return !peer.received.empty(); }));
  peer.Send(Bytes{});
  peer.Send(Bytes{9});
  ASSERT_TRUE(RunUntil(socket, peer, [&] { return !got.empty(); }));
  // The empty message is consumed without a call of the handler; had it been delivered, it would
  // be the first entry here.
  EXPECT_EQ(got, std::vector<Bytes>{Bytes{9}});
}

TEST(UdpSocketHost, MustBeAnAddressLiteralThatResolves) {
  UdpSocket socket([](std::span<uint8_t>) {}, 0);
  try {
    // A host name is refused before any lookup; only numeric addresses are accepted.
    socket.Connect("gateway.example", 4000);
    FAIL();
  } catch (const CoreGame::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "cannot parse host gateway.example");
  }
  // This resolver finds nothing, so a well-formed address passes the parser and fails at the next
  // step, with another message.
  UdpSocket unresolved([](std::span<uint8_t>) {}, 0, {},
                       [](const std::string&) { return NetProto::ResolvedAddresses{}; });
  try {
    unresolved.Connect("10.0.0.1", 4000);
    FAIL();
  } catch (const CoreGame::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "can't resolve DNS for host 10.0.0.1 hostAddr 10.0.0.1");
  }
}

TEST(UdpSocketHost, ConnectsToTheResolversPreferredCandidate) {
  LoopbackUdpPeer peer;
  std::string asked;
  UdpSocket socket([](std::span<uint8_t>) {}, 0, {},
                   [&](const std::string& address) {
                     asked = address;
                     NetProto::ResolvedAddresses r;
                     r.AllIpv4Addresses = {"127.0.0.2", "127.0.0.1"};
                     return r;
                   });
  socket.Connect("127.000.000.001", peer.Port());
  // The resolver is asked for the normalised address, without the padding zeros that were passed
  // to Connect.
  EXPECT_EQ(asked, "127.0.0.1");
  socket.Send(Bytes{5});
  ASSERT_TRUE(RunUntil(socket, peer, [&] { return !peer.received.empty(); }));
  EXPECT_EQ(NetProto::NumericAddressResolver("::1").AddressIpv6(), "::1");
}

// A clock the test moves.
struct TestClock {
  // Atomic because the socket also has a receive thread, which may read the clock while the test
  // moves it.
  std::atomic<int64_t> now{1000000};
  // The function keeps a pointer to this object, so the clock must be declared before the socket
  // that uses it.
  NetProto::KcpOnUdp::Clock Function() {
    return [this] { return now.load(); };
  }
};

TEST(UdpSocketSilence, ClosesAfterTheLimitOnlyOnceSomethingArrived) {
  TestClock clock;
  LoopbackUdpPeer peer;
  int timeouts = 0;
  UdpSocket socket([](std::span<uint8_t>) {}, 300, {}, {}, clock.Function());
  socket.OnTimeoutEvent.Subscribe([&] { ++timeouts; });
  socket.Connect("127.0.0.1", peer.Port());
  // Nothing has arrived yet: no timeout, however long the wait.
  clock.now += 100000;
  socket.Update();
  EXPECT_EQ(timeouts, 0);
  socket.Send(Bytes{1});
  // The protocol sends at intervals of its clock, so time has to move for the message to leave.
  // Conv stays 0 until the peer has heard something.
  for (int i = 0; i < 200 && peer.Conv() == 0; ++i) {
    clock.now += 20;
    socket.Update();
    peer.Pump(2);
  }
  peer.Send(Bytes{2});
  // The clock stands still here, so the arrival is stamped with a known time, from which the limit
  // is counted.
  for (int i = 0; i < 200; ++i) {
    peer.Pump(2);
    socket.WaitForWork(std::chrono::milliseconds(2));
    if (socket.NeedUpdate())
      break;
  }
  socket.Update();  // the datagram arrived at the current time
  // A silence of exactly 300 is still allowed; the step of 1 below makes it 301 and closes the
  // socket.
  clock.now += 300;
  socket.Update();
  EXPECT_EQ(timeouts, 0);
  clock.now += 1;
  socket.Update();
  EXPECT_EQ(timeouts, 1);
  EXPECT_FALSE(socket.IsConnected());
  // The closed socket does not raise the event a second time.
  socket.Update();
  EXPECT_EQ(timeouts, 1);
}

TEST(UdpSocketSilence, ALimitOfZeroNeverTimesOut) {
  TestClock clock;
  LoopbackUdpPeer peer;
  int timeouts = 0;
  UdpSocket socket([](std::span<uint8_t>) {}, 0, {}, {}, clock.Function());
  socket.OnTimeoutEvent.Subscribe([&] { ++timeouts; });
  socket.Connect("127.0.0.1", peer.Port());
  socket.Send(Bytes{1});
  for (int i = 0; i < 200 && peer.received.empty(); ++i) {
    clock.now += 20;
    socket.Update();
    peer.Pump(2);
  }
  clock.now += 10000000;
  socket.Update();
  EXPECT_EQ(timeouts, 0);
}

TEST(UdpSocketError, ASocketErrorIsReportedLikeSilence) {
  CoreGame::ScopedLogCapture capture("Console");
  int timeouts = 0;
  // The loop below lasts about a second, well under this limit, so the event cannot come from
  // silence.
  UdpSocket socket([](std::span<uint8_t>) {}, 5000);
  socket.OnTimeoutEvent.Subscribe([&] { ++timeouts; });
  // Nobody listens there: the kernel answers the first datagram with a
  // refusal, which the receive thread reports.
  int port;
  {
    // Takes a free port and gives it back at the end of the block, leaving a port with no
    // listener.
    LoopbackUdpPeer closed;
    port = closed.Port();
  }
  socket.Connect("127.0.0.1", static_cast<uint16_t>(port));
  for (int i = 0; i < 500 && timeouts == 0; ++i) {
    socket.Send(Bytes{1});
    socket.Update();
    socket.WaitForWork(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(timeouts, 1);
  ASSERT_FALSE(capture.Events().empty());
  // Only the start is compared, as the rest depends on the system.
  EXPECT_TRUE(capture.Events()[0].Msg().starts_with("UDP socket error: "))
      << capture.Events()[0].Msg();
}

}  // namespace
