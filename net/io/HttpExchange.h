#pragma once
// HttpExchange: one HTTP request of the client, done on the I/O thread, its
// outcome delivered on the main thread (through NetClient::Poll).
//
// - The URL's host and port name the connection; the TCP connect takes its
//   candidates from the address provider (ConnectLoop). https verifies the
//   peer and the host name with SNI set to the URL's host (TlsPolicy).
//   Plain http to a host that is neither loopback nor a registered
//   development server is refused without connecting (state Error).
// - connectTimeout bounds each connect attempt and the TLS handshake;
//   requestTimeout bounds the whole exchange from Start. Which of them
//   ended the exchange is told by the state (ConnectionTimedOut,
//   TimedOut).
// - One request per connection (no keep-alive); answer bodies above
//   kMaxBodyBytes end the exchange as an error, and no answer takes more
//   than that (and a terminator) of storage, however it is framed.
// - Abort (main thread) ends a running exchange; its callback is never
//   called after Abort returns.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace NetIo {

class NetClient;

enum class HttpRequestState {
  Initial,
  Queued,
  Processing,
  Finished,
  Error,
  Aborted,
  ConnectionTimedOut,
  TimedOut,
};

const char* HttpRequestStateName(HttpRequestState state);

struct HttpRequestSpec {
  std::string method;  // "GET" or "POST"
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  // Sent only when present and not empty.
  std::string body;
  std::chrono::milliseconds connectTimeout{20000};
  std::chrono::milliseconds requestTimeout{60000};
};

struct HttpResult {
  HttpRequestState state = HttpRequestState::Initial;
  bool hasResponse = false;
  unsigned status = 0;
  std::string reason;
  std::string body;
  // Names in lower case, in arrival order.
  std::vector<std::pair<std::string, std::string>> headers;
  // What went wrong, empty when nothing did.
  std::string exception;
};

class HttpExchange {
 public:
  static constexpr size_t kMaxBodyBytes = 64u * 1024u * 1024u;

  using Callback = std::function<void(HttpResult)>;

  static std::shared_ptr<HttpExchange> Start(NetClient& client,
                                             HttpRequestSpec spec,
                                             Callback onDone);
  ~HttpExchange();

  void Abort();

  struct Shared;
  explicit HttpExchange(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

 private:
  std::shared_ptr<Shared> shared_;
  std::function<void()> abort_;
};

}  // namespace NetIo
