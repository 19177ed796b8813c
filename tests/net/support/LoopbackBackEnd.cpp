/*
 * Runs a small HTTP and WebSocket server on one background thread, so tests can script its answers
 * and look at what a client sent. An accepted connection, after a TLS handshake if TLS is on,
 * reads a single request; it is then answered over HTTP, or its stream moves into a WebSocket
 * session that reads envelopes and answers them by path. Handlers, records and scripted settings
 * are shared with the test's thread under one mutex. The socket list and held answers belong to
 * the background thread, so calls that touch them are posted to it. Handlers run with the mutex
 * released, which lets them call back into the public methods.
 */
#include "tests/net/support/LoopbackBackEnd.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <deque>
#include <future>
#include <list>
#include <mutex>
#include <set>
#include <thread>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "auth/auth.pb.h"
#include "config/config.pb.h"
#include "internationalization/internationalization.pb.h"

namespace NetTest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
namespace ssl = boost::asio::ssl;
using tcp = asio::ip::tcp;

namespace {

// The size check must come first, because std::equal with three iterators reads as many characters
// of b as a has.
bool IEquals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The cast to unsigned char is needed because std::tolower is undefined for negative
           // values, which a plain char can hold.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// An absent header and one with an empty value both give "", so use AnyHeader to tell them apart.
std::string FirstHeader(const HeaderPairs& headers, std::string_view name) {
  for (const auto& [n, v] : headers)
    if (IEquals(n, name))
      return v;
  return {};
}

bool AnyHeader(const HeaderPairs& headers, std::string_view name) {
  for (const auto& [n, v] : headers)
    if (IEquals(n, name))
      return true;
  return false;
}

// The data of the part named "file" of a multipart/form-data body.
std::optional<std::string> FilePart(const std::string& contentType, const std::string& body) {
  const size_t b = contentType.find("boundary=");
  if (b == std::string::npos)
    return std::nullopt;
  // Skips the 9 characters of "boundary=" and takes the rest of the header value.
  std::string boundary = contentType.substr(b + 9);
  // A quoted boundary loses its quotes: for "ab" in quotes the closing quote is at index 3, so two
  // characters are taken from index 1.
  if (!boundary.empty() && boundary.front() == '"')
    boundary = boundary.substr(1, boundary.find('"', 1) - 1);
  const std::string delimiter = "--" + boundary;
  size_t pos = body.find(delimiter);
  while (pos != std::string::npos) {
    size_t headStart = pos + delimiter.size();
    // A delimiter followed by "--" is the closing one, so no further part comes after it.
    if (body.compare(headStart, 2, "--") == 0)
      break;
    headStart += 2;  // CRLF
    const size_t headEnd = body.find("\r\n\r\n", headStart);
    if (headEnd == std::string::npos)
      break;
    const std::string head = body.substr(headStart, headEnd - headStart);
    const size_t dataStart = headEnd + 4;
    // The line break before a delimiter belongs to the delimiter and not to the data. Searching
    // for both together keeps those two bytes out of the returned file, while line breaks inside
    // the file stay.
    const size_t next = body.find("\r\n" + delimiter, dataStart);
    if (next == std::string::npos)
      break;
    if (head.find("name=\"file\"") != std::string::npos)
      return body.substr(dataStart, next - dataStart);
    // Steps over the line break so that pos stands on the dashes of the delimiter, as it does
    // after the first search.
    pos = next + 2;
  }
  return std::nullopt;
}

}  // namespace

std::string HttpRecord::Header(std::string_view name) const {
  return FirstHeader(headers, name);
}
bool HttpRecord::HasHeader(std::string_view name) const {
  return AnyHeader(headers, name);
}
std::string HandshakeRecord::Header(std::string_view name) const {
  return FirstHeader(headers, name);
}
bool HandshakeRecord::HasHeader(std::string_view name) const {
  return AnyHeader(headers, name);
}

// Hides the stream type, so plain and TLS sessions can share one list and OnFrame can answer
// either.
class SocketBase {
 public:
  virtual ~SocketBase() = default;
  // Back end thread.
  virtual void Write(std::string bytes, bool binary) = 0;
  virtual void CloseWithFrame() = 0;
  virtual void Drop() = 0;
  virtual bool IsOpen() const = 0;
  // Stops reading (so no pong answers a ping) and keeps the socket open.
  virtual void Pause() = 0;
};

