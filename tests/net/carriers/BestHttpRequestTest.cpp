/*
 * Drives the HTTP carrier against a scripted local back end. A test registers an answer for a
 * route, makes a carrier through the fixture's factory, starts it with Post and pumps until
 * IsDone. It then checks what the carrier reports and, where it matters, what the back end
 * received. The expected codes follow one scheme: the server's status for a complete answer, 408
 * for a time-out and 0 for an attempt that ended without a usable response.
 */
#include <gtest/gtest.h>

#include "net/carriers/BestHttpRequest.h"
#include "net/io/ToBase64.h"
#include "tests/net/support/LoopbackFixture.h"
#include "tests/net/support/RecordingService.h"

namespace {

using CoreImpl::Networks::BHRDataContainer;
using NetTest::HttpAnswer;
using NetTest::HttpRecord;

// Owns the carriers through unique_ptr, so references returned by Make stay valid when the vector
// grows: growth moves the pointers, not the carriers.
class BestHttpRequestTest : public NetTest::LoopbackFixture {
 protected:
  // Runs before the base fixture is destroyed, so the carriers go while the factory and back end
  // they were used with still exist.
  ~BestHttpRequestTest() override { carriers.clear(); }

  Core::Networks::IWebRequest& Make(const std::string& route,
                                    const std::string& method,
                                    std::optional<std::string> body,
                                    CoreImpl::Networks::UrlParams params = {},
                                    float timeout = 3.0f) {
    BHRDataContainer container;
    // Method takes the route and MethodType the HTTP verb, which are easy to swap.
    container.Method = route;
    container.MethodType = method;
    container.RequestData = std::move(body);
    container.Timeout = timeout;
    container.URLParams = std::move(params);
    carriers.push_back(factory->CreateWebRequest(container));
    return *carriers.back();
  }
  // Tests assert this before reading results, since Post merely starts the attempt.
  bool Done(const Core::Networks::IWebRequest& carrier) {
    return Pump([&] { return carrier.IsDone(); });
  }

  std::vector<std::unique_ptr<Core::Networks::IWebRequest>> carriers;
};

TEST_F(BestHttpRequestTest, GetWithEncodedQueryAndAnswerHeaders) {
  backEnd->OnHttp("/config/GetConfig", [](const HttpRecord&) {
    return HttpAnswer::With(200, "configs", {{"X-Server-Time", "1700000000999"}, {"X-Empty", ""}});
  });
  auto& carrier = Make("/config/GetConfig", "GET", std::nullopt,
                       {{"a", "1"}, {"b", "x y"}, {"c", "Client:en&d=1"}});
  // Values are percent-encoded, with a space as %20 and not "+". Encoding "&" and "=" keeps
  // "Client:en&d=1" a single value of c; left as they are, they would add a parameter d.
  EXPECT_EQ(carrier.Url(),
            backEnd->BaseUrl() + "/config/GetConfig?a=1&b=x%20y&c=Client%3Aen%26d%3D1");
  EXPECT_TRUE(carrier.CanPost());
  carrier.SetHeaders({{"Custom-User-Agent", "ua"}, {"Authorization", "tok"}});
  carrier.Post();
  ASSERT_TRUE(Done(carrier));
  EXPECT_EQ(carrier.Code(), 200);
  EXPECT_FALSE(carrier.IsError());
  EXPECT_EQ(carrier.RawResponse(), "configs");
  // Response headers are looked up in lower case although the server sent "X-Server-Time", and a
  // header with an empty value is left out.
  EXPECT_EQ(carrier.ResponseHeaders().at("x-server-time"), "1700000000999");
  EXPECT_EQ(carrier.ResponseHeaders().count("x-empty"), 0u);
  const auto seen = backEnd->HttpRequestsTo("/config/GetConfig");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].query, "a=1&b=x%20y&c=Client%3Aen%26d%3D1");
  EXPECT_EQ(seen[0].Header("Custom-User-Agent"), "ua");
  EXPECT_EQ(seen[0].Header("Authorization"), "tok");
  // The test does not set this header; the carrier adds it.
  EXPECT_EQ(seen[0].Header("Connection"), "close");
}

TEST_F(BestHttpRequestTest, PostSendsTheBodyOnlyWhenThereIsOne) {
  auto& full = Make("/geoip/GetGeoDataByIP", "POST", std::string("body"));
  auto& empty = Make("/geoip/GetGeoDataByIP", "POST", std::string());
  full.Post();
  empty.Post();
  ASSERT_TRUE(Done(full) && Done(empty));
  auto seen = backEnd->HttpRequestsTo("/geoip/GetGeoDataByIP");
  ASSERT_EQ(seen.size(), 2u);
  // Both requests are under way together and may arrive in either order. Sorting by body in
  // descending order puts "body" first and the empty one second.
  std::sort(seen.begin(), seen.end(), [](auto& x, auto& y) { return x.body > y.body; });
  EXPECT_EQ(seen[0].body, "body");
  EXPECT_EQ(seen[1].body, "");
  // An empty POST still states its length explicitly.
  EXPECT_EQ(seen[1].Header("Content-Length"), "0");
  // No answer is registered for this route here, so the back end replies 404, yet it records the
  // requests.
  EXPECT_EQ(full.Code(), 404);
}

