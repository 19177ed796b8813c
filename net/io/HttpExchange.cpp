#include "net/io/HttpExchange.h"

#include <atomic>
#include <cctype>
#include <optional>

#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include "net/io/CappedStringBody.h"
#include "net/io/ConnectLoop.h"
#include "net/io/HeaderCheck.h"
#include "net/io/IClientLogger.h"
#include "net/io/NetClient.h"
#include "net/io/Url.h"

namespace NetIo {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace ssl = boost::asio::ssl;
using tcp = boost::asio::ip::tcp;

const char* HttpRequestStateName(HttpRequestState state) {
  switch (state) {
    case HttpRequestState::Initial:
      return "Initial";
    case HttpRequestState::Queued:
      return "Queued";
    case HttpRequestState::Processing:
      return "Processing";
    case HttpRequestState::Finished:
      return "Finished";
    case HttpRequestState::Error:
      return "Error";
    case HttpRequestState::Aborted:
      return "Aborted";
    case HttpRequestState::ConnectionTimedOut:
      return "ConnectionTimedOut";
    case HttpRequestState::TimedOut:
      return "TimedOut";
  }
  return "Error";
}

// Main-thread side: the callback and the abort flag.
struct HttpExchange::Shared {
  std::atomic<bool> aborted{false};
  Callback onDone;
};

namespace {

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(NetClient& client,
          HttpRequestSpec spec,
          Url url,
          std::shared_ptr<HttpExchange::Shared> shared)
      : client_(client),
        spec_(std::move(spec)),
        url_(std::move(url)),
        shared_(std::move(shared)),
        deadline_(client.Io()) {}

  void Run() {
    auto self = shared_from_this();
    deadline_.expires_after(spec_.requestTimeout);
    deadline_.async_wait([self](const boost::system::error_code& ec) {
      if (!ec)
        self->Fail(HttpRequestState::TimedOut, "request timed out");
    });
    connect_ =
        ConnectLoop::Start(client_, url_.host, url_.port, spec_.connectTimeout,
                           [self](ConnectOutcome outcome, tcp::socket socket) {
                             self->connect_.reset();
                             if (self->done_)
                               return;
                             if (outcome.error) {
                               self->client_.NoteUnreachable("connecting to " + self->url_.host +
                                                             ":" + std::to_string(self->url_.port) +
                                                             " failed: " + outcome.text);
                               self->Fail(outcome.timedOut ? HttpRequestState::ConnectionTimedOut
                                                           : HttpRequestState::Error,
                                          outcome.text);
                               return;
                             }
                             self->OnConnected(std::move(socket));
                           });
  }

  void Abort() { Fail(HttpRequestState::Aborted, "aborted"); }

  // An exchange always reports its end, even one torn down by a failure
  // inside the I/O library.
  ~Session() {
    if (!done_) {
      HttpResult result;
      result.state = HttpRequestState::Error;
      result.exception = "exchange ended unexpectedly";
      client_.PostToMain([shared = shared_, result = std::move(result)]() mutable {
        if (shared->aborted.load())
          return;
        HttpExchange::Callback callback = std::move(shared->onDone);
        if (callback)
          callback(std::move(result));
      });
    }
  }

 private:
  void OnConnected(tcp::socket socket) {
    BuildRequest();
    if (url_.IsSecure()) {
      tls_.emplace(std::move(socket), *client_.Tls().ClientContext());
      SSL* native = tls_->native_handle();
      if (!IsIpLiteral(url_.host))
        SSL_set_tlsext_host_name(native, url_.host.c_str());
      tls_->set_verify_callback(ssl::host_name_verification(url_.host));
      auto self = shared_from_this();
      beast::get_lowest_layer(*tls_).expires_after(spec_.connectTimeout);
      tls_->async_handshake(ssl::stream_base::client, [self](const boost::system::error_code& ec) {
        if (self->done_)
          return;
        if (ec) {
          const bool timedOut = ec == beast::error::timeout;
          self->client_.NoteUnreachable("the TLS handshake with " + self->url_.host + ":" +
                                        std::to_string(self->url_.port) +
                                        " failed: " + ec.message());
          self->Fail(timedOut ? HttpRequestState::ConnectionTimedOut : HttpRequestState::Error,
                     "TLS handshake failed: " + ec.message());
          return;
        }
        self->client_.NoteReached();
        beast::get_lowest_layer(*self->tls_).expires_never();
        self->Exchange(*self->tls_);
      });
    } else {
      client_.NoteReached();
      plain_.emplace(std::move(socket));
      Exchange(*plain_);
    }
  }

  void BuildRequest() {
    request_.method_string(spec_.method);
    request_.target(url_.Target());
    request_.version(11);
    bool hasHost = false;
    for (const auto& [name, value] : spec_.headers) {
      if (beast::iequals(name, "Host"))
        hasHost = true;
      request_.set(name, value);
    }
    if (!hasHost)
      request_.set(http::field::host, url_.HostHeader());
    request_.keep_alive(false);
    if (!spec_.body.empty()) {
      request_.body() = spec_.body;
      request_.prepare_payload();
    } else if (spec_.method == "POST") {
      request_.content_length(0);
    }
  }