// State falls into two groups. The fields after the mutex, down to the token counter, are read and
// written under it from either thread. The sockets, the accepting counter, the held answers and
// the stalled connections take no lock and must be touched only on the thread that runs io.
struct LoopbackBackEnd::Impl {
  Options options;
  asio::io_context io;
  // Keeps io.run() from returning while no operation is pending; the destructor releases it.
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
  tcp::acceptor acceptor{io};
  std::unique_ptr<ssl::context> tls;
  std::thread thread;
  std::atomic<size_t> accepted{0};

  mutable std::mutex mutex;
  std::map<std::string, HttpHandler> http;
  std::map<std::string, RpcHandler> rpc;
  std::vector<HttpRecord> httpRecords;
  std::vector<HandshakeRecord> handshakes;
  std::vector<events::Event> rpcRecords;
  std::vector<std::string> uploads;
  std::vector<std::string> serverNames;
  unsigned refuseStatus = 0;
  int refuseCount = 0;
  // Sent as "x-server-time" with RPC answers; without a value the header is left out.
  std::optional<std::string> serverTime = std::string("1700000000000");
  bool silent = false;
  int tokens = 0;

  // Back end thread only. Open sockets are held here, so a silent one
  // (not reading) stays open.
  std::list<std::shared_ptr<SocketBase>> sockets;
  // Upgrades answered but not yet registered: the client can see its 101
  // before the accept's completion runs here, so pushes wait for them.
  int accepting = 0;
  // Weak references, so a held answer does not keep a finished session alive; ReleaseHeld skips
  // those that are gone.
  std::vector<std::pair<std::weak_ptr<SocketBase>, std::string>> held;
  // Typed as void so that connections over plain and TLS streams fit in one vector; the shared
  // pointer still destroys them correctly.
  std::vector<std::shared_ptr<void>> stalled;

  void Accept();
  HttpAnswer Answer(const HttpRecord& record);
  void OnFrame(const std::shared_ptr<SocketBase>& socket, const std::string& bytes);
  // Takes the mutex itself, so it must not be called with the mutex held: std::mutex is not
  // recursive.
  bool IsSilent() {
    std::lock_guard lock(mutex);
    return silent;
  }
  // Also removes closed sessions from the list as it goes. Callers get a separate vector of owning
  // pointers, so a session stays valid while they act on it, even if the list changes meanwhile.
  std::vector<std::shared_ptr<SocketBase>> Live() {
    std::vector<std::shared_ptr<SocketBase>> live;
    for (auto it = sockets.begin(); it != sockets.end();) {
      if ((*it)->IsOpen()) {
        live.push_back(*it);
        ++it;
      } else {
        it = sockets.erase(it);
      }
    }
    return live;
  }
};

namespace {

// One WebSocket connection after its upgrade request was read. Pending operations capture a shared
// pointer to the session, which keeps its buffers alive until they complete. At most one read and
// one data write are in progress at a time, as Beast requires; further messages wait in the
// outbox.
template <class Next>
class WsSession final : public SocketBase, public std::enable_shared_from_this<WsSession<Next>> {
 public:
  WsSession(LoopbackBackEnd::Impl& owner, Next next) : owner_(owner), ws_(std::move(next)) {}

  void Start(http::request<http::string_body> request) {
    auto self = this->shared_from_this();
    ws_.read_message_max(16 * 1024 * 1024);
    // Counted up before the accept starts and down first thing in its completion, also on failure.
    // A missed decrement would make WhenAccepted wait out its full limit.
    ++owner_.accepting;
    ws_.async_accept(request, [self](const boost::system::error_code& ec) {
      --self->owner_.accepting;
      if (ec)
        return;
      self->owner_.sockets.push_back(self);
      // Must be set before Read, which returns at once on a session that is not open.
      self->open_ = true;
      self->Read();
    });
  }

  void Write(std::string bytes, bool binary) override {
    if (!open_)
      return;
    outbox_.emplace_back(std::move(bytes), binary);
    // A size of 1 means the outbox was empty, so no write is running and one must be started. With
    // more entries, the completion of the running write goes on to the next.
    if (outbox_.size() == 1)
      WriteNext();
  }

