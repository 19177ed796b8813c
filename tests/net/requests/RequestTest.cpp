#include <gtest/gtest.h>

#include "core/timing/TimeData.h"
#include "net/requests/Request.h"
#include "net/requests/ResponseCode.h"
#include "tests/net/support/CallFixture.h"

namespace {

using KelvraLib::Impl::RequestMetadata;
using NetTest::CallFixture;

class RequestTest : public CallFixture {};

TEST_F(RequestTest, HeadersOfAWebSocketCall) {
  session.configVersion = "cfg-7";
  app.data.abTag = "b";
  factory.host = "api.internal";
  service.Call("/tavrel/StartCooking", [](RequestMetadata& m) { m.ClientTime = 1600000123456; });
  Frame();
  const auto& carrier = *factory.Last();
  const Core::Networks::Headers expected = {
      {"Accept-Language", "en"},
      {"Authorization", "session-token-abcdefghijklmnop"},
      {"Content-Type", "application/proto"},
      {"Custom-User-Agent", "RestaurantClient/0.1 (test)"},
      {"Host", "api.internal"},
      {"X-Client-Time", "1600000123456"},
      {"X-Request-Id",
       carrier.headers.count("X-Request-Id") ? carrier.headers.at("X-Request-Id") : "?"},
      {"X-Timeout", "5000"},
      {"X-UTC-Offset", "+03:00"},
      {"x-ab-tag", "b"},
      {"x-config-version", "cfg-7"},
  };
  EXPECT_EQ(carrier.headers, expected);
  EXPECT_EQ(carrier.headers.at("X-Request-Id").size(), 36u);
  ASSERT_EQ(factory.socketContainers.size(), 1u);
  EXPECT_EQ(factory.socketContainers[0].Method, "/tavrel/StartCooking");
  EXPECT_EQ(factory.socketContainers[0].MethodType, "POST");
  EXPECT_FLOAT_EQ(factory.socketContainers[0].Timeout, 6.0f);
}

TEST_F(RequestTest, EmptyValuesLeaveTheirHeadersOut) {
  session.sessionToken.clear();
  service.Call("/profiles/GetProfile");
  service.Call("/geoip/GetGeoDataByIP", [](RequestMetadata& m) { m.RequiredSessionToken = false; });
  Frame();
  const auto& first = *factory.carriers[0];
  EXPECT_EQ(first.headers.at("Authorization"), "emptybadgesentwhilerenewing");
  for (const char* absent : {"Host", "x-ab-tag", "x-config-version", "X-Client-Time"})
    EXPECT_EQ(first.headers.count(absent), 0u) << absent;
  factory.carriers[0]->Finish(200);
  Frame(2);
  EXPECT_EQ(factory.carriers[1]->headers.count("Authorization"), 0u);
  EXPECT_EQ(Posts(*factory.carriers[1]), 1);
}

TEST_F(RequestTest, TimeoutHeaderAndCarrierTimeout) {
  struct Case {
    float timeout;
    const char* header;
    float carrier;
  };
  const Case cases[] = {{5.0f, "5000", 6.0f}, {15.0f, "15000", 16.0f}, {2.5f, "2000", 3.5f}};
  for (const Case& c : cases) {
    service.Call("/tavrel/LevelUp", [&](RequestMetadata& m) { m.Timeout = c.timeout; });
    Frame();
    EXPECT_EQ(factory.Last()->headers.at("X-Timeout"), c.header) << c.timeout;
    EXPECT_FLOAT_EQ(factory.socketContainers.back().Timeout, c.carrier) << c.timeout;
    Answer(200);
  }
  service.Call("/tavrel/LevelUp", [](RequestMetadata& m) { m.Timeout = 0.5f; });
  Frame();
  EXPECT_EQ(factory.Last()->headers.count("X-Timeout"), 0u);
}

// Answers in order; each finished attempt is followed by enough time for the
// repeat delay and one frame to repost.
struct RepeatCase {
  const char* name;
  std::vector<int64_t> codes;
  int posts;
  int32_t deliveredCode;
  int refreshes;
  int needUpdate;
};

class RepeatRuleTest : public CallFixture, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatRuleTest, FollowsTheCodeTable) {
  const RepeatCase& c = GetParam();
  service.Call("/tavrel/StartCooking");
  Frame();
  for (int64_t code : c.codes) {
    ASSERT_TRUE(factory.Last()->running) << c.name;
    factory.Last()->Finish(code);
    Frame();
    clock.AdvanceMs(1000);
    Frame();
  }
  const auto& carrier = *factory.Last();
  EXPECT_EQ(Posts(carrier), c.posts) << c.name;
  ASSERT_EQ(service.finished.size(), 1u) << c.name;
  EXPECT_EQ(service.finished[0].code, c.deliveredCode) << c.name;
  EXPECT_EQ(service.finished[0].isError, c.deliveredCode != 200) << c.name;
  EXPECT_EQ(session.refreshes, c.refreshes) << c.name;
  EXPECT_EQ(app.singlePoint.needUpdateEvents, c.needUpdate) << c.name;
  // Every post carried the same call id.
  for (const auto& headers : carrier.postedHeaders)
    EXPECT_EQ(headers.at("X-Request-Id"), carrier.postedHeaders[0].at("X-Request-Id"));
}

