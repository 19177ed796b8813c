#include <gtest/gtest.h>

#include "net/carriers/WebRequestViaWebSocket.h"
#include "net/contracts/DataContainers.h"
#include "net/io/ToBase64.h"
#include "schemas/support/MessageJson.h"
#include "tests/net/support/LoopbackFixture.h"

namespace {

using Core::Networks::WebSocketState;
using NetTest::RpcAnswer;
using NetTest::RpcFault;

class WebRequestViaWebSocketTest : public NetTest::LoopbackFixture {
 protected:
  WebRequestViaWebSocketTest() {
    socket = factory->CreateWebSocket();
    socket->Connect(session);
    open = Pump([&] { return socket->State() == WebSocketState::Open; });
  }
  ~WebRequestViaWebSocketTest() override {
    carriers.clear();
    socket.reset();
  }

  Core::Networks::IWebRequest& Make(const std::string& route,
                                    std::string body = "req-bytes",
                                    float timeout = 6.0f) {
    CoreImpl::Networks::WRVWDataContainer container;
    container.Socket = socket.get();
    container.Method = route;
    container.RequestData = std::move(body);
    container.Timeout = timeout;
    container.MethodType = "POST";
    carriers.push_back(factory->CreateWebRequest(container));
    return *carriers.back();
  }
  void Post(Core::Networks::IWebRequest& carrier, const std::string& id) {
    carrier.SetHeaders({{"X-Request-Id", id},
                        {"X-Timeout", "5000"},
                        {"X-Client-Time", "123"},
                        {"Authorization", "secret"},
                        {"x-ab-tag", "a"},
                        {"Content-Type", "application/proto"}});
    carrier.Post();
  }
  bool Done(const Core::Networks::IWebRequest& carrier) {
    return Pump([&] { return carrier.IsDone(); });
  }
  void Answer(const std::string& path, RpcAnswer answer) {
    backEnd->OnRpc(path, [answer](const events::Event&) { return answer; });
  }

  bool open = false;
  std::unique_ptr<Core::Networks::IWebSocket> socket;
  std::vector<std::unique_ptr<Core::Networks::IWebRequest>> carriers;
};

TEST_F(WebRequestViaWebSocketTest, RequestEnvelopeAndSuccessfulAnswer) {
  ASSERT_TRUE(open);
  Answer("tavrel/StartCooking", {200, "answer-bytes", {{"x-extra", "1"}}, RpcFault::None});
  auto& carrier = Make("/tavrel/StartCooking");
  EXPECT_TRUE(carrier.CanPost());
  Post(carrier, "id-1");
  ASSERT_TRUE(Done(carrier));
  EXPECT_EQ(carrier.Code(), 200);
  EXPECT_FALSE(carrier.IsError());
  EXPECT_EQ(carrier.RawResponse(), "answer-bytes");
  EXPECT_EQ(carrier.ResponseHeaders().at("x-server-time"), "1700000000000");
  EXPECT_EQ(carrier.ResponseHeaders().at("x-extra"), "1");
  EXPECT_EQ(carrier.Url(), backEnd->BaseUrl() + "/tavrel/StartCooking");

  const auto sent = backEnd->RpcRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type(), events::ETRequest);
  EXPECT_EQ(sent[0].path(), "tavrel/StartCooking");
  EXPECT_EQ(sent[0].requestid(), "id-1");
  EXPECT_EQ(sent[0].payload(), "req-bytes");
  EXPECT_EQ(sent[0].version(), 0u);
  EXPECT_EQ(sent[0].statuscode(), 0u);
  const std::map<std::string, std::string> headers(sent[0].headers().begin(),
                                                   sent[0].headers().end());
  EXPECT_EQ(headers, (std::map<std::string, std::string>{
                         {"X-Client-Time", "123"}, {"X-Timeout", "5000"}, {"x-ab-tag", "a"}}));
}