  void CloseWithFrame() override {
    if (!open_)
      return;
    // Cleared before the close starts, so later writes are ignored and WriteNext does not go on to
    // queued messages. Live then drops the session from the list, and the captured pointer keeps
    // it alive until the close completes.
    open_ = false;
    auto self = this->shared_from_this();
    ws_.async_close(websocket::close_code::normal, [self](const boost::system::error_code&) {});
  }

  // Closes the TCP socket without a WebSocket close frame, so the client sees the connection
  // break; CloseWithFrame is the orderly way.
  void Drop() override {
    open_ = false;
    boost::system::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
  }

  bool IsOpen() const override { return open_; }

  void Pause() override {
    // Set before the cancel, so that the aborted read is recognized as a pause and the session
    // stays open.
    paused_ = true;
    boost::system::error_code ignored;
    beast::get_lowest_layer(ws_).socket().cancel(ignored);
  }

 private:
  void Read() {
    // At the frame limit, or while silent, no new read starts but the socket stays open. Nothing
    // starts reading again later, so a session that stopped here stays unread even after
    // SetSilent(false).
    if (!open_ || frames_ >= owner_.options.maxFramesPerSocket || owner_.IsSilent())
      return;
    ++frames_;
    auto self = this->shared_from_this();
    ws_.async_read(buffer_, [self](const boost::system::error_code& ec, size_t) {
      if (ec) {
        if (!(self->paused_ && ec == asio::error::operation_aborted))
          self->open_ = false;
        return;
      }
      std::string data = beast::buffers_to_string(self->buffer_.data());
      // The next read appends to this buffer, so without the consume the next message would arrive
      // with this one in front of it.
      self->buffer_.consume(self->buffer_.size());
      // Checked again because silence may have begun while the read was pending; such a frame is
      // dropped and does not show up in RpcRequests.
      if (!self->owner_.IsSilent())
        self->owner_.OnFrame(self, data);
      self->Read();
    });
  }

  void WriteNext() {
    auto self = this->shared_from_this();
    ws_.binary(outbox_.front().second);
    // The buffer only points at the string, so the entry stays at the front until the write
    // completes. Adding to the back of a deque leaves references to its elements valid, so Write
    // may queue more meanwhile.
    ws_.async_write(asio::buffer(outbox_.front().first),
                    [self](const boost::system::error_code& ec, size_t) {
                      if (ec) {
                        self->open_ = false;
                        return;
                      }
                      self->outbox_.pop_front();
                      if (!self->outbox_.empty() && self->open_)
                        self->WriteNext();
                    });
  }

  LoopbackBackEnd::Impl& owner_;
  websocket::stream<Next> ws_;
  beast::flat_buffer buffer_;
  std::deque<std::pair<std::string, bool>> outbox_;
  size_t frames_ = 0;
  bool open_ = false;
  bool paused_ = false;
};

// Serves a single request and then ends, or gives its stream to a WsSession. The parser, buffer,
// response and raw bytes are members because the asynchronous calls refer to them after the
// starting method has returned.
template <class Stream>
class HttpConnection : public std::enable_shared_from_this<HttpConnection<Stream>> {
 public:
  HttpConnection(LoopbackBackEnd::Impl& owner, Stream stream)
      : owner_(owner), stream_(std::move(stream)) {}

  void Start() {
    auto self = this->shared_from_this();
    parser_.emplace();
    // A body over 8 MiB ends the read with an error; the connection then closes without an answer
    // and without a record.
    parser_->body_limit(8 * 1024 * 1024);
    http::async_read(stream_, buffer_, *parser_,
                     [self](const boost::system::error_code& ec, size_t) {
                       if (ec)
                         return;
                       self->OnRequest(self->parser_->release());
                     });
  }

 private:
  void OnRequest(http::request<http::string_body> request) {
    HttpRecord record;
    record.method = std::string(request.method_string());
    record.target = std::string(request.target());
    // For "/config/GetConfig?items=1" the mark is at 17, giving the path "/config/GetConfig" and
    // the query "items=1". Without a mark, npos makes the path the whole target and the query
    // stays empty.
    const size_t q = record.target.find('?');
    record.path = record.target.substr(0, q);
    if (q != std::string::npos)
      record.query = record.target.substr(q + 1);
    record.body = request.body();
    for (const auto& field : request)
      record.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));