INSTANTIATE_TEST_SUITE_P(
    Codes,
    RepeatRuleTest,
    ::testing::Values(
        RepeatCase{"three 500s deliver the third", {500, 500, 500}, 3, 500, 0, 0},
        RepeatCase{"502 five times then 200", {502, 502, 502, 502, 502, 200}, 6, 200, 0, 0},
        RepeatCase{"0 and 504 use no attempt", {0, 504, 0, 500, 500, 500}, 6, 500, 0, 0},
        RepeatCase{"408 and 409 repeat", {408, 409, 200}, 3, 200, 0, 0},
        RepeatCase{"409 forever is bounded by attempts", {409, 409, 409}, 3, 409, 0, 0},
        RepeatCase{"409 after 408s spends the same budget", {408, 408, 409}, 3, 409, 0, 0},
        RepeatCase{"412 delivered with need-update", {412}, 1, 412, 0, 1},
        RepeatCase{"400 delivered at once", {400}, 1, 400, 0, 0},
        RepeatCase{"403 refreshes then repeats", {403, 200}, 2, 200, 1, 0},
        RepeatCase{"403 forever is bounded by attempts", {403, 403, 403}, 3, 403, 2, 0}),
    [](const auto& param) {
      std::string name = param.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
          ch = '_';
      return name;
    });

TEST_F(RequestTest, RepeatAfter403CarriesTheNewToken) {
  session.nextToken = "session-token-renewed-000000";
  service.Call("/tavrel/StartCooking");
  Frame();
  Answer(403);
  clock.AdvanceMs(1000);
  Frame();
  const auto& carrier = *factory.Last();
  ASSERT_EQ(carrier.postedHeaders.size(), 2u);
  EXPECT_EQ(carrier.postedHeaders[0].at("Authorization"), "session-token-abcdefghijklmnop");
  EXPECT_EQ(carrier.postedHeaders[1].at("Authorization"), "session-token-renewed-000000");
}

TEST_F(RequestTest, A403OnACallWithoutTheSessionTokenRefreshesNothing) {
  service.Call("/auth/authenticate", [](RequestMetadata& m) {
    m.RequiredSessionToken = false;
    m.Type = KelvraLib::RequestType::SendViaBestHttp;
  });
  Frame();
  Answer(403);
  EXPECT_EQ(session.refreshes, 0);
}

TEST_F(RequestTest, RepeatWaitsForItsDelay) {
  service.Call("/tavrel/StartCooking");
  Frame();
  Answer(500);
  clock.AdvanceMs(999);
  Frame();
  EXPECT_EQ(Posts(*factory.Last()), 1);
  clock.AdvanceMs(1);
  Frame();
  EXPECT_EQ(Posts(*factory.Last()), 2);
}

TEST_F(RequestTest, ErrorEventForCodeZeroOncePerTimeoutSpan) {
  service.Call("/tavrel/StartCooking");
  Frame();
  auto answerZeroAfter = [&](int64_t ms) {
    clock.AdvanceMs(ms);
    factory.Last()->Finish(0);
    Frame();
    clock.AdvanceMs(1000);
    Frame();
  };
  answerZeroAfter(2000);  // 2 s since the first post
  EXPECT_TRUE(app.singlePoint.requestErrors.empty());
  answerZeroAfter(2500);  // 5.5 s: past the 5 s timeout
  ASSERT_EQ(app.singlePoint.requestErrors.size(), 1u);
  EXPECT_EQ(app.singlePoint.requestErrors[0].code, 0);
  EXPECT_EQ(app.singlePoint.requestErrors[0].method, "/tavrel/StartCooking");
  answerZeroAfter(3000);  // 4 s into the new span
  EXPECT_EQ(app.singlePoint.requestErrors.size(), 1u);
  answerZeroAfter(1500);  // 6.5 s into it
  EXPECT_EQ(app.singlePoint.requestErrors.size(), 2u);
  EXPECT_EQ(logs.Messages().back(),
            "{webRequest.Url=https://api.example:8080/tavrel/StartCooking, "
            "webRequest.Code=0, msg=failed request repeating}");
}

