/*
 * Checks the engine-backed carrier without a network. A fake engine stores each request with its
 * completion callback, and the test fires a chosen callback with a response it composed. Time
 * comes from a manual clock, so durations are exact. The tests follow a request from its
 * construction through completion, Reset and repeat, and check separately how Outcome maps an
 * engine response to a code and an error text.
 */
#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "engine/platform/Clock.h"
#include "net/carriers/EngineWebRequest.h"

namespace {

using CoreImpl::Networks::EngineWebRequest;
using CoreImpl::Networks::EngineWebRequestSpec;
using CoreImpl::Networks::EngineWebResponse;

// sent and pending grow together, so an index names the same attempt in both; a refused request is
// added to neither.
class FakeEngineWebRequests : public CoreImpl::Networks::IEngineWebRequests {
 public:
  void Send(const EngineWebRequestSpec& spec, Completed completed) override {
    if (refuse)
      throw std::runtime_error("engine refused the request");
    sent.push_back(spec);
    pending.push_back(std::move(completed));
  }
  // The callback stays in the list, which lets a test complete an attempt that the carrier has
  // already reset. An index that was never sent throws std::out_of_range.
  void Complete(size_t index, EngineWebResponse response) {
    pending.at(index)(std::move(response));
  }

  bool refuse = false;
  std::vector<EngineWebRequestSpec> sent;
  std::vector<Completed> pending;
};

class EngineWebRequestTest : public ::testing::Test {
 protected:
  EngineWebRequest& Make(std::string route, std::string method, std::string body = {}) {
    CoreImpl::Networks::EngineWebRequestData data;
    data.Method = std::move(route);
    data.MethodType = std::move(method);
    data.RequestData = std::move(body);
    data.Timeout = 5.9f;
    data.URLParams = {{"version", "12"}, {"items", "Client:en"}};
    // Destroys the previous carrier, so a reference from an earlier Make must not be used after
    // this.
    carrier = std::make_unique<EngineWebRequest>(engine);
    carrier->Initialize("https://api.example:8080", data);
    return *carrier;
  }

