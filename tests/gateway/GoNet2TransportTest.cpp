/*
 * Runs the real transport against a FakeGateway on the loopback address, from the token to the
 * close. Each test sets the gateway's script and the timeouts, attaches a Journal to the
 * transport's events, connects, and waits for the entries it expects. The transport reports from
 * its own threads, so the Journal guards its lists with a mutex and is declared before the
 * transport, to be destroyed after it. Together the tests fix the handshake's order, who is told
 * of each kind of failure, and what a Close or a second Connect does to an attempt.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "gateway/GoNet2Transport.h"
#include "gateway/game_message.h"
#include "tests/gateway/FakeGateway.h"

namespace {

using Core::Networks::GoNet2Transport;
using Core::Networks::ReliableUdpCloseCode;
using Core::Networks::RttSample;
using NetProto::Api::ENetMsgId;
using NetTest::Bytes;
using NetTest::FakeGateway;
using Frames = std::vector<NetTest::GatewayPeerCodec::ClientFrame>;

// The times are in milliseconds. connectionTimeout limits the whole handshake, workingTimeout the
// silence from the gateway; tests that wait for one of them to run out shorten it further.
NetProto::Config FastConfig() {
  NetProto::Config c;
  c.connectionTimeout = 3000;
  c.workingTimeout = 1500;
  c.kcpInterval = 10;
  return c;
}

// What the transport reported, in order, with bounded waits.
class Journal {
 public:
  // The handlers keep a pointer to this journal and stay subscribed, so it has to live as long as
  // the transport can raise events.
  void Attach(GoNet2Transport& t) {
    t.OnClosed().Subscribe([this](ReliableUdpCloseCode code, std::string reason) {
      Add([&] { closes.emplace_back(code, reason); });
    });
    t.OnTimeUpdated().Subscribe([this](RttSample s) { Add([&] { samples.push_back(s); }); });
    t.OnMessage().Subscribe(
        [this](std::vector<uint8_t> m) { Add([&] { messages.push_back(m); }); });
  }
  // Made for Connect: each call adds one result, so the size of the list tells how many attempts
  // have reported.
  std::function<void(bool)> Callback() {
    return [this](bool ok) { Add([&] { results.push_back(ok); }); };
  }
  // The condition runs with the mutex held, so it must read the lists directly; calling Add from
  // it would lock the mutex twice. On a timeout the result is the condition's last value.
  bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
    std::unique_lock lock(mutex);
    return cv.wait_for(lock, std::chrono::milliseconds(ms), done);
  }
  // The change is made under the lock and announced after it, so a woken waiter finds the mutex
  // free.
  template <class F>
  void Add(F change) {
    {
      std::lock_guard lock(mutex);
      change();
    }
    cv.notify_all();
  }

  std::mutex mutex;
  std::condition_variable cv;
  std::vector<std::pair<ReliableUdpCloseCode, std::string>> closes;
  std::vector<RttSample> samples;
  std::vector<std::vector<uint8_t>> messages;
  std::vector<bool> results;
};

std::vector<ENetMsgId> Ids(const Frames& frames) {
  std::vector<ENetMsgId> ids;
  for (const auto& f : frames)
    ids.push_back(f.id);
  return ids;
}

TEST(GoNet2Transport, HandshakeSynchronisesClocksLogsInAndCarriesMessages) {
  // The client's heartbeat clock moves by the next planned RTT before each
  // answer, so the five synchronisation samples have RTTs 50, 10, 30, 20, 40.
  std::atomic<int64_t> clock{1000000};
  const int64_t rtts[] = {50, 10, 30, 20, 40, 7};
  FakeGateway::Script script;
  // The index is capped at 5, so the sixth heartbeat and those after it have an RTT of 7.
  script.beforeHeartbeatAnswer = [&](size_t i) { clock += rtts[std::min<size_t>(i, 5)]; };
  FakeGateway gateway(FastConfig(), script);
  GoNet2Transport::Seams seams;
  // Time stands still for the heartbeats except where the test moves this clock, which makes the
  // RTTs and offsets below exact.
  seams.clock = [&] { return clock.load(); };
  Journal journal;  // outlives the transport's threads
  GoNet2Transport transport(FastConfig(), seams);
  journal.Attach(transport);
  // Before the first sample the RTT is the largest value, so an unmeasured connection compares as
  // the slowest.
  EXPECT_EQ(transport.HeartbeatRTT(), std::numeric_limits<int64_t>::max());

  const int32_t attempt = GoNet2Transport::NextInstanceId();
  transport.Connect(gateway.Token(), journal.Callback());
  ASSERT_TRUE(journal.WaitFor([&] { return !journal.results.empty(); }));
  EXPECT_EQ(journal.results, std::vector<bool>{true});
  EXPECT_TRUE(transport.IsConnected());
  EXPECT_TRUE(transport.IsOpen());
  EXPECT_GT(GoNet2Transport::NextInstanceId(), attempt);
  ASSERT_TRUE(transport.DNSResolver());
  EXPECT_EQ(transport.DNSResolver()->AddressIpv4(), "127.0.0.1");

  // Keys first, in plain; five heartbeats; then the login with the token.
  const Frames frames = gateway.Frames();
  ASSERT_GE(frames.size(), 7u);
  const std::vector<ENetMsgId> ids = Ids(frames);
  const std::vector<ENetMsgId> start(ids.begin(), ids.begin() + 7);
  EXPECT_EQ(start, (std::vector<ENetMsgId>{ENetMsgId::get_seed_req, ENetMsgId::heart_beat_req,
                                           ENetMsgId::heart_beat_req, ENetMsgId::heart_beat_req,
                                           ENetMsgId::heart_beat_req, ENetMsgId::heart_beat_req,
                                           ENetMsgId::user_login_req}));
  // Sequence numbers start at 1 and have no gaps, across the plain first frame and the enciphered
  // ones.
  for (size_t i = 0; i < frames.size(); ++i)
    EXPECT_EQ(frames[i].seq, i + 1);
  // The login body is a byte field holding the token's decoded bytes, so encoding them again must
  // give the token.
  NetProto::Proto::ByteArray login(frames[6].body);
  const Bytes loginData = login.ReadBytes();
  EXPECT_EQ(NetTest::Base64Encode(loginData), gateway.Token());

  // One clock update for the synchronisation, the median sample by RTT;
  // then the sixth heartbeat (sent at once, the delay was still 0 when the
  // fifth left) is raised on its own.
  ASSERT_TRUE(journal.WaitFor([&] { return journal.samples.size() == 2; }));
  // Sorted, the RTTs are 10, 20, 30, 40, 50, so the median is the third heartbeat's 30.
  EXPECT_EQ(journal.samples[0].rtt, 30);
  // Sent at 1000060 (after RTTs 50 and 10), answered with server time 5000.
  EXPECT_EQ(journal.samples[0].serverTimeOffset, 5000 - 1000060 - 15);
  EXPECT_EQ(journal.samples[1].rtt, 7);

  // Game messages both ways.
  transport.Send(Bytes{'h', 'i'});
  ASSERT_TRUE(journal.WaitFor([&] { return !journal.messages.empty(); }));
  EXPECT_EQ(journal.messages[0], (Bytes{'h', 'i'}));
  NetProto::Proto::game_message pushed;
  pushed.payload = {1, 2, 3};
  gateway.SendToClient(ENetMsgId::game_message_ack, NetTest::Packed(pushed));
  ASSERT_TRUE(journal.WaitFor([&] { return journal.messages.size() == 2; }));
  EXPECT_EQ(journal.messages[1], (Bytes{1, 2, 3}));

  // Later heartbeats follow the delay.
  EXPECT_EQ(gateway.Count(ENetMsgId::heart_beat_req), 6u);
  // This carries the clock past the delay, and a seventh heartbeat leaves, again with an RTT of 7.
  clock += 500;
  ASSERT_TRUE(journal.WaitFor([&] { return journal.samples.size() == 3; }));
  EXPECT_EQ(transport.HeartbeatRTT(), 7);

  transport.Close();
  ASSERT_TRUE(journal.WaitFor([&] { return !journal.closes.empty(); }));
  // A Close by the caller is reported too, as Aborted with an empty reason.
  EXPECT_EQ(journal.closes[0], std::make_pair(ReliableUdpCloseCode::Aborted, std::string()));
  EXPECT_FALSE(transport.IsConnected());
}

TEST(GoNet2Transport, ConnectWhileConnectedDoesNothing) {
  FakeGateway gateway(FastConfig(), {});
  Journal journal;  // outlives the transport's threads
  GoNet2Transport transport(FastConfig());
  transport.Connect(gateway.Token(), journal.Callback());
  ASSERT_TRUE(journal.WaitFor([&] { return !journal.results.empty(); }));
  bool called = false;
  // This callback is not called at all, not even with false, so a caller must not wait for it.
  transport.Connect(gateway.Token(), [&](bool) { called = true; });
  // Nothing signals that nothing happened, so the test gives a wrongly started handshake time to
  // reach the gateway.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(called);
  EXPECT_EQ(gateway.Count(ENetMsgId::get_seed_req), 1u);
}

TEST(GoNet2Transport, ASecondConnectAfterACloseRunsTheWholeHandshakeAgain) {
  FakeGateway gateway(FastConfig(), {});
  Journal journal;  // outlives the transport's threads
  GoNet2Transport transport(FastConfig());
  journal.Attach(transport);
  transport.Connect(gateway.Token(), journal.Callback());
  ASSERT_TRUE(journal.WaitFor([&] { return journal.results.size() == 1; }));
  transport.Close();
  // Checked without a wait: the state has to change before Close returns.
  EXPECT_FALSE(transport.IsConnected());
  // The missing game message in the final counts shows that this one was not kept for the next
  // connection.
  transport.Send(Bytes{1});  // closed: dropped
  transport.Connect(gateway.Token(), journal.Callback());
  ASSERT_TRUE(journal.WaitFor([&] { return journal.results.size() == 2; }));
  EXPECT_EQ(journal.results, (std::vector<bool>{true, true}));
  EXPECT_EQ(gateway.Count(ENetMsgId::get_seed_req), 2u);
  // Five heartbeats synchronise each connection; more may follow once it is up, so only the lower
  // bound is fixed.
  EXPECT_EQ(gateway.Count(ENetMsgId::heart_beat_req) >= 10, true);
  EXPECT_EQ(gateway.Count(ENetMsgId::user_login_req), 2u);
  EXPECT_EQ(gateway.Count(ENetMsgId::game_message_req), 0u);
  // Each connection synchronised its clock anew.
  std::lock_guard lock(journal.mutex);
  // Each synchronisation raises one sample, and later heartbeats may add their own.
  EXPECT_GE(journal.samples.size(), 2u);
}

// The attempt that has reported must not end a later one: a Close and a new
// Connect made before its callback returns leave the new attempt to finish
// its own handshake, and the only close is the Close.
TEST(GoNet2Transport, ACloseAndConnectFromTheCallbackLeaveTheNewAttemptAlone) {
  FakeGateway gateway(FastConfig(), {});
  Journal journal;  // outlives the transport's threads
  GoNet2Transport transport(FastConfig());
  journal.Attach(transport);
  transport.Connect(gateway.Token(), [&](bool ok) {
    // Recorded before the Close, so the first attempt's result stands ahead of the second's.
    journal.Add([&] { journal.results.push_back(ok); });
    transport.Close();
    transport.Connect(gateway.Token(), journal.Callback());
    // The new attempt is under way before this callback returns.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (gateway.Count(ENetMsgId::get_seed_req) < 2 &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  ASSERT_TRUE(journal.WaitFor([&] { return journal.results.size() == 2; }));
  EXPECT_EQ(journal.results, (std::vector<bool>{true, true}));
  EXPECT_TRUE(transport.IsConnected());
  EXPECT_EQ(gateway.Count(ENetMsgId::user_login_req), 2u);
  std::lock_guard lock(journal.mutex);
  // One entry is expected, from the Close itself. A second would mean that the first attempt, on
  // returning from its callback, had closed the new one.
  EXPECT_EQ(journal.closes, (std::vector<std::pair<ReliableUdpCloseCode, std::string>>{
                                {ReliableUdpCloseCode::Aborted, ""}}));
}

// A Connect while an attempt still waits for its login takes over: the
// earlier attempt stops waiting, reports nothing and closes nothing but its
// own socket, and the new one connects.
TEST(GoNet2Transport, AConnectDuringAHandshakeSupersedesItQuietly) {
  FakeGateway::Script silent;
  // An unanswered login keeps the first attempt waiting inside its handshake, where the second
  // Connect finds it.
  silent.login = FakeGateway::Login::Ignore;
  FakeGateway first(FastConfig(), silent);
  FakeGateway second(FastConfig(), {});
  Journal journal;  // outlives the transport's threads
  GoNet2Transport transport(FastConfig());
  journal.Attach(transport);
  std::atomic<bool> firstCalled{false};
  transport.Connect(first.Token(), [&](bool) { firstCalled = true; });
  // Other frames may follow the login before this wait wakes.
  ASSERT_TRUE(first.WaitFor([](const Frames& frames) {
    return std::any_of(frames.begin(), frames.end(),
                       [](const auto& frame) { return frame.id == ENetMsgId::user_login_req; });
  }));
  // A gateway of its own for the second attempt keeps the frames of the two apart.
  transport.Connect(second.Token(), journal.Callback());
  ASSERT_TRUE(journal.WaitFor([&] { return !journal.results.empty(); }));
  EXPECT_EQ(journal.results, std::vector<bool>{true});
  // Past the first attempt's own timeout: it has stayed quiet.
  std::this_thread::sleep_for(std::chrono::milliseconds(FastConfig().connectionTimeout + 200));
  EXPECT_TRUE(transport.IsConnected());
  EXPECT_FALSE(firstCalled);
  std::lock_guard lock(journal.mutex);
  EXPECT_TRUE(journal.closes.empty()) << journal.closes.size();
}

// The first token fails in decoding. The second decodes, but its host is a name and not a numeric
// address, and is refused without a connection being made.
TEST(GoNet2Transport, BadTokensEndTheAttemptWithAnInternalError) {
  CoreGame::ScopedLogCapture capture("Core.Networks.GoNet2Transport");
  const std::pair<std::string, std::string> cases[] = {
      {"not base64!", "CreateConnection The input is not a valid Base-64 string"},
      {NetTest::MakeToken("gateway.example", 4000),
       "CreateConnection cannot parse host gateway.example"},
  };
  for (const auto& [token, reason] : cases) {
    Journal journal;  // outlives the transport's threads
    GoNet2Transport transport(FastConfig());
    journal.Attach(transport);
    transport.Connect(token, journal.Callback());
    ASSERT_TRUE(journal.WaitFor([&] { return !journal.closes.empty(); }));
    EXPECT_EQ(journal.closes[0].first, ReliableUdpCloseCode::InternalError);
    // Only the beginning is compared, since more text may follow the reason.
    EXPECT_TRUE(journal.closes[0].second.starts_with(reason)) << journal.closes[0].second;
    // This kind of failure is reported through OnClosed alone; the callback given to Connect is
    // not called.
    EXPECT_TRUE(journal.results.empty());
  }
  const auto events = capture.Events();
  // One log entry for each of the two tokens.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].Msg(), "exception during CreateConnection");
  EXPECT_TRUE(events[0].fields.Contains("exception"));
  EXPECT_TRUE(events[0].fields.Contains("instanceId"));
}

// A refusal does not end the attempt by itself. The transport goes on waiting until the 400 ms are
// over, then calls back with false and closes with ConnectionTimeout.
TEST(GoNet2Transport, RefusedLoginTimesOutTheConnection) {
  auto config = FastConfig();
  config.connectionTimeout = 400;
  FakeGateway::Script script;
  script.login = FakeGateway::Login::Fail;
  FakeGateway gateway(config, script);
  Journal journal;  // outlives the transport's threads
  GoNet2Transport transport(config);
  journal.Attach(transport);
  transport.Send(Bytes{9});  // before the login: dropped
  transport.Connect(gateway.Token(), journal.Callback());
  ASSERT_TRUE(journal.WaitFor([&] { return !journal.closes.empty(); }));
  // The test has waited only for the close, so it relies on the callback coming before it.
  EXPECT_EQ(journal.results, std::vector<bool>{false});
  EXPECT_EQ(journal.closes[0],
            std::make_pair(ReliableUdpCloseCode::ConnectionTimeout, std::string()));
  // IsOpen stays true after this close while IsConnected is false, so one cannot stand in for the
  // other.
  EXPECT_TRUE(transport.IsOpen());
  EXPECT_FALSE(transport.IsConnected());
  EXPECT_EQ(gateway.Count(ENetMsgId::game_message_req), 0u);
}

TEST(GoNet2Transport, SilenceAfterTheLoginClosesWithTimeout) {
  auto config = FastConfig();
  // Shortened to 300 ms, as the test has to sit through the whole silence.
  config.workingTimeout = 300;
  FakeGateway gateway(config, {});
  Journal journal;  // outlives the transport's threads
  GoNet2Transport transport(config);
  journal.Attach(transport);
  transport.Connect(gateway.Token(), journal.Callback());
  ASSERT_TRUE(journal.WaitFor([&] { return !journal.results.empty(); }));
  // Waits for the login first, so the silence hits a working connection and not the handshake.
  gateway.GoSilent();
  ASSERT_TRUE(journal.WaitFor([&] { return !journal.closes.empty(); }));
  EXPECT_EQ(journal.closes[0],
            std::make_pair(ReliableUdpCloseCode::Timeout, std::string("kcp client timeout")));
  EXPECT_FALSE(transport.IsConnected());
}

// Two timers run here. After 200 ms of silence the connection closes with Timeout, but the attempt
// still waits for its handshake and at 700 ms calls back with false and closes again. Handlers of
// OnClosed must therefore bear a second call.
TEST(GoNet2Transport, SilenceDuringTheHandshakeClosesTwice) {
  auto config = FastConfig();
  // This has to stay well below the connection timeout, or the order of the two closes is no
  // longer certain.
  config.workingTimeout = 200;
  config.connectionTimeout = 700;
  FakeGateway::Script script;
  script.silentAfterSeeds = true;
  FakeGateway gateway(config, script);
  Journal journal;  // outlives the transport's threads
  GoNet2Transport transport(config);
  journal.Attach(transport);
  transport.Connect(gateway.Token(), journal.Callback());
  ASSERT_TRUE(journal.WaitFor([&] { return journal.closes.size() == 2; }));
  EXPECT_EQ(journal.closes[0].first, ReliableUdpCloseCode::Timeout);
  EXPECT_EQ(journal.closes[1].first, ReliableUdpCloseCode::ConnectionTimeout);
  // The first close brings no callback; the single false belongs to the attempt's own timeout.
  EXPECT_EQ(journal.results, std::vector<bool>{false});
}

TEST(GoNet2Transport, AnErrorOnTheTickThreadClosesWithInternalError) {
  FakeGateway gateway(FastConfig(), {});
  Journal journal;  // outlives the transport's threads
  GoNet2Transport transport(FastConfig());
  journal.Attach(transport);
  // The gateway echoes the message sent below, so this handler throws while the transport is
  // delivering it on its own thread.
  transport.OnMessage().Subscribe([](std::vector<uint8_t>) { throw std::runtime_error("boom"); });
  transport.Connect(gateway.Token(), journal.Callback());
  ASSERT_TRUE(journal.WaitFor([&] { return !journal.results.empty(); }));
  transport.Send(Bytes{1});
  ASSERT_TRUE(journal.WaitFor([&] { return !journal.closes.empty(); }));
  // The exception is caught there and becomes a close whose reason is the worker's name followed
  // by the exception's text.
  EXPECT_EQ(journal.closes[0],
            std::make_pair(ReliableUdpCloseCode::InternalError, std::string("TickWorker boom")));
}

TEST(GoNet2Transport, DestroyingAConnectingTransportStopsAtOnce) {
  FakeGateway::Script script;
  // With its login unanswered the attempt would wait for the full 3000 ms, unless the destructor
  // cuts it short.
  script.login = FakeGateway::Login::Ignore;
  FakeGateway gateway(FastConfig(), script);
  const auto start = std::chrono::steady_clock::now();
  {
    GoNet2Transport transport(FastConfig());
    // Destroying the transport must not report the attempt, neither as a success nor as a failure.
    transport.Connect(gateway.Token(), [](bool) { FAIL() << "called while destroyed"; });
    // Waits for a first frame, so that the transport is destroyed in the middle of its handshake
    // and not before it.
    gateway.WaitFor([](const Frames& f) { return !f.empty(); });
  }
  // The limit lies below the connection timeout of 3000 ms, so a destructor that sat it out would
  // fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
}

}  // namespace