TEST_F(BestHttpRequestTest, ErrorStatusKeepsTheCodeAndNamesTheBody) {
  backEnd->OnHttp("/config/GetConfig",
                  [](const HttpRecord&) { return HttpAnswer::With(503, "maintenance"); });
  auto& carrier = Make("/config/GetConfig", "GET", std::nullopt);
  carrier.Post();
  ASSERT_TRUE(Done(carrier));
  EXPECT_EQ(carrier.Code(), 503);
  EXPECT_TRUE(carrier.IsError());
  // On an error status the body is not offered as a response; it appears in the error text, in
  // Base64.
  EXPECT_EQ(carrier.RawResponse(), "");
  // The duration differs from run to run, so it is read back from the carrier. The request data is
  // empty because this GET has no body, and nothing follows _request.Exception because the
  // exchange itself finished.
  EXPECT_EQ(carrier.Error(), "BestHttpRequest error Url: " + carrier.Url() + " response.Data " +
                                 NetIo::ToBase64("maintenance") +
                                 " response.Message Service Unavailable response.IsSuccess False "
                                 "response.StatusCode 503 duration: " +
                                 std::to_string(carrier.Duration()) +
                                 "ms _requestData '' _request.State Finished _request.Exception ");
}

TEST_F(BestHttpRequestTest, SignInBodiesNeverReachTheErrorText) {
  backEnd->OnHttp("/auth/register", [](const HttpRecord&) {
    return HttpAnswer::With(500, "session-token-of-someone");
  });
  auto& carrier = Make("/auth/register", "POST", std::string("device-token-secret"));
  carrier.Post();
  ASSERT_TRUE(Done(carrier));
  const std::string error = carrier.Error();
  // Error texts carry bodies in Base64, so the search has to use the encoded form; looking for the
  // plain text would succeed even if the body had been included.
  EXPECT_EQ(error.find(NetIo::ToBase64("device-token-secret")), std::string::npos) << error;
  EXPECT_EQ(error.find(NetIo::ToBase64("session-token-of-someone")), std::string::npos) << error;
  // Finding the placeholders shows that the fields are present but masked, so the searches above
  // do not pass merely because the text is empty.
  EXPECT_NE(error.find("response.Data <redacted>"), std::string::npos) << error;
  EXPECT_NE(error.find("_requestData '<redacted>'"), std::string::npos) << error;
}

TEST_F(BestHttpRequestTest, RequestTimeoutGives408) {
  backEnd->OnHttp("/config/GetConfig", [](const HttpRecord&) {
    HttpAnswer answer;
    answer.stall = true;
    return answer;
  });
  // The stalled answer never completes, so the 0.2 second limit ends the attempt well before the
  // default of 3 seconds would.
  auto& carrier = Make("/config/GetConfig", "GET", std::nullopt, {}, 0.2f);
  carrier.Post();
  ASSERT_TRUE(Done(carrier));
  EXPECT_EQ(carrier.Code(), 408);
  EXPECT_TRUE(carrier.IsError());
  EXPECT_NE(carrier.Error().find("_request.State TimedOut"), std::string::npos) << carrier.Error();
}

// A connection dropped without an answer gives 0, which keeps it apart from the 408 of a time-out.
TEST_F(BestHttpRequestTest, NoResponseGivesZero) {
  backEnd->OnHttp("/config/GetConfig", [](const HttpRecord&) {
    HttpAnswer answer;
    answer.drop = true;
    return answer;
  });
  auto& dropped = Make("/config/GetConfig", "GET", std::nullopt);
  dropped.Post();
  ASSERT_TRUE(Done(dropped));
  EXPECT_EQ(dropped.Code(), 0);
  EXPECT_TRUE(dropped.IsError());
}