  // Declaration order matters: members are destroyed in reverse, so the carrier goes before the
  // engine it refers to, and scopedClock before its clock.
  Engine::ManualClock clock{1600000000000};
  Engine::Time::Scoped scopedClock{clock};
  CoreGame::ScopedLogCapture logs;
  FakeEngineWebRequests engine;
  std::unique_ptr<EngineWebRequest> carrier;
};

TEST_F(EngineWebRequestTest, TheRequestItBuilds) {
  auto& request = Make("/config/GetConfig", "GET", "ignored for a download");
  request.SetHeaders({{"Authorization", "token"}, {"X-Request-Id", "id-1"}});
  request.Post();
  ASSERT_EQ(engine.sent.size(), 1u);
  const EngineWebRequestSpec& spec = engine.sent[0];
  // Both parameters from Make are appended, and the colon in "Client:en" is encoded as %3A.
  EXPECT_EQ(spec.url, "https://api.example:8080/config/GetConfig?version=12&items=Client%3Aen");
  EXPECT_EQ(spec.method, "GET");
  // A body given for a GET is dropped, not sent.
  EXPECT_FALSE(spec.body.has_value());
  // The fraction is cut off: 5.9 seconds become 5, not 6.
  EXPECT_EQ(spec.timeoutSeconds, 5);
  EXPECT_FALSE(spec.useHttpContinue || spec.chunkedTransfer);
  EXPECT_EQ(spec.redirectLimit, 0);
  EXPECT_EQ(spec.headers.size(), 2u);
  EXPECT_THROW(Make("/x", "PUT"), std::runtime_error);
}

// A repeat carries the headers given for it, not the previous attempt's.
TEST_F(EngineWebRequestTest, RepeatCarriesTheNewHeaders) {
  auto& request = Make("/profiles/GetProfile", "POST", "body");
  request.SetHeaders({{"Authorization", "token-old"}, {"X-Request-Id", "id-1"}});
  request.Post();
  // The flags are, in order: done, network error, HTTP error. The status code, error text, body
  // and headers follow.
  engine.Complete(0, {true, false, true, 403, "", "", {}});
  ASSERT_TRUE(request.IsDone());
  request.Reset();
  request.SetHeaders({{"Authorization", "token-new"}, {"X-Request-Id", "id-1"}});
  request.Post();
  ASSERT_EQ(engine.sent.size(), 2u);
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  // Compares the whole list, so a leftover or doubled Authorization header would fail as well as a
  // wrong token.
  EXPECT_EQ(engine.sent[1].headers,
            (Pairs{{"Authorization", "token-new"}, {"X-Request-Id", "id-1"}}));
}

TEST_F(EngineWebRequestTest, OutcomeOfEveryKindOfEnd) {
  struct Case {
    const char* name;
    EngineWebResponse response;
    int64_t durationMs;
    uint32_t code;
    bool isError;
  };
  // A network error counts as a time-out once the duration reaches the limit: with 5 seconds, 5000
  // ms gives 408 and 4999 ms gives 0. The status 200 in those rows is ignored, as it is when the
  // request is not done.
  const Case cases[] = {
      {"done 200", {true, false, false, 200, "", "body", {}}, 10, 200, false},
      {"http error 503",
       {true, false, true, 503, "Service Unavailable", "busy", {}},
       10,
       503,
       true},
      {"network error at the time-out",
       {true, true, false, 200, "timeout", "", {}},
       5000,
       408,
       true},
      {"network error before it", {true, true, false, 200, "refused", "", {}}, 4999, 0, true},
      {"not done", {false, false, false, 200, "", "", {}}, 10, 0, true},
      {"no response", {true, true, false, 0, "dns", "", {}}, 10, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto entry = EngineWebRequest::Outcome(c.response, c.durationMs, 5, "https://h/r", "/r",
                                                 std::string("req"));
    EXPECT_EQ(entry.Code, c.code);
    EXPECT_EQ(entry.IsError, c.isError);
    // An error leaves RawResponse empty even when the server sent a body, as with "busy".
    EXPECT_EQ(entry.RawResponse, c.isError ? "" : "body");
    EXPECT_EQ(entry.Error.has_value(), c.isError);
  }
  const auto failed =
      EngineWebRequest::Outcome({true, false, true, 503, "Service Unavailable", "busy", {}}, 12, 5,
                                "https://h/r", "/r", std::string("req"));
  // Bodies appear in Base64: "req" as cmVx and "busy" as YnVzeQ==.
  EXPECT_EQ(*failed.Error,
            "EngineWebRequest error Url: https://h/r requestData 'cmVx' responseCode 503 "
            "isHttpError True isNetworkError False error Service Unavailable downloaded 'YnVzeQ==' "
            "duration: 12ms");
  // Bodies of routes that carry secrets never appear.
  const auto secret = EngineWebRequest::Outcome({true, false, true, 400, "", "token", {}}, 1, 5,
                                                "https://h/auth/register", "/auth/register",
                                                std::string("device-token"));
  // Base64 turns 3 bytes into 4 characters, so the 6 bytes of "device" give exactly these 8, and
  // the encoded "device-token" would begin with them.
  EXPECT_EQ(secret.Error->find("ZGV2aWNl"), std::string::npos);
  EXPECT_NE(secret.Error->find("requestData '<redacted>'"), std::string::npos);
}

TEST_F(EngineWebRequestTest, CompletionEndsTheAttemptAndResetUnbindsTheOldOne) {
  auto& request = Make("/geoip/GetGeoDataByIP", "POST", "body");
  request.Post();
  ASSERT_EQ(engine.sent.at(0).body, std::optional<std::string>("body"));
  request.Reset();
  // Fires the callback of the attempt that was reset; the carrier must ignore it and stay
  // unfinished.
  engine.Complete(0, {true, false, false, 200, "", "stale", {}});
  EXPECT_FALSE(request.IsDone());
  request.Post();
  // The clock moves by this call alone, so the second attempt lasts exactly 30 ms.
  clock.AdvanceMs(30);
  engine.Complete(1, {true, false, false, 200, "", "fresh", {{"x-server-time", "5"}}});
  EXPECT_TRUE(request.IsDone());
  EXPECT_EQ(request.Code(), 200);
  EXPECT_EQ(request.RawResponse(), "fresh");
  EXPECT_EQ(request.Duration(), 30);
  EXPECT_EQ(request.ResponseHeaders().at("x-server-time"), "5");

  // From here Send throws. Post must let the exception through and also log its message together
  // with the url.
  engine.refuse = true;
  request.Reset();
  EXPECT_THROW(request.Post(), std::runtime_error);
  const auto event = logs.EventsOf("EngineWebRequest").back();
  EXPECT_EQ(event.Msg(), "engine refused the request");
  EXPECT_NE(event.fields.Find("url"), nullptr);
}

}  // namespace