    // An upgrade request to another path is handled as plain HTTP.
    if (websocket::is_upgrade(request) && record.path == "/subscribe") {
      HandshakeRecord handshake{record.target, record.headers};
      unsigned refuse = 0;
      {
        std::lock_guard lock(owner_.mutex);
        // Recorded before the refusal is decided, so refused handshakes count in Handshakes too.
        owner_.handshakes.push_back(handshake);
        // After RefuseUpgrades(503, 2) the first two upgrades get 503 and the count falls to 0, so
        // the third is accepted.
        if (owner_.refuseCount > 0) {
          --owner_.refuseCount;
          refuse = owner_.refuseStatus;
        }
      }
      if (refuse != 0) {
        HttpAnswer answer;
        answer.status = refuse;
        Respond(answer);
        return;
      }
      // The stream moves to the session here, so this connection must not use stream_ afterwards.
      auto session = std::make_shared<WsSession<Stream>>(owner_, std::move(stream_));
      session->Start(std::move(request));
      return;
    }
    {
      std::lock_guard lock(owner_.mutex);
      // Stored before the answer is sent, so a test whose client has seen the answer will find the
      // record.
      owner_.httpRecords.push_back(record);
    }
    Respond(owner_.Answer(record));
  }

  // The first setting that applies wins: stall, then drop, then raw, then the built answer. With
  // raw set, the status, headers and body are ignored.
  void Respond(const HttpAnswer& answer) {
    if (answer.stall) {
      // Kept open, unanswered, until the back end stops.
      owner_.stalled.push_back(this->shared_from_this());
      return;
    }
    if (answer.drop) {
      boost::system::error_code ignored;
      beast::get_lowest_layer(stream_).socket().close(ignored);
      return;
    }
    if (!answer.raw.empty()) {
      // Copied into the member because the answer may be gone before the asynchronous write ends.
      raw_ = answer.raw;
      auto self = this->shared_from_this();
      asio::async_write(stream_, asio::buffer(raw_),
                        [self](const boost::system::error_code&, size_t) {
                          boost::system::error_code ignored;
                          // Ending the sending side tells the client that no more bytes come,
                          // which matters when the raw bytes carry no usable length.
                          beast::get_lowest_layer(self->stream_)
                              .socket()
                              .shutdown(tcp::socket::shutdown_send, ignored);
                        });
      return;
    }
    response_.result(answer.status);
    response_.version(11);
    for (const auto& [name, value] : answer.headers)
      response_.set(name, value);
    response_.body() = answer.body;
    response_.keep_alive(false);
    // Derives Content-Length from the body, so it must follow the body assignment.
    response_.prepare_payload();
    auto self = this->shared_from_this();
    http::async_write(stream_, response_, [self](const boost::system::error_code&, size_t) {
      boost::system::error_code ignored;
      beast::get_lowest_layer(self->stream_).socket().shutdown(tcp::socket::shutdown_send, ignored);
    });
  }

  LoopbackBackEnd::Impl& owner_;
  Stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  http::response<http::string_body> response_;
  std::string raw_;
};

}  // namespace

// Keeps one accept pending and starts the next from its completion. The limit counts connections
// accepted over the whole lifetime, not those open now; once it is reached, no more are accepted.
// An error, such as the closed acceptor at shutdown, ends the chain.
void LoopbackBackEnd::Impl::Accept() {
  if (accepted.load() >= options.maxConnections)
    return;
  acceptor.async_accept([this](const boost::system::error_code& ec, tcp::socket socket) {
    if (ec)
      return;
    ++accepted;
    if (tls) {
      auto stream = std::make_shared<beast::ssl_stream<beast::tcp_stream>>(std::move(socket), *tls);
      // Bounds the handshake, so a client that connects and sends nothing is cut off after ten
      // seconds. The limit is lifted once the handshake succeeds, since later reads may wait for
      // long.
      beast::get_lowest_layer(*stream).expires_after(std::chrono::seconds(10));
      stream->async_handshake(
          ssl::stream_base::server, [this, stream](const boost::system::error_code& hs) {
            if (hs)
              return;
            beast::get_lowest_layer(*stream).expires_never();
            if (const char* name =
                    SSL_get_servername(stream->native_handle(), TLSEXT_NAMETYPE_host_name)) {
              std::lock_guard lock(mutex);
              serverNames.emplace_back(name);
            } else {
              std::lock_guard lock(mutex);
              // A client that sent no name adds an empty entry, so ServerNames has one entry per
              // completed handshake, in order of completion.
              serverNames.emplace_back();
            }
            std::make_shared<HttpConnection<beast::ssl_stream<beast::tcp_stream>>>(
                *this, std::move(*stream))
                ->Start();
          });
    } else {
      std::make_shared<HttpConnection<beast::tcp_stream>>(*this,
                                                          beast::tcp_stream(std::move(socket)))
          ->Start();
    }
    // Runs without waiting for the handshake or the request, so a slow client does not hold up
    // others.
    Accept();
  });
}

