/*
 * Tests how heartbeat round trips become time samples and when the next request may go out. A
 * request leaves through the codec into an in-memory socket; the fixture decodes it with a peer
 * codec, pushes back an ack with the same or a wrong id, and runs the codec so that a sample
 * reaches the subscriber. The tests set the time by hand, so nothing waits and the expected values
 * are exact.
 */
#include <atomic>

#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "gateway/GoNet2Transport.h"
#include "tests/gateway/GatewayPeerCodec.h"
#include "tests/gateway/MemorySocket.h"

namespace {

using Core::Networks::GoNet2Transport;
using Core::Networks::RttSample;
using NetProto::Api::ENetMsgId;
using NetTest::Bytes;

TEST(RttSample, FromTheFourTimes) {
  // The rtt is (140 - 100) - (500 - 500) = 40, latency is half of that, and the offset is ((500 -
  // 100) + (500 - 140)) / 2 = 380.
  const auto s = RttSample::FromTimes(100, 500, 500, 140);
  EXPECT_EQ(s.rtt, 40);
  EXPECT_EQ(s.latency, 20);
  EXPECT_EQ(s.serverTimeOffset, 380);
  EXPECT_EQ(RttSample::FromTimes(0, 0, 0, 41).latency, 20);
  EXPECT_EQ(RttSample::FromTimes(0, 0, 0, -41).latency, -20);  // toward zero
  EXPECT_EQ(s.ToString(), "RttSample(rtt 40, latency 20, serverOffset 380)");
  // Both latencies are 20, so it is the rtt, 40 against 41, that puts s first.
  EXPECT_LT(s.CompareTo(RttSample::FromTimes(0, 0, 0, 41)), 0);
  EXPECT_EQ(s.CompareTo(s), 0);
}

class HeartbeaterTest : public ::testing::Test {
 protected:
  HeartbeaterTest()
      : codec(std::make_shared<NetProto::NetCore>(
            5000,
            NetProto::Config{},
            [this](NetProto::IGatewaySocket::MessageHandler handler, int64_t) {
              auto s = std::make_shared<NetTest::MemorySocket>(std::move(handler));
              socket = s.get();
              sockets.push_back(s);
              return s;
            },
            [] { return 12345u; })),
        gateway(NetProto::Config{}, 3) {
    codec->Connect("127.0.0.1", 1);
    heartbeater =
        std::make_shared<GoNet2Transport::Heartbeater>(codec, 4, [this] { return now.load(); });
    GoNet2Transport::Heartbeater::Attach(heartbeater);
    heartbeater->GotResponseEvent.Subscribe([this](RttSample s) { samples.push_back(s); });
  }

  // The id of the last heartbeat request sent.
  int32_t LastRequestId() {
    // Needs at least one sent frame, since back() on an empty vector is undefined.
    const auto frame = gateway.Decode(socket->Sent().back());
    EXPECT_EQ(frame->id, ENetMsgId::heart_beat_req);
    NetProto::Proto::ByteArray reader(frame->body);
    return NetProto::Proto::auto_id::UnPack(reader).id;
  }
  void Answer(int32_t id, int64_t serverTime) {
    NetProto::Proto::auto_id ack;
    ack.id = id;
    ack.server_time = serverTime;
    // Push only queues the frame; the codec's Update delivers it on this thread, so samples can be
    // checked as soon as Answer returns.
    socket->Push(gateway.Encode(ENetMsgId::heart_beat_ack, NetTest::Packed(ack)));
    codec->Update();
  }

  std::atomic<int64_t> now{1000};
  NetTest::MemorySocket* socket = nullptr;
  // Keeps the sockets alive for the raw pointer above. Both are declared before codec, so they
  // exist whenever its factory lambda runs.
  std::vector<std::shared_ptr<NetTest::MemorySocket>> sockets;
  std::shared_ptr<NetProto::NetCore> codec;
  NetTest::GatewayPeerCodec gateway;
  std::shared_ptr<GoNet2Transport::Heartbeater> heartbeater;
  std::vector<RttSample> samples;
  CoreGame::ScopedLogCapture capture;
};

TEST_F(HeartbeaterTest, AnswersBecomeSamplesAndRequestsFollowTheDelay) {
  EXPECT_EQ(heartbeater->HeartbeatDelayMs(), 500);
  heartbeater->Update();
  ASSERT_EQ(socket->Sent().size(), 1u);
  const int32_t id = LastRequestId();
  EXPECT_GE(id, 0);
  now = 1040;
  Answer(id, 5000);
  ASSERT_EQ(samples.size(), 1u);
  EXPECT_EQ(samples[0], RttSample::FromTimes(1000, 5000, 5000, 1040));
  EXPECT_TRUE(heartbeater->IsLastHeartbeatSuccessful());
  EXPECT_EQ(heartbeater->RTT(), 40);
  heartbeater->Update();  // the delay has not passed
  EXPECT_EQ(socket->Sent().size(), 1u);
  // The delay counts from the send at 1000, not from the answer at 1040, so 1500 is already late
  // enough.
  now = 1500;
  heartbeater->Update();
  EXPECT_EQ(socket->Sent().size(), 2u);
}

TEST_F(HeartbeaterTest, WrongAnswerLeavesTheRequestOutstandingAndRttGrows) {
  heartbeater->Update();
  const int32_t id = LastRequestId();
  now = 1010;
  Answer(id + 1, 5000);
  EXPECT_TRUE(samples.empty());
  EXPECT_FALSE(heartbeater->IsLastHeartbeatSuccessful());
  const auto errors = capture.EventsOf("Core.Networks.GoNet2Transport.Heartbeater");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Msg(), "wrong heartbeat response");
  EXPECT_EQ(errors[0].fields.Find("requestId")->AsInt(), id);
  EXPECT_EQ(errors[0].fields.Find("responseId")->AsInt(), id + 1);
  EXPECT_EQ(errors[0].fields.Find("instanceId")->AsInt(), 4);
  // Never less than the time since the request was sent.
  now = 9000;
  EXPECT_EQ(heartbeater->RTT(), 8000);
  // By now 8000 ms have passed against a delay of 500, yet Update sends nothing while a request is
  // outstanding. A direct Send is refused too.
  heartbeater->Update();
  EXPECT_EQ(socket->Sent().size(), 1u);
  heartbeater->Send();
  EXPECT_EQ(socket->Sent().size(), 1u);
  EXPECT_EQ(capture.EventsOf("Core.Networks.GoNet2Transport.Heartbeater").back().Msg(),
            "there is no response from previous request");
}

TEST_F(HeartbeaterTest, AnAnswerInTheSameMillisecondDoesNotAnswerTheNextRequest) {
  // With no delay and the clock held at 1000, send and answer times are equal, so comparing them
  // cannot tell whether a request was answered.
  heartbeater->SetHeartbeatDelayMs(0);
  heartbeater->Update();
  Answer(LastRequestId(), 1);  // answered at once, same time
  heartbeater->Update();       // the next request goes out at the same time
  ASSERT_EQ(socket->Sent().size(), 2u);
  heartbeater->Update();  // still unanswered: nothing more
  heartbeater->Update();
  EXPECT_EQ(socket->Sent().size(), 2u);
  EXPECT_FALSE(heartbeater->IsLastHeartbeatSuccessful());
}

}  // namespace
