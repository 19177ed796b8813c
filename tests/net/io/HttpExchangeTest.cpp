/*
 * Runs HTTP exchanges against a loopback server to check the limit on body size and the reason
 * kept when a server can't be reached. The server sends raw bytes prepared by the test, so the
 * framing is exactly what each case needs. An exchange delivers its result through a callback, and
 * the loops poll the client until it has come or 20 seconds have passed.
 */
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "net/io/HttpExchange.h"
#include "net/io/NetClient.h"
#include "tests/net/support/IoAllocations.h"
#include "tests/net/support/LoopbackBackEnd.h"

namespace {

using NetIo::HttpExchange;
using NetIo::HttpRequestState;

// Cuts the body into pieces of 1 MiB, the last one shorter, and ends with the zero chunk. A total
// of 2.5 MiB gives chunk sizes 100000, 100000 and 80000 in hex.
std::string Chunked(size_t total) {
  const size_t piece = 1024 * 1024;
  std::string bytes = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  for (size_t sent = 0; sent < total; sent += piece) {
    const size_t n = std::min(piece, total - sent);
    // Large enough: a 64-bit size takes at most 16 hex digits, and the line break and terminator
    // add three more.
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", n);
    bytes += size + std::string(n, 'c') + "\r\n";
  }
  return bytes + "0\r\n\r\n";
}

// The answer as it stands, then the end of the stream.
std::string ToTheEnd(size_t total) {
  // No length is given, so the body ends only where the server closes the stream.
  return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(total, 'e');
}

TEST(HttpExchangeTest, NoAnswerTakesMoreThanTheBodyCap) {
  const size_t cap = HttpExchange::kMaxBodyBytes;
  struct Case {
    const char* name;
    std::string raw;
    HttpRequestState state;
    size_t body;
  };
  // Covers the ways a body's size can be learned: chunk by chunk, at the end of the stream, or
  // from a header. The last case claims 5000000000 bytes but sends one, so it must fail without
  // memory being set aside for the claim. A failed exchange hands over an empty body.
  const Case cases[] = {
      {"chunked at the cap", Chunked(cap), HttpRequestState::Finished, cap},
      {"chunked over the cap", Chunked(cap + 1), HttpRequestState::Error, 0},
      {"to the end of the stream at the cap", ToTheEnd(cap), HttpRequestState::Finished, cap},
      {"claimed over the cap with one byte",
       "HTTP/1.1 200 OK\r\nContent-Length: 5000000000\r\n\r\nx", HttpRequestState::Error, 0},
  };
  NetTest::LoopbackBackEnd backEnd;
  NetIo::NetClient client;
  for (const auto& c : cases) {
    backEnd.OnHttp("/answer", [&](const NetTest::HttpRecord&) {
      NetTest::HttpAnswer answer;
      answer.raw = c.raw;
      return answer;
    });
    // Clears the peak before each exchange, or a large body from an earlier case would count
    // against this one.
    NetTest::ResetIoLargestAllocation(client);
    std::optional<NetIo::HttpResult> result;
    NetIo::HttpRequestSpec spec;
    spec.method = "GET";
    spec.url = backEnd.BaseUrl() + "/answer";
    auto exchange = HttpExchange::Start(client, spec, [&](NetIo::HttpResult r) { result = r; });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!result && std::chrono::steady_clock::now() < limit) {
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Stops the test when no result came, since the lines below dereference it.
    ASSERT_TRUE(result) << c.name;
    EXPECT_EQ(result->state, c.state) << c.name << ": " << result->exception;
    EXPECT_EQ(result->body.size(), c.body) << c.name;
    // The body and its terminator at the most.
    EXPECT_LE(NetTest::IoLargestAllocation(client), cap + 1) << c.name;
  }
}

// An exchange that can't reach its server leaves the reason on the client
// (the last one), and one that reaches it clears it. Loopback only: a closed
// port, and TLS spoken to a plain server.
TEST(HttpExchangeTest, TheClientKeepsWhyItsServerCouldNotBeReached) {
  NetTest::LoopbackBackEnd backEnd;
  backEnd.OnHttp("/answer", [](const NetTest::HttpRecord&) {
    NetTest::HttpAnswer answer;
    answer.raw = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";
    return answer;
  });
  const std::string port = std::to_string(backEnd.Port());
  NetIo::NetClient client;
  // All runs share one client, because the reason under test is kept there from one exchange to
  // the next.
  const auto run = [&client](const std::string& url) {
    std::optional<NetIo::HttpResult> result;
    NetIo::HttpRequestSpec spec;
    spec.method = "GET";
    spec.url = url;
    auto exchange = HttpExchange::Start(client, spec, [&](NetIo::HttpResult r) { result = r; });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!result && std::chrono::steady_clock::now() < limit) {
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(result) << url;
  };
  // The TLS reason is given only up to "failed: ", as the rest is the library's own wording.
  const struct {
    std::string url;
    std::string why;
  } cases[] = {
      {"http://127.0.0.1:1/answer", "connecting to 127.0.0.1:1 failed: Connection refused"},
      {"https://127.0.0.1:" + port + "/answer",
       "the TLS handshake with 127.0.0.1:" + port + " failed: "},
  };
  for (const auto& c : cases) {
    run(c.url);
    // An rfind from position 0 finds the text only at the very start, so this is a prefix test.
    EXPECT_EQ(client.LastUnreachable().rfind(c.why, 0), 0u) << client.LastUnreachable();
    // A successful exchange on the same client must wipe the reason, which also gives the next
    // case a blank start.
    run(backEnd.BaseUrl() + "/answer");
    EXPECT_EQ(client.LastUnreachable(), "") << c.url;
  }
}

}  // namespace