HttpAnswer LoopbackBackEnd::Impl::Answer(const HttpRecord& record) {
  if (record.path == "/upload_file") {
    // The file is kept before the handler lookup, so Uploads has it even when a test's own handler
    // answers with an error.
    if (auto file = FilePart(record.Header("Content-Type"), record.body)) {
      std::lock_guard lock(mutex);
      uploads.push_back(*file);
    }
  }
  // The handler is copied under the lock and called after it is released. Handlers may lock the
  // mutex themselves, as the token handlers of EnableAuth do, and calling them under the lock
  // would deadlock.
  HttpHandler handler;
  {
    std::lock_guard lock(mutex);
    auto it = http.find(record.path);
    if (it != http.end())
      handler = it->second;
  }
  if (handler)
    return handler(record);
  // The default answer is status 200 with an empty body.
  if (record.path == "/upload_file")
    return HttpAnswer{};
  HttpAnswer notFound;
  notFound.status = 404;
  return notFound;
}

void LoopbackBackEnd::Impl::OnFrame(const std::shared_ptr<SocketBase>& socket,
                                    const std::string& bytes) {
  events::Event request;
  // Frames that do not parse or are not requests are ignored, with no record and no answer.
  if (!request.ParseFromString(bytes) || request.type() != events::ETRequest)
    return;
  RpcHandler handler;
  std::optional<std::string> time;
  {
    std::lock_guard lock(mutex);
    rpcRecords.push_back(request);
    auto it = rpc.find(request.path());
    if (it != rpc.end())
      handler = it->second;
    time = serverTime;
  }
  RpcAnswer answer;
  if (handler)
    answer = handler(request);
  else
    answer.status = 404;

  events::Event response;
  response.set_type(events::ETResponse);
  // For WrongId, a request id "abc" is answered as "abc-other", which matches no call with the id
  // "abc".
  response.set_requestid(answer.fault == RpcFault::WrongId ? request.requestid() + "-other"
                                                           : request.requestid());
  response.set_statuscode(answer.status);
  if (!answer.payload.empty())
    response.set_payload(answer.payload);
  if (time)
    (*response.mutable_headers())["x-server-time"] = *time;
  // Written after the server time, so a handler can replace "x-server-time" for one answer.
  for (const auto& [name, value] : answer.headers)
    (*response.mutable_headers())[name] = value;
  const std::string wire = response.SerializeAsString();
  switch (answer.fault) {
    case RpcFault::None:
    case RpcFault::WrongId:
      socket->Write(wire, true);
      break;
    case RpcFault::Duplicate:
      socket->Write(wire, true);
      socket->Write(wire, true);
      break;
    case RpcFault::Hold:
      // The bytes are final at this point, so a late answer carries the server time read when its
      // request came in.
      held.emplace_back(socket, wire);
      break;
    case RpcFault::Missing:
      break;
    case RpcFault::CloseMidCall:
      socket->CloseWithFrame();
      break;
    case RpcFault::MalformedFrame:
      socket->Write(std::string("\xff\xff\xff\xff\x0f", 5), true);
      break;
    case RpcFault::TextFrame:
      socket->Write("not an envelope", false);
      break;
  }
}

LoopbackBackEnd::LoopbackBackEnd() : LoopbackBackEnd(Options{}) {}

