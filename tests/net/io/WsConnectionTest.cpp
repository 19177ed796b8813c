/*
 * Tests how a WebSocket client reads the answer to its upgrade request and the frames after it,
 * with a bound on the memory it may allocate. A small raw server sends exact bytes, including
 * malformed or oversized answers that a proper server library would not produce. The fixture opens
 * a connection, polls the client until it opens, fails or runs out of time, and returns everything
 * seen as one Outcome. Each test compares that Outcome, including the largest single allocation,
 * with the limits the client declares.
 */
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <gtest/gtest.h>
#include <openssl/sha.h>

#include "net/io/NetClient.h"
#include "net/io/ToBase64.h"
#include "net/io/UpgradeAnswer.h"
#include "net/io/WsConnection.h"
#include "tests/net/support/IoAllocations.h"
#include "tests/net/support/LoopbackBackEnd.h"

namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using NetIo::UpgradeAnswer;
using NetIo::WsConnection;

// Answers one upgrade request with fixed bytes, then holds the connection
// until the client drops it (or, with `endAfter`, ends its side at once). "{accept}" in the answer
// becomes the Sec-WebSocket-Accept of the request's key. Bounded: its thread runs for at most 15 s.
class RawUpgradeServer {
 public:
  // Port 0 lets the system pick a free port. The socket already listens before the thread starts,
  // so Url is valid at once and a client that connects early waits in the backlog.
  explicit RawUpgradeServer(std::string answer, bool endAfter = false)
      : answer_(std::move(answer)), endAfter_(endAfter) {
    acceptor_.open(tcp::v4());
    acceptor_.bind({asio::ip::make_address("127.0.0.1"), 0});
    acceptor_.listen();
    // Accepts a single connection and never re-arms, so each answer to be tested needs a server of
    // its own.
    acceptor_.async_accept([this](const boost::system::error_code& ec, tcp::socket socket) {
      if (ec)
        return;
      socket_ = std::move(socket);
      asio::async_read_until(socket_, request_, "\r\n\r\n",
                             [this](const boost::system::error_code& readError, size_t) {
                               if (!readError)
                                 Answer();
                             });
    });
    thread_ = std::thread([this] { io_.run_for(std::chrono::seconds(15)); });
  }
  // Stopping the context makes run_for return early, so the join doesn't wait out the time limit.
  // The join must come before the members go, because the handlers use them on that thread.
  ~RawUpgradeServer() {
    io_.stop();
    thread_.join();
  }

  std::string Url() const {
    return "ws://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()) + "/subscribe";
  }

 private:
  // Builds the accept value as the WebSocket standard defines it: the base64 form of the SHA-1 of
  // the client's key followed by a fixed GUID. An answer without the placeholder is sent
  // unchanged.
  void Answer() {
    const std::string request(asio::buffers_begin(request_.data()),
                              asio::buffers_end(request_.data()));
    const std::string name = "Sec-WebSocket-Key: ";
    const size_t at = request.find(name);
    const size_t mark = answer_.find("{accept}");
    if (at != std::string::npos && mark != std::string::npos) {
      const std::string key =
          request.substr(at + name.size(), request.find("\r\n", at) - at - name.size());
      const std::string salted = key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
      unsigned char digest[SHA_DIGEST_LENGTH];
      SHA1(reinterpret_cast<const unsigned char*>(salted.data()), salted.size(), digest);
      // The 8 is the length of "{accept}", so exactly the placeholder is replaced and the header's
      // line end stays.
      answer_.replace(mark, 8,
                      NetIo::ToBase64({reinterpret_cast<const char*>(digest), sizeof digest}));
    }
    // The write only refers to the bytes, so the answer has to be a member that lives until the
    // handler runs.
    asio::async_write(socket_, asio::buffer(answer_),
                      [this](const boost::system::error_code&, size_t) {
                        boost::system::error_code ignored;
                        // Ends only the sending side: the client sees the end of the stream while
                        // the server can still read.
                        if (endAfter_)
                          socket_.shutdown(tcp::socket::shutdown_send, ignored);
                        Drain();
                      });
  }