TEST_F(RequestTest, ServerTimeFromDeliveredAnswersOnly) {
  using CoreGame::TimeData;
  const int64_t now = clock.UtcNowMs();
  // A repeated answer does not touch the clock.
  service.Call("/tavrel/StartCooking");
  Frame();
  Answer(500, {}, {{"x-server-time", std::to_string(now + 50000)}});
  EXPECT_EQ(TimeData::ServerUnixTimeNowMs(), now);
  clock.AdvanceMs(1000);
  Frame();
  // A delivered error answer does.
  Answer(400, {}, {{"x-server-time", std::to_string(now + 90000)}});
  EXPECT_EQ(TimeData::ServerUnixTimeNowMs(), now + 90000);
}

TEST_F(RequestTest, UnreadableServerTimeNeverMovesTheClock) {
  using CoreGame::TimeData;
  TimeData::UpdateServerTime(clock.UtcNowMs() + 7000);
  for (const char* text : {"", "abc", "12x", "1.5e12", " 1600000000000", "99999999999999999999"}) {
    service.Call("/tavrel/StartCooking");
    Frame();
    Answer(200, {}, {{"x-server-time", text}});
    EXPECT_EQ(TimeData::ServerUnixTimeNowMs(), clock.UtcNowMs() + 7000) << '"' << text << '"';
  }
}

TEST_F(RequestTest, SendOnceCallIsNeverPostedTwice) {
  service.Call("/tavrel/MakeExternalPurchase", [](RequestMetadata& m) { m.SendOnce = true; });
  // Not open yet: the call waits without going out.
  socket.state = Core::Networks::WebSocketState::Connecting;
  factory.Last()->canPost = false;
  Frame(3);
  EXPECT_EQ(Posts(*factory.Last()), 0);
  factory.Last()->canPost = true;
  Frame(2);
  ASSERT_EQ(Posts(*factory.Last()), 1);
  // The socket drops mid-call: delivered, not posted again.
  Answer(0);
  clock.AdvanceMs(5000);
  Frame(3);
  EXPECT_EQ(Posts(*factory.Last()), 1);
  ASSERT_EQ(service.finished.size(), 1u);
  EXPECT_EQ(service.finished[0].code, 0);
  EXPECT_TRUE(service.finished[0].isError);
}

TEST_F(RequestTest, CannotPostReportsUnreachableAndWaits) {
  service.Call("/tavrel/StartCooking");
  factory.Last()->canPost = false;
  Frame();
  EXPECT_EQ(app.singlePoint.reachability, std::vector<bool>{false});
  EXPECT_EQ(Posts(*factory.Last()), 0);
  factory.Last()->canPost = true;
  Frame();  // released
  EXPECT_EQ(Posts(*factory.Last()), 0);
  Frame();  // posted
  EXPECT_EQ(Posts(*factory.Last()), 1);
}

TEST_F(RequestTest, UnknownCarrierKindIsRefused) {
  auto metadata = RequestMetadata::Default("/tavrel/StartCooking");
  metadata.Type = static_cast<KelvraLib::RequestType>(7);
  try {
    KelvraLib::Impl::Request request(&socket, metadata, nullptr, service, &session);
    FAIL() << "made a call with an unknown carrier";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Don't find request type 7");
  }
}

TEST_F(RequestTest, AbortAndWrongStatusComplete) {
  auto metadata = RequestMetadata::Default("/tavrel/StartCooking");
  KelvraLib::Impl::Request request(&socket, metadata, nullptr, service, &session);
  request.Complete();
  EXPECT_EQ(logs.Messages().back(), "{status=0, msg=invalid status for complete request}");
  EXPECT_TRUE(service.finished.empty());
  request.Abort();
  ASSERT_EQ(service.finished.size(), 1u);
  EXPECT_EQ(service.finished[0].code, KelvraLib::ResponseCode::FORCE_ABORTED);
  EXPECT_TRUE(service.finished[0].isError);
  EXPECT_EQ(factory.Last()->journal.back(), "Dispose");
}

TEST(ReadServerTime, ReadsWholeDecimalsOnly) {
  using KelvraLib::Impl::Request;
  EXPECT_EQ(Request::ReadServerTime("1700000000123"), 1700000000123);
  EXPECT_EQ(Request::ReadServerTime("-5"), -5);
  EXPECT_EQ(Request::ReadServerTime(""), std::nullopt);
  EXPECT_EQ(Request::ReadServerTime("17e3"), std::nullopt);
}

}  // namespace