// Binds and listens before returning, so clients can connect at once. The accept is queued before
// the thread starts, so no other thread touches the state yet. The socket calls throw on failure,
// in which case no thread has been started.
LoopbackBackEnd::LoopbackBackEnd(Options options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
  if (impl_->options.tls) {
    impl_->tls = std::make_unique<ssl::context>(ssl::context::tls_server);
    impl_->tls->use_certificate_chain(asio::buffer(impl_->options.certificatePem));
    impl_->tls->use_private_key(asio::buffer(impl_->options.privateKeyPem), ssl::context::pem);
  }
  // Port 0 lets the system choose a free port, which Port() reads back from the acceptor.
  tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
  impl_->acceptor.open(endpoint.protocol());
  impl_->acceptor.set_option(tcp::acceptor::reuse_address(true));
  impl_->acceptor.bind(endpoint);
  impl_->acceptor.listen();
  impl_->work.emplace(impl_->io.get_executor());
  impl_->Accept();
  impl_->thread = std::thread([this] { impl_->io.run(); });
}

// The clean-up is posted because sockets belong to the background thread, and the stop is posted
// after it so that the drops come first. The join must finish before impl_ is freed, since posted
// work holds a raw pointer to it. For the same reason this must not run on the background thread,
// which cannot join itself.
LoopbackBackEnd::~LoopbackBackEnd() {
  asio::post(impl_->io, [impl = impl_.get()] {
    boost::system::error_code ignored;
    impl->acceptor.close(ignored);
    for (auto& socket : impl->Live())
      socket->Drop();
    impl->sockets.clear();
    impl->held.clear();
    impl->stalled.clear();
  });
  impl_->work.reset();
  // Connections still waiting end when the context stops.
  asio::post(impl_->io, [impl = impl_.get()] { impl->io.stop(); });
  impl_->thread.join();
}

uint16_t LoopbackBackEnd::Port() const {
  return impl_->acceptor.local_endpoint().port();
}

std::string LoopbackBackEnd::BaseUrl() const {
  return BaseUrlFor("127.0.0.1");
}

std::string LoopbackBackEnd::BaseUrlFor(std::string_view host) const {
  return std::string(impl_->options.tls ? "https://" : "http://") + std::string(host) + ":" +
         std::to_string(Port());
}

// Replaces an earlier handler of the same path and applies from the next lookup, also while the
// server is running. The path is matched exactly and without the query.
void LoopbackBackEnd::OnHttp(std::string path, HttpHandler handler) {
  std::lock_guard lock(impl_->mutex);
  impl_->http[std::move(path)] = std::move(handler);
}

void LoopbackBackEnd::OnRpc(std::string path, RpcHandler handler) {
  std::lock_guard lock(impl_->mutex);
  impl_->rpc[std::move(path)] = std::move(handler);
}

void LoopbackBackEnd::EnableAuth() {
  auto tokens = [this](std::string& device, std::string& session, std::string& user) {
    int n = 0;
    {
      std::lock_guard lock(impl_->mutex);
      // Register and authenticate share this counter, so tokens differ between calls and
      // IssuedTokens is the sum of both.
      n = ++impl_->tokens;
    }
    device = "device-token-" + std::to_string(n) + "-abcdefghijklmnop";
    session = "session-token-" + std::to_string(n) + "-abcdefghijklmnop";
    // The last part always has two digits, which keeps the id at 36 characters: n = 1 gives 11, 89
    // gives 99 and 90 gives 10. Ids therefore repeat after 90 calls, while the tokens do not.
    user = "00000000-0000-4000-8000-0000000000" + std::to_string(10 + n % 90);
  };
  OnHttp("/auth/register", [tokens](const HttpRecord&) {
    auth::RegisterResponse answer;
    tokens(*answer.mutable_devicetoken(), *answer.mutable_sessiontoken(), *answer.mutable_userid());
    answer.set_graphictierid(2);
    return HttpAnswer::With(200, answer.SerializeAsString());
  });
  OnHttp("/auth/authenticate", [tokens](const HttpRecord&) {
    auth::AuthResponse answer;
    tokens(*answer.mutable_devicetoken(), *answer.mutable_sessiontoken(), *answer.mutable_userid());
    return HttpAnswer::With(200, answer.SerializeAsString());
  });
  OnHttp("/auth/LinkSocial", [](const HttpRecord&) {
    auth::LinkSocialResponse answer;
    answer.set_socialtype("google");
    return HttpAnswer::With(200, answer.SerializeAsString());
  });
  OnHttp("/auth/UnlinkSocial", [](const HttpRecord&) { return HttpAnswer{}; });
  OnHttp("/auth/GetSocialInfo", [](const HttpRecord&) {
    auth::GetSocialInfoResponse answer;
    answer.set_userid("00000000-0000-4000-8000-000000000099");
    return HttpAnswer::With(200, answer.SerializeAsString());
  });
}