// The first two answers begin with a valid 200 status line but announce far more than the 5 bytes
// of "hello"; the third has no status line. In each case the code must be 0, and the partial body
// must not show up as a response.
TEST_F(BestHttpRequestTest, OversizedOrBrokenAnswersFailWithoutA200) {
  const std::pair<const char*, std::string> cases[] = {
      {"huge length", "HTTP/1.1 200 OK\r\nContent-Length: 5700000000000\r\n\r\nhello"},
      {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nhello"},
      {"not http", "garbage\r\n\r\n"},
  };
  for (const auto& [name, raw] : cases) {
    // The init-capture gives the handler its own copy of the text; before C++20 a structured
    // binding cannot be captured by its plain name.
    backEnd->OnHttp("/config/GetConfig", [raw = raw](const HttpRecord&) {
      HttpAnswer answer;
      answer.raw = raw;
      return answer;
    });
    auto& carrier = Make("/config/GetConfig", "GET", std::nullopt);
    carrier.Post();
    ASSERT_TRUE(Done(carrier)) << name;
    EXPECT_EQ(carrier.Code(), 0) << name;
    EXPECT_TRUE(carrier.IsError()) << name;
    EXPECT_EQ(carrier.RawResponse(), "") << name;
  }
}

TEST_F(BestHttpRequestTest, PlainHttpOnlyToLoopbackOrADevelopmentServer) {
  // Has its own base address but shares the fixture's client, so the client's rules for plain http
  // apply to it.
  CoreImpl::Networks::NetworkFactory remote(
      {"http://api.example.com:8080", "", std::nullopt, &client, {}});
  BHRDataContainer container;
  container.Method = "/config/GetConfig";
  container.MethodType = "GET";
  auto carrier = remote.CreateWebRequest(container);
  carrier->Post();
  ASSERT_TRUE(Done(*carrier));
  EXPECT_EQ(carrier->Code(), 0);
  EXPECT_NE(carrier->Error().find("plain http refused for host api.example.com"), std::string::npos)
      << carrier->Error();
  EXPECT_TRUE(client.Tls().IsPlainAllowed("127.0.0.1"));
  EXPECT_TRUE(client.Tls().IsPlainAllowed("localhost"));
  EXPECT_FALSE(client.Tls().IsPlainAllowed("api.example.com"));
  // The host is checked before and after this call, which ties the changed result to the call.
  client.Tls().AllowPlainForDevelopmentServer("api.example.com");
  EXPECT_TRUE(client.Tls().IsPlainAllowed("api.example.com"));
}

TEST_F(BestHttpRequestTest, HeaderValuesWithLineBreaksAreRefused) {
  auto& carrier = Make("/config/GetConfig", "GET", std::nullopt);
  // Written out unchanged, this value would end its header line and start a second header. The
  // attempt must fail with code 0 before anything reaches the back end.
  carrier.SetHeaders({{"x-ab-tag", "a\r\nX-Injected: 1"}});
  carrier.Post();
  ASSERT_TRUE(Done(carrier));
  EXPECT_EQ(carrier.Code(), 0);
  EXPECT_TRUE(backEnd->HttpRequests().empty());
}

TEST_F(BestHttpRequestTest, ResetDropsTheRunningAttempt) {
  std::atomic<int> seen{0};
  backEnd->OnHttp("/config/GetConfig", [&](const HttpRecord&) {
    ++seen;
    return HttpAnswer::With(200, "first");
  });
  auto& carrier = Make("/config/GetConfig", "GET", std::nullopt);
  carrier.Post();
  carrier.Reset();
  // Leaves time for the first attempt's answer to arrive; IsDone staying false shows that Reset
  // detached it.
  PumpFor(100);
  EXPECT_FALSE(carrier.IsDone());
  carrier.Post();
  ASSERT_TRUE(Done(carrier));
  EXPECT_EQ(carrier.RawResponse(), "first");
}

// A call refused with 403 refreshes the session; its repeat carries the new
// token (not the previous attempt's, which Reset would otherwise carry on)
// under the same request id.
TEST_F(BestHttpRequestTest, RepeatAfterASessionRefreshCarriesTheNewToken) {
  std::atomic<int> seen{0};
  backEnd->OnHttp("/profiles/GetProfile", [&](const HttpRecord&) {
    // The first request gets 403 and later ones 200, so success requires a repeat.
    return HttpAnswer::With(++seen == 1 ? 403 : 200, "profile");
  });
  session.sessionToken = "token-old";
  session.nextToken = "token-new";
  KelvraLib::Impl::RequestsWorker worker{100};
  NetTest::RecordingService service{nullptr, &worker, &session, 1};
  service.Call("/profiles/GetProfile",
               [](auto& m) { m.Type = KelvraLib::RequestType::SendViaBestHttp; });
  // worker.Update() runs while waiting, so the call can go through refusal, refresh and repeat.
  ASSERT_TRUE(Pump([&] { return !service.finished.empty(); }, [&] { worker.Update(); }));
  EXPECT_EQ(service.finished[0].code, 200);
  EXPECT_EQ(session.refreshes, 1);
  const auto posts = backEnd->HttpRequestsTo("/profiles/GetProfile");
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].Header("Authorization"), "token-old");
  EXPECT_EQ(posts[1].Header("Authorization"), "token-new");
  // The id stays the same across attempts and is the one the service reports, so both requests can
  // be matched to one call.
  EXPECT_EQ(posts[1].Header("X-Request-Id"), posts[0].Header("X-Request-Id"));
  EXPECT_EQ(posts[1].Header("X-Request-Id"), service.finished[0].id);
}

TEST_F(BestHttpRequestTest, OnlyGetAndPost) {
  BHRDataContainer container;
  container.Method = "/config/GetConfig";
  container.MethodType = "PUT";
  // The verb is rejected at creation, so no carrier exists that could be posted.
  EXPECT_THROW(factory->CreateWebRequest(container), std::runtime_error);
}

}  // namespace