TEST_F(WebRequestViaWebSocketTest, ErrorStatusNamesUrlDurationRequestAndEnvelope) {
  ASSERT_TRUE(open);
  backEnd->SetServerTimeHeader(std::nullopt);
  Answer("tavrel/LevelUp", {500, "", {}, RpcFault::None});
  auto& carrier = Make("/tavrel/LevelUp");
  Post(carrier, "id-2");
  ASSERT_TRUE(Done(carrier));
  EXPECT_EQ(carrier.Code(), 500);
  EXPECT_TRUE(carrier.IsError());
  EXPECT_EQ(carrier.RawResponse(), "");
  events::Event answer;
  answer.set_type(events::ETResponse);
  answer.set_requestid("id-2");
  answer.set_statuscode(500);
  EXPECT_EQ(carrier.Error(), "Websocket request error. Url: " + carrier.Url() +
                                 " duration: " + std::to_string(carrier.Duration()) +
                                 "ms _requestData '" + NetIo::ToBase64("req-bytes") +
                                 "' result ev: " + SchemaSupport::ToJson(answer));
}

TEST_F(WebRequestViaWebSocketTest, SecretCallsShowNoBodies) {
  ASSERT_TRUE(open);
  Answer("tavrel/MakeExternalPurchase", {400, "refusal-details", {}, RpcFault::None});
  auto& carrier = Make("/tavrel/MakeExternalPurchase", "receipt-xyz");
  Post(carrier, "id-3");
  ASSERT_TRUE(Done(carrier));
  EXPECT_NE(carrier.Error().find("_requestData '<redacted>'"), std::string::npos)
      << carrier.Error();
  EXPECT_EQ(carrier.Error().find(NetIo::ToBase64("receipt-xyz")), std::string::npos);
  EXPECT_EQ(carrier.Error().find(NetIo::ToBase64("refusal-details")), std::string::npos);
}

TEST_F(WebRequestViaWebSocketTest, AnswersToOtherCallsPassByUntilTheDeadline) {
  ASSERT_TRUE(open);
  Answer("tavrel/StartCooking", {200, "x", {}, RpcFault::WrongId});
  auto& carrier = Make("/tavrel/StartCooking", "req-bytes", 6.0f);
  const int64_t posted = clock.UtcNowMs();
  Post(carrier, "id-4");
  // The wrong-id answer arrives and is ignored; 7 s after the post: 408.
  ASSERT_TRUE(Pump([&] { return carrier.IsDone() || clock.UtcNowMs() >= posted + 6990; }));
  EXPECT_FALSE(carrier.IsDone());
  ASSERT_TRUE(Done(carrier));
  EXPECT_EQ(carrier.Code(), 408);
  EXPECT_GE(clock.UtcNowMs(), posted + 7000);
  EXPECT_EQ(carrier.Error(), "Request was aborted by timeout. url: " + carrier.Url() +
                                 " duration: " + std::to_string(carrier.Duration()));
}

TEST_F(WebRequestViaWebSocketTest, LateAnswerReplacesTheTimeout) {
  ASSERT_TRUE(open);
  Answer("tavrel/StartCooking", {200, "late", {}, RpcFault::Hold});
  auto& carrier = Make("/tavrel/StartCooking", "r", 1.0f);
  Post(carrier, "id-5");
  ASSERT_TRUE(Done(carrier));
  EXPECT_EQ(carrier.Code(), 408);
  backEnd->ReleaseHeld();
  ASSERT_TRUE(Pump([&] { return carrier.Code() == 200; }));
  EXPECT_FALSE(carrier.IsError());
  EXPECT_EQ(carrier.RawResponse(), "late");
}

TEST_F(WebRequestViaWebSocketTest, MissingAnswerEndsByTheDeadline) {
  ASSERT_TRUE(open);
  Answer("tavrel/StartCooking", {200, "", {}, RpcFault::Missing});
  auto& carrier = Make("/tavrel/StartCooking", "r", 0.0f);
  Post(carrier, "id-6");
  ASSERT_TRUE(Done(carrier));
  EXPECT_EQ(carrier.Code(), 408);
}

