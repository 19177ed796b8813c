#include <limits>

#include <gtest/gtest.h>

#include "net/carriers/KelvraWebSocket.h"
#include "net/contracts/ProcessSession.h"
#include "tests/net/support/LoopbackFixture.h"

namespace {

using Core::Networks::WebSocketState;
using NetTest::LoopbackFixture;

class KelvraWebSocketTest : public LoopbackFixture {
 protected:
  KelvraWebSocketTest() {
    socket = factory->CreateWebSocket();
    socket->OnClose().AddListener(listeners, [this] { ++closes; });
    socket->OnMessage().AddListener(listeners,
                                    [this](const events::Event& ev) { messages.push_back(ev); });
  }
  ~KelvraWebSocketTest() override { socket.reset(); }

  bool Open() {
    return Pump([&] { return socket->State() == WebSocketState::Open; }, [&] { socket->Update(); });
  }
  size_t Handshakes() const { return backEnd->Handshakes().size(); }

  std::unique_ptr<Core::Networks::IWebSocket> socket;
  CoreGame::WeakCallbacksStorage listeners;
  int closes = 0;
  std::vector<events::Event> messages;
};

TEST_F(KelvraWebSocketTest, OpensWithTheHandshakeHeaders) {
  app.data.abTag = "b";
  EXPECT_EQ(socket->State(), WebSocketState::Closed);
  EXPECT_EQ(socket->Latency(), std::numeric_limits<int64_t>::max());
  socket->Connect(session);
  EXPECT_EQ(socket->State(), WebSocketState::Connecting);
  ASSERT_TRUE(Open());
  ASSERT_EQ(Handshakes(), 1u);
  const auto handshake = backEnd->Handshakes()[0];
  EXPECT_EQ(handshake.target, "/subscribe");
  EXPECT_EQ(handshake.Header("Custom-User-Agent"), "RestaurantClient/0.1 (test)");
  EXPECT_EQ(handshake.Header("Accept-Language"), "en");
  EXPECT_EQ(handshake.Header("Authorization"), "session-token-abcdefghijklmnop");
  EXPECT_EQ(handshake.Header("X-Device-ID"), "device-0001-abcdef");
  EXPECT_EQ(handshake.Header("X-Session-ID"), KelvraLib::Impl::ProcessSession::Id());
  EXPECT_EQ(handshake.Header("X-UTC-Offset"), "+03:00");
  EXPECT_EQ(handshake.Header("x-ab-tag"), "b");
  // Pongs to the client's pings give a round trip.
  ASSERT_TRUE(Pump([&] { return socket->Latency() < 1000; }));
}

TEST_F(KelvraWebSocketTest, PushedEventsReachEveryListener) {
  socket->Connect(session);
  ASSERT_TRUE(Open());
  events::Event push;
  push.set_type(events::ETGLPDataDiff);
  push.set_payload("diff");
  backEnd->Push(push);
  ASSERT_TRUE(Pump([&] { return !messages.empty(); }));
  EXPECT_EQ(messages[0].type(), events::ETGLPDataDiff);
  EXPECT_EQ(messages[0].payload(), "diff");
}

TEST_F(KelvraWebSocketTest, MalformedAndTextFramesOnlyLog) {
  socket->Connect(session);
  ASSERT_TRUE(Open());
  backEnd->PushRaw(std::string("\xff\xff\xff\xff\x0f", 5), true);
  backEnd->PushRaw("hello", false);
  ASSERT_TRUE(Pump([&] { return logs.Count() >= 2; }));
  EXPECT_TRUE(messages.empty());
  const auto events = logs.EventsOf("CoreImpl.Networks.KelvraWebSocket");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].message, "{length=5, msg=websocket got malformed frame}");
  EXPECT_EQ(events[1].message, "{message=hello, msg=websocket got text message}");
  EXPECT_EQ(socket->State(), WebSocketState::Open);
}

TEST_F(KelvraWebSocketTest, PeerCloseReconnectsAfterOneSecondNotOneFrame) {
  socket->Connect(session);
  ASSERT_TRUE(Open());
  backEnd->CloseSockets();
  ASSERT_TRUE(Pump([&] { return closes == 1; }, [&] { socket->Update(); }));
  EXPECT_EQ(socket->State(), WebSocketState::Closed);
  const int64_t closedAt = clock.UtcNowMs();
  frameMs = 100;
  Pump([&] { return Handshakes() > 1 || clock.UtcNowMs() >= closedAt + 900; },
       [&] { socket->Update(); });
  EXPECT_EQ(Handshakes(), 1u);
  ASSERT_TRUE(Open());
  EXPECT_EQ(Handshakes(), 2u);
  EXPECT_GE(clock.UtcNowMs(), closedAt + 1000);
  EXPECT_EQ(closes, 1);
}