  // Keeps one read pending at a time and discards what arrives. It stops at the first error, which
  // includes the client closing its side.
  void Drain() {
    socket_.async_read_some(asio::buffer(sink_),
                            [this](const boost::system::error_code& ec, size_t) {
                              if (!ec)
                                Drain();
                            });
  }

  // Declared before the acceptor and the socket, so it is destroyed after them; both need their
  // context alive.
  asio::io_context io_;
  tcp::acceptor acceptor_{io_};
  tcp::socket socket_{io_};
  asio::streambuf request_{64 * 1024};
  std::string answer_;
  bool endAfter_;
  char sink_[4096];
  std::thread thread_;
};

// What one connection attempt led to. An error without a status means that no complete response
// head was read.
struct Outcome {
  bool opened = false;
  std::string binary;
  std::optional<std::string> error;
  std::optional<unsigned> status;
  // On the client's I/O thread, from Open to the end.
  size_t largestAllocation = 0;
};

class WsConnectionTest : public ::testing::Test {
 protected:
  // Connects, waits for the open (and `frames` binary messages) or the
  // end, and closes.
  Outcome Connect(const std::string& url, size_t frames = 0) {
    Outcome outcome;
    bool ended = false;
    // The same client serves several attempts in one test, so the record is cleared or an earlier
    // attempt would count against this one.
    NetTest::ResetIoLargestAllocation(client);
    NetIo::WsEvents events;
    size_t received = 0;
    events.onOpen = [&] { outcome.opened = true; };
    events.onBinary = [&](std::string bytes) {
      outcome.binary += bytes;
      ++received;
    };
    events.onClosed = [&](uint16_t, std::string) { ended = true; };
    events.onError = [&](std::string text, std::optional<unsigned> status) {
      outcome.error = std::move(text);
      outcome.status = status;
      ended = true;
    };
    NetIo::WsOptions options;
    options.url = url;
    options.connectTimeout = std::chrono::milliseconds(3000);
    auto connection = WsConnection::Open(client, options, std::move(events));
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // With frames at 0 the open alone ends the wait; with 1 a binary message must have arrived
    // too. The 10 s limit lies well above the 3 s connect timeout, so a stalled connect shows up
    // as an error from the client.
    while (!ended && !(outcome.opened && received >= frames) &&
           std::chrono::steady_clock::now() < limit) {
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    connection->Close();
    outcome.largestAllocation = NetTest::IoLargestAllocation(client);
    return outcome;
  }

  NetIo::NetClient client;
};

TEST_F(WsConnectionTest, UpgradeAnswersAreReadUnderTheBound) {
  // A valid head without its closing blank line, so that a case can append more headers before
  // ending it.
  const std::string upgrade =
      "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
      "Sec-WebSocket-Accept: {accept}\r\n";
  struct Case {
    const char* name;
    std::string answer;
    std::optional<unsigned> status;
    const char* error;
    bool endAfter = false;
  };
  // The bodies actually sent are a few bytes long; only the declared sizes are huge. 5000000000
  // also doesn't fit in 32 bits. The last two cases never yield a usable head, hence no status.
  const Case cases[] = {
      {"101 with a body", upgrade + "Content-Length: 100000000\r\n\r\nhello", 101,
       "unexpected body"},
      {"101 chunked", upgrade + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n", 101,
       "unexpected body"},
      {"200 claiming a huge body", "HTTP/1.1 200 \r\nContent-Length:99999999\r\n\r\nx", 200,
       "declined"},
      {"500 claiming more than memory", "HTTP/1.1 500 \r\nContent-Length:5000000000\r\n\r\nxy", 500,
       "declined"},
      {"200 chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nfffffff\r\nabc", 200,
       "declined"},
      {"head over the bound",
       upgrade + "X-Pad: " + std::string(UpgradeAnswer::kMaxBytes + 1000, 'a') + "\r\n\r\n",
       std::nullopt, "header limit"},
      {"ends inside the head", "HTTP/1.1 101 Switching", std::nullopt, "partial message", true},
  };
  for (const auto& c : cases) {
    RawUpgradeServer server(c.answer, c.endAfter);
    const Outcome outcome = Connect(server.Url());
    EXPECT_FALSE(outcome.opened) << c.name;
    // A client that reserved room for the declared length would fail here, even though it reports
    // the right error.
    EXPECT_LE(outcome.largestAllocation, UpgradeAnswer::kMaxBytes) << c.name;
    EXPECT_NE(outcome.error.value_or("").find(c.error), std::string::npos)
        << c.name << ": " << outcome.error.value_or("no error");
    EXPECT_EQ(outcome.status, c.status) << c.name;
  }
}

// In the frame, 0x82 marks a final binary frame and 0x05 an unmasked payload of five bytes. The
// client may read these bytes together with the head and must pass them on, not lose them with the
// head's buffer.
TEST_F(WsConnectionTest, AGoodUpgradeConnectsWithTheFramesThatCameWithIt) {
  // The head and a binary frame "hello" in one write.
  RawUpgradeServer server(
      "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
      "Sec-WebSocket-Accept: {accept}\r\n\r\n\x82\x05hello");
  // Asking for one message keeps Connect waiting after the open, since the frame may be delivered
  // later.
  const Outcome outcome = Connect(server.Url(), 1);
  EXPECT_TRUE(outcome.opened) << outcome.error.value_or("");
  EXPECT_EQ(outcome.binary, "hello");
  EXPECT_LE(outcome.largestAllocation, UpgradeAnswer::kMaxBytes);
}

TEST_F(WsConnectionTest, TheLoopbackBackEndStillUpgradesAndRefuses) {
  NetTest::LoopbackBackEnd backEnd;
  const std::string url = "ws://127.0.0.1:" + std::to_string(backEnd.Port()) + "/subscribe";
  const Outcome good = Connect(url);
  EXPECT_TRUE(good.opened) << good.error.value_or("");
  backEnd.RefuseUpgrades(403, 1);
  const Outcome refused = Connect(url);
  EXPECT_FALSE(refused.opened);
  EXPECT_EQ(refused.status, 403u);
}

TEST_F(WsConnectionTest, AMessageAtTheCapIsHeldInNoLargerBuffer) {
  // A binary message of exactly the cap in two frames, 12 MiB then 4 MiB.
  auto frame = [](uint8_t first, uint64_t length) {
    // A second byte of 127 says that the length follows as eight bytes, highest first. For 12 MiB,
    // which is 0xC00000, the loop writes 00 00 00 00 00 C0 00 00.
    std::string bytes{static_cast<char>(first), static_cast<char>(127)};
    for (int shift = 56; shift >= 0; shift -= 8)
      bytes.push_back(static_cast<char>((length >> shift) & 0xff));
    return bytes + std::string(length, 'x');
  };
  const uint64_t first = 12u * 1024u * 1024u;
  // 0x02 starts a binary message without the final bit, and 0x80 is the final continuation frame.
  // The client therefore has to join the two payloads into one message.
  RawUpgradeServer server(
      "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
      "Sec-WebSocket-Accept: {accept}\r\n\r\n" +
      frame(0x02, first) + frame(0x80, WsConnection::kMaxMessageBytes - first));
  const Outcome outcome = Connect(server.Url(), 1);
  // The cap is 16 MiB. A buffer that doubled after the first frame would go from 12 to 24 MiB and
  // fail the allocation check below.
  EXPECT_EQ(outcome.binary.size(), WsConnection::kMaxMessageBytes) << outcome.error.value_or("");
  // The message, and the string it is delivered in (one byte more).
  EXPECT_LE(outcome.largestAllocation, WsConnection::kMaxMessageBytes + 1);
}

}  // namespace