TEST_F(WebRequestViaWebSocketTest, DuplicateAnswerAndARepeatWithTheSameId) {
  ASSERT_TRUE(open);
  Answer("tavrel/StartCooking", {200, "dup", {}, RpcFault::Duplicate});
  auto& carrier = Make("/tavrel/StartCooking");
  Post(carrier, "id-7");
  ASSERT_TRUE(Done(carrier));
  EXPECT_EQ(carrier.RawResponse(), "dup");
  // The duplicate arrives too and changes nothing.
  PumpFor(30);
  EXPECT_EQ(carrier.RawResponse(), "dup");
  carrier.Reset();
  EXPECT_FALSE(carrier.IsDone());
  Post(carrier, "id-7");
  ASSERT_TRUE(Done(carrier));
  ASSERT_TRUE(Pump([&] { return backEnd->RpcRequests().size() == 2; }));
  const auto sent = backEnd->RpcRequests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].requestid(), sent[1].requestid());
}

TEST_F(WebRequestViaWebSocketTest, CloseMidCallEndsEveryAttemptWithZero) {
  ASSERT_TRUE(open);
  Answer("tavrel/A", {200, "", {}, RpcFault::Hold});
  Answer("tavrel/B", {200, "", {}, RpcFault::CloseMidCall});
  auto& a = Make("/tavrel/A");
  auto& b = Make("/tavrel/B");
  Post(a, "id-a");
  ASSERT_TRUE(Pump([&] { return backEnd->HeldCount() == 1; }));
  Post(b, "id-b");
  ASSERT_TRUE(Done(a));
  ASSERT_TRUE(Done(b));
  for (auto* carrier : {&a, &b}) {
    EXPECT_EQ(carrier->Code(), 0);
    EXPECT_TRUE(carrier->IsError());
    EXPECT_EQ(carrier->Error(), "Request was aborted by socket closing. url: " + carrier->Url() +
                                    " duration: " + std::to_string(carrier->Duration()));
  }
}

TEST_F(WebRequestViaWebSocketTest, MalformedAnswerFrameIsDroppedAndTheCallTimesOut) {
  ASSERT_TRUE(open);
  Answer("tavrel/StartCooking", {200, "", {}, RpcFault::MalformedFrame});
  auto& carrier = Make("/tavrel/StartCooking", "r", 0.0f);
  Post(carrier, "id-8");
  ASSERT_TRUE(Done(carrier));
  EXPECT_EQ(carrier.Code(), 408);
  EXPECT_EQ(logs.EventsOf("CoreImpl.Networks.KelvraWebSocket").at(0).Msg(),
            "websocket got malformed frame");
}

TEST_F(WebRequestViaWebSocketTest, CanPostOnlyWhileOpenAndDisposedCarrierIgnoresTheSocket) {
  ASSERT_TRUE(open);
  Answer("tavrel/A", {200, "", {}, RpcFault::Hold});
  auto& carrier = Make("/tavrel/A");
  Post(carrier, "id-9");
  carrier.Dispose();
  backEnd->CloseSockets();
  ASSERT_TRUE(Pump([&] { return socket->State() == WebSocketState::Closed; }));
  EXPECT_FALSE(carrier.IsDone());
  EXPECT_FALSE(Make("/tavrel/B").CanPost());
  socket->Connect(session);
  EXPECT_EQ(socket->State(), WebSocketState::Connecting);
  EXPECT_FALSE(carriers.back()->CanPost());
}

TEST_F(WebRequestViaWebSocketTest, OnlyPostIsCarried) {
  ASSERT_TRUE(open);
  CoreImpl::Networks::WRVWDataContainer container;
  container.Socket = socket.get();
  container.Method = "/tavrel/A";
  container.MethodType = "GET";
  auto carrier = factory->CreateWebRequest(container);
  carrier->SetHeaders({{"X-Request-Id", "id-10"}});
  EXPECT_THROW(carrier->Post(), std::runtime_error);
  auto missingId = Make("/tavrel/A").IsDone();
  EXPECT_FALSE(missingId);
  carriers.back()->SetHeaders({});
  EXPECT_THROW(carriers.back()->Post(), std::runtime_error);
}

}  // namespace
