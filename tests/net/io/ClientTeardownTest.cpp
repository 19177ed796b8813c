#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <gtest/gtest.h>

#include "net/io/HttpExchange.h"
#include "net/io/NetClient.h"
#include "net/io/WsConnection.h"
#include "tests/net/support/LoopbackBackEnd.h"

namespace {

// A client being destroyed stops its I/O thread and drops the work not run
// yet. This stops it that way on purpose, `turns` turns of its queue after
// the work posted so far, so that each stage of a connect (its first step
// queued, the TCP connect, the upgrade or request, open) can be the one the
// client goes away in.
class IoStopAfterTurns {
 public:
  IoStopAfterTurns(NetIo::NetClient& client, int turns) { Turn(client.Io(), state_, turns); }
  bool Wait() { return stopped_.wait_for(std::chrono::seconds(5)) == std::future_status::ready; }

 private:
  struct State {
    std::promise<void> done;
  };
  static void Turn(boost::asio::io_context& io, std::shared_ptr<State> state, int left) {
    boost::asio::post(io, [&io, state, left] {
      if (left > 0) {
        Turn(io, state, left - 1);
        return;
      }
      io.stop();
      state->done.set_value();
    });
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
  std::future<void> stopped_ = state_->done.get_future();
};

// Stages to stop at: the first turns meet the connect loop's first step
// and the TCP connect, the later ones the upgrade or the request.
constexpr int kStopTurns[] = {0, 1, 2, 3, 5, 8, 13, 21, 34, 55};

// What the owner gave a connection (its callbacks) must be freed with the
// client, whatever stage the connection was in: a connect whose loop and
// session hold each other would keep them for good.
TEST(ClientTeardownTest, AWebSocketConnectingOrOpenIsFreedWithTheClient) {
  NetTest::LoopbackBackEnd backEnd;
  const std::string url = "ws://127.0.0.1:" + std::to_string(backEnd.Port()) + "/subscribe";
  struct Case {
    int turns;
    // The handle is dropped before the client stops (its close is queued
    // and never runs) or after.
    bool handleFirst;
    bool whenOpen;
  };
  std::vector<Case> cases;
  for (int turns : kStopTurns)
    for (bool handleFirst : {true, false})
      cases.push_back({turns, handleFirst, false});
  cases.push_back({0, false, true});
  for (const Case& c : cases) {
    auto client = std::make_unique<NetIo::NetClient>();
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    bool opened = false;
    NetIo::WsEvents events;
    events.onOpen = [&opened] { opened = true; };
    events.onError = [token](std::string, std::optional<unsigned>) {};
    token.reset();
    NetIo::WsOptions options;
    options.url = url;
    auto connection = NetIo::WsConnection::Open(*client, options, std::move(events));
    if (c.whenOpen) {
      const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (!opened && std::chrono::steady_clock::now() < limit) {
        client->Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      ASSERT_TRUE(opened);
    }
    IoStopAfterTurns stop(*client, c.turns);
    if (c.handleFirst)
      connection.reset();
    ASSERT_TRUE(stop.Wait());
    connection.reset();
    client.reset();
    EXPECT_TRUE(watch.expired()) << "turns " << c.turns << (c.handleFirst ? ", handle first" : "")
                                 << (c.whenOpen ? ", open" : "");
  }
}

TEST(ClientTeardownTest, AnHttpExchangeAtAnyStageIsFreedWithTheClient) {
  NetTest::LoopbackBackEnd backEnd;
  backEnd.OnHttp("/answer", [](const NetTest::HttpRecord&) { return NetTest::HttpAnswer{}; });
  for (int turns : kStopTurns) {
    auto client = std::make_unique<NetIo::NetClient>();
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    NetIo::HttpRequestSpec spec;
    spec.method = "GET";
    spec.url = backEnd.BaseUrl() + "/answer";
    auto exchange = NetIo::HttpExchange::Start(*client, spec, [token](NetIo::HttpResult) {});
    token.reset();
    IoStopAfterTurns stop(*client, turns);
    ASSERT_TRUE(stop.Wait());
    exchange.reset();
    client.reset();
    EXPECT_TRUE(watch.expired()) << "turns " << turns;
  }
}

}  // namespace