namespace {

// The values of every "items" pair of a query, percent-decoded.
std::vector<std::string> QueryItems(std::string_view query) {
  std::vector<std::string> items;
  size_t at = 0;
  // The bound includes the size, so an empty last pair is visited too and the loop ends when at
  // becomes size + 1. For "items=1&items=a%2Fb" the pairs start at 0 and 8, at ends at 20, and the
  // result is "1" and "a/b".
  while (at <= query.size()) {
    size_t end = query.find('&', at);
    if (end == std::string_view::npos)
      end = query.size();
    const std::string_view pair = query.substr(at, end - at);
    if (pair.starts_with("items=")) {
      std::string value;
      const std::string_view raw = pair.substr(6);
      for (size_t i = 0; i < raw.size(); ++i) {
        // Both hex digits must be present, otherwise the percent sign is copied as it stands. In
        // "a%2Fb" the digits "2F" give 47, a slash, and i skips them.
        if (raw[i] == '%' && i + 2 < raw.size()) {
          value += static_cast<char>(std::stoi(std::string(raw.substr(i + 1, 2)), nullptr, 16));
          i += 2;
        } else {
          value += raw[i];
        }
      }
      items.push_back(std::move(value));
    }
    at = end + 1;
  }
  return items;
}

}  // namespace

void LoopbackBackEnd::EnableDownloads(Downloads downloads) {
  // Handlers are copied for each call, so they share one constant copy of the downloads instead of
  // duplicating the payloads.
  auto shared = std::make_shared<const Downloads>(std::move(downloads));
  OnRpc("config/GetMetadata", [shared](const events::Event&) {
    config::GetMetadataResponse answer;
    answer.set_version(shared->configVersion);
    answer.set_abtag(shared->abTag);
    for (const auto& [id, download] : shared->configs)
      (*answer.mutable_crcs())[id] = download.crc;
    return RpcAnswer{200, answer.SerializeAsString(), {}, RpcFault::None};
  });
  OnHttp("/config/GetConfig", [shared](const HttpRecord& record) {
    config::GetConfigResponse answer;
    for (const std::string& item : QueryItems(record.query)) {
      const auto it = shared->configs.find(static_cast<uint32_t>(std::stoul(item)));
      if (it == shared->configs.end())
        continue;
      // An id asked for twice is added twice; the translations below go into a map, where a
      // repeated locale gives one entry.
      config::Item* out = answer.add_items();
      out->set_id(it->first);
      out->set_payload(it->second.payload);
    }
    return HttpAnswer::With(200, answer.SerializeAsString());
  });
  OnRpc("internationalization/GetMetadata", [shared](const events::Event&) {
    internationalization::GetMetadataResponse answer;
    answer.set_version(shared->translationsVersion);
    for (const auto& [locale, download] : shared->tables)
      (*answer.mutable_crcs())[locale] = download.crc;
    return RpcAnswer{200, answer.SerializeAsString(), {}, RpcFault::None};
  });
  OnHttp("/internationalization/GetTranslations2", [shared](const HttpRecord& record) {
    internationalization::GetTranslationsResponse answer;
    for (const std::string& item : QueryItems(record.query)) {
      const auto it = shared->tables.find(item);
      if (it != shared->tables.end())
        (*answer.mutable_locales())[it->first] = it->second.payload;
    }
    return HttpAnswer::With(200, answer.SerializeAsString());
  });
}

// Replaces any refusals still left over; a count of 0 ends them.
void LoopbackBackEnd::RefuseUpgrades(unsigned status, int count) {
  std::lock_guard lock(impl_->mutex);
  impl_->refuseStatus = status;
  impl_->refuseCount = count;
}

void LoopbackBackEnd::SetServerTimeHeader(std::optional<std::string> value) {
  std::lock_guard lock(impl_->mutex);
  impl_->serverTime = std::move(value);
}

void LoopbackBackEnd::ReleaseHeld() {
  asio::post(impl_->io, [impl = impl_.get()] {
    // The list is emptied before sending, so each held answer goes out at most once, in the order
    // in which they were held.
    auto held = std::move(impl->held);
    impl->held.clear();
    for (auto& [weak, bytes] : held)
      if (auto socket = weak.lock())
        socket->Write(bytes, true);
  });
}