TEST_F(KelvraWebSocketTest, SilenceEndsTheConnectionAndReconnects) {
  auto timings = NetTest::FastTimings();
  timings.silenceLimit = std::chrono::milliseconds(250);
  CoreImpl::Networks::NetworkFactory quick(
      {backEnd->BaseUrl(), "", std::nullopt, &client, timings});
  // Declared before the socket: its destruction closes it and calls the listener.
  int silentCloses = 0;
  auto silent = quick.CreateWebSocket();
  silent->OnClose().AddListener(listeners, [&] { ++silentCloses; });
  silent->Connect(session);
  ASSERT_TRUE(Pump([&] { return silent->State() == WebSocketState::Open; }));
  backEnd->SetSilent(true);
  ASSERT_TRUE(Pump([&] { return silentCloses == 1; }, [&] { silent->Update(); }));
  backEnd->SetSilent(false);
  frameMs = 100;
  ASSERT_TRUE(Pump([&] { return Handshakes() == 2u && silent->State() == WebSocketState::Open; },
                   [&] { silent->Update(); }));
}

TEST_F(KelvraWebSocketTest, Refused403RefreshesTheSessionOnceAndWaits) {
  backEnd->RefuseUpgrades(403, 1);
  socket->Connect(session);
  ASSERT_TRUE(Pump([&] { return closes == 1; }, [&] { socket->Update(); }));
  EXPECT_EQ(session.refreshes, 1);
  frameMs = 200;
  PumpFor(100, [&] { socket->Update(); });
  EXPECT_EQ(Handshakes(), 1u);
  // The refreshed session connects again.
  socket->Connect(session);
  ASSERT_TRUE(Open());
}

TEST_F(KelvraWebSocketTest, Repeated403RefreshesAreBounded) {
  backEnd->RefuseUpgrades(403, 10);
  for (int attempt = 1; attempt <= 5; ++attempt) {
    socket->Connect(session);
    ASSERT_TRUE(Pump([&] { return closes == attempt; }, [&] { socket->Update(); })) << attempt;
  }
  EXPECT_EQ(session.refreshes, CoreImpl::Networks::KelvraWebSocket::kMaxConsecutiveRefreshes);
  EXPECT_EQ(logs.EventsOf("CoreImpl.Networks.KelvraWebSocket").back().Msg(),
            "websocket keeps refusing the session");
}

TEST_F(KelvraWebSocketTest, Refused412RaisesNeedUpdateOnceAndNeverReconnects) {
  backEnd->RefuseUpgrades(412, 1);
  socket->Connect(session);
  ASSERT_TRUE(Pump([&] { return closes == 1; }));
  EXPECT_EQ(app.singlePoint.needUpdateEvents, 0);
  socket->Update();
  EXPECT_EQ(app.singlePoint.needUpdateEvents, 1);
  frameMs = 500;
  PumpFor(100, [&] { socket->Update(); });
  EXPECT_EQ(app.singlePoint.needUpdateEvents, 1);
  EXPECT_EQ(Handshakes(), 1u);
  EXPECT_EQ(session.refreshes, 0);
}

TEST_F(KelvraWebSocketTest, Refused500Reconnects) {
  backEnd->RefuseUpgrades(500, 1);
  socket->Connect(session);
  ASSERT_TRUE(Pump([&] { return closes == 1; }, [&] { socket->Update(); }));
  frameMs = 100;
  ASSERT_TRUE(Open());
  EXPECT_EQ(Handshakes(), 2u);
  EXPECT_EQ(session.refreshes, 0);
}

TEST_F(KelvraWebSocketTest, ConnectWhileConnectedClosesTheOldSocketOnce) {
  socket->Connect(session);
  ASSERT_TRUE(Open());
  session.sessionToken = "session-token-second-000000";
  socket->Connect(session);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(logs.EventsOf("CoreImpl.Networks.KelvraWebSocket")[0].Msg(),
            "Socket exists already. It will be closed and reopened again.");
  ASSERT_TRUE(Open());
  ASSERT_EQ(Handshakes(), 2u);
  EXPECT_EQ(backEnd->Handshakes()[1].Header("Authorization"), "session-token-second-000000");
  frameMs = 500;
  PumpFor(100, [&] { socket->Update(); });
  EXPECT_EQ(Handshakes(), 2u);
  EXPECT_EQ(closes, 1);
}

TEST_F(KelvraWebSocketTest, DisposeWithoutSocketRaisesNothing) {
  socket->Dispose();
  EXPECT_EQ(closes, 0);
  socket->Connect(session);
  ASSERT_TRUE(Open());
  socket->Dispose();
  EXPECT_EQ(closes, 1);
  frameMs = 500;
  PumpFor(100, [&] { socket->Update(); });
  EXPECT_EQ(Handshakes(), 1u);
}

TEST(KelvraWebSocketFilter, SameTextOncePer15SecondsAndNeverTheStreamClosedText) {
  Engine::ManualClock clock(1000000);
  Engine::Time::Scoped scoped(clock);
  NetIo::NetClient client;
  CoreImpl::Networks::KelvraWebSocket socket("ws://127.0.0.1:1/subscribe", client);
  EXPECT_TRUE(socket.IsNeedToLogError("boom"));
  clock.AdvanceMs(15000);
  EXPECT_FALSE(socket.IsNeedToLogError("boom"));
  clock.AdvanceMs(1);
  EXPECT_TRUE(socket.IsNeedToLogError("boom"));
  EXPECT_TRUE(socket.IsNeedToLogError("other"));
  EXPECT_FALSE(socket.IsNeedToLogError("x TCP Stream closed unexpectedly by the remote server"));
}

}  // namespace