  template <class Stream>
  void Exchange(Stream& stream) {
    auto self = shared_from_this();
    http::async_write(stream, request_,
                      [self, &stream](const boost::system::error_code& ec, size_t) {
                        if (self->done_)
                          return;
                        if (ec) {
                          self->Fail(HttpRequestState::Error, "send failed: " + ec.message());
                          return;
                        }
                        self->parser_.body_limit(HttpExchange::kMaxBodyBytes);
                        // The head first: an eager read would reserve a
                        // refused Content-Length before it stops.
                        http::async_read_header(
                            stream, self->buffer_, self->parser_,
                            [self, &stream](const boost::system::error_code& headError, size_t) {
                              if (self->done_)
                                return;
                              if (headError) {
                                self->OnRead(headError);
                                return;
                              }
                              if (self->parser_.is_done()) {
                                self->OnRead({});
                                return;
                              }
                              http::async_read(stream, self->buffer_, self->parser_,
                                               [self](const boost::system::error_code& readError,
                                                      size_t) { self->OnRead(readError); });
                            });
                      });
  }

  void OnRead(const boost::system::error_code& ec) {
    if (done_)
      return;
    if (ec && !(ec == http::error::end_of_stream && parser_.is_done())) {
      // A response head that arrived is still reported.
      if (parser_.is_header_done())
        result_.hasResponse = true;
      Fail(HttpRequestState::Error, "receive failed: " + ec.message());
      return;
    }
    auto& response = parser_.get();
    result_.hasResponse = true;
    result_.status = response.result_int();
    result_.reason = std::string(response.reason());
    result_.body = std::move(response.body());
    for (const auto& field : response) {
      std::string name(field.name_string());
      for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      result_.headers.emplace_back(std::move(name), std::string(field.value()));
    }
    Complete(HttpRequestState::Finished);
  }

  void Fail(HttpRequestState state, std::string text) {
    if (done_)
      return;
    result_.exception = std::move(text);
    if (!result_.hasResponse) {
      result_.status = 0;
    } else {
      const auto& response = parser_.get();
      result_.status = response.result_int();
      result_.reason = std::string(response.reason());
    }
    Complete(state);
  }

  void Complete(HttpRequestState state) {
    done_ = true;
    result_.state = state;
    deadline_.cancel();
    if (auto loop = connect_.lock())
      loop->Cancel();
    connect_.reset();
    boost::system::error_code ignored;
    if (plain_)
      plain_->socket().close(ignored);
    if (tls_)
      beast::get_lowest_layer(*tls_).socket().close(ignored);
    client_.PostToMain([shared = shared_, result = std::move(result_)]() mutable {
      if (shared->aborted.load())
        return;
      HttpExchange::Callback callback = std::move(shared->onDone);
      if (callback)
        callback(std::move(result));
    });
  }

  NetClient& client_;
  HttpRequestSpec spec_;
  Url url_;
  std::shared_ptr<HttpExchange::Shared> shared_;
  boost::asio::steady_timer deadline_;
  // Weak, as the loop holds this session (see WsConnection's session).
  std::weak_ptr<ConnectLoop> connect_;
  std::optional<beast::tcp_stream> plain_;
  std::optional<beast::ssl_stream<beast::tcp_stream>> tls_;
  http::request<http::string_body> request_;
  beast::flat_buffer buffer_;
  http::response_parser<CappedStringBody<HttpExchange::kMaxBodyBytes>> parser_;
  HttpResult result_;
  bool done_ = false;
};

}  // namespace

std::shared_ptr<HttpExchange> HttpExchange::Start(NetClient& client,
                                                  HttpRequestSpec spec,
                                                  Callback onDone) {
  auto shared = std::make_shared<Shared>();
  shared->onDone = std::move(onDone);
  auto exchange = std::make_shared<HttpExchange>(shared);

  auto refuse = [&](std::string text) {
    HttpResult result;
    result.state = HttpRequestState::Error;
    result.exception = std::move(text);
    client.PostToMain([shared, result = std::move(result)]() mutable {
      if (shared->aborted.load())
        return;
      Callback callback = std::move(shared->onDone);
      if (callback)
        callback(std::move(result));
    });
  };

  std::optional<Url> url = Url::Parse(spec.url);
  if (!url || url->scheme == "ws" || url->scheme == "wss") {
    refuse("not an http address");
    return exchange;
  }
  if (!url->IsSecure() && !client.Tls().IsPlainAllowed(url->host)) {
    refuse("plain http refused for host " + url->host);
    return exchange;
  }
  if (auto bad = RefusedHeader(spec.headers)) {
    refuse("header refused (line break or empty name): " + *bad);
    return exchange;
  }
  auto session = std::make_shared<Session>(client, std::move(spec), std::move(*url), shared);
  // The session lives on the I/O thread; the handle keeps only a way to
  // abort it.
  std::weak_ptr<Session> weak = session;
  exchange->abort_ = [weak, gate = client.Gate()] {
    gate->Post([weak] {
      if (auto s = weak.lock())
        s->Abort();
    });
  };
  client.Gate()->Post([session] { session->Run(); });
  return exchange;
}

HttpExchange::~HttpExchange() = default;

void HttpExchange::Abort() {
  shared_->aborted = true;
  shared_->onDone = nullptr;
  if (abort_)
    abort_();
  abort_ = nullptr;
}

}  // namespace NetIo