void LoopbackBackEnd::Push(const events::Event& event) {
  PushRaw(event.SerializeAsString(), true);
}

namespace {

// Runs `act` once no upgrade is half-way through (for at most about two
// seconds of 1 ms waits): a client that sees its 101 may act before the
// accept's completion registers the socket here.
void WhenAccepted(LoopbackBackEnd::Impl* impl, std::function<void()> act, int waits = 2000) {
  // Waits with a timer and not a sleep, because the accept's completion needs this same thread.
  // When the waits run out, the action runs anyway.
  if (impl->accepting > 0 && waits > 0) {
    auto timer = std::make_shared<asio::steady_timer>(impl->io, std::chrono::milliseconds(1));
    // The handler owns the timer: destroying the timer would cancel the wait.
    timer->async_wait(
        [impl, timer, act = std::move(act), waits](const boost::system::error_code&) mutable {
          WhenAccepted(impl, std::move(act), waits - 1);
        });
    return;
  }
  act();
}

}  // namespace

void LoopbackBackEnd::PushRaw(std::string bytes, bool binary) {
  asio::post(impl_->io, [impl = impl_.get(), bytes = std::move(bytes), binary]() mutable {
    WhenAccepted(impl, [impl, bytes = std::move(bytes), binary] {
      for (auto& socket : impl->Live())
        socket->Write(bytes, binary);
    });
  });
}

void LoopbackBackEnd::SetSilent(bool silent) {
  {
    std::lock_guard lock(impl_->mutex);
    // Set before the pause is posted, so a read that completes in between does not start another.
    // Passing false only clears the flag: new connections are read again, but paused ones are not
    // resumed.
    impl_->silent = silent;
  }
  if (silent) {
    asio::post(impl_->io, [impl = impl_.get()] {
      WhenAccepted(impl, [impl] {
        for (auto& socket : impl->Live())
          socket->Pause();
      });
    });
  }
}

void LoopbackBackEnd::CloseSockets() {
  asio::post(impl_->io, [impl = impl_.get()] {
    WhenAccepted(impl, [impl] {
      for (auto& socket : impl->Live())
        socket->CloseWithFrame();
    });
  });
}

// Returns a copy made under the lock, so the test can walk through it while new requests arrive.
std::vector<HttpRecord> LoopbackBackEnd::HttpRequests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->httpRecords;
}

std::vector<HttpRecord> LoopbackBackEnd::HttpRequestsTo(std::string_view path) const {
  std::vector<HttpRecord> out;
  // HttpRequests takes the lock, so this method must not hold it as well.
  for (auto& r : HttpRequests())
    if (r.path == path)
      out.push_back(r);
  return out;
}

std::vector<HandshakeRecord> LoopbackBackEnd::Handshakes() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->handshakes;
}

std::vector<events::Event> LoopbackBackEnd::RpcRequests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->rpcRecords;
}

std::vector<std::string> LoopbackBackEnd::Uploads() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->uploads;
}

std::vector<std::string> LoopbackBackEnd::ServerNames() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->serverNames;
}

size_t LoopbackBackEnd::OpenSockets() const {
  // Shared with the posted task, which may run after this call has timed out and returned; a local
  // promise would be gone by then.
  auto count = std::make_shared<std::promise<size_t>>();
  auto answer = count->get_future();
  asio::post(impl_->io, [impl = impl_.get(), count] { count->set_value(impl->Live().size()); });
  // A result of 0 means either no open socket or no reply within two seconds. Called from a
  // handler it would block the thread that has to reply, and so give 0 after the full wait.
  return answer.wait_for(std::chrono::seconds(2)) == std::future_status::ready ? answer.get() : 0;
}

size_t LoopbackBackEnd::HeldCount() const {
  auto count = std::make_shared<std::promise<size_t>>();
  auto answer = count->get_future();
  asio::post(impl_->io, [impl = impl_.get(), count] { count->set_value(impl->held.size()); });
  return answer.wait_for(std::chrono::seconds(2)) == std::future_status::ready ? answer.get() : 0;
}

int LoopbackBackEnd::IssuedTokens() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->tokens;
}

bool LoopbackBackEnd::WaitFor(const std::function<bool()>& condition,
                              std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (condition())
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // One last check catches a condition that came true during the final sleep, and gives a limit of
  // zero a single try.
  return condition();
}

}  // namespace NetTest
