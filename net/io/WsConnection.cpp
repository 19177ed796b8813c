/*
 * Runs a WebSocket client connection split over two threads: the WsConnection handle on the main
 * thread and a Session on the I/O side, joined by a shared Link. Open checks the address and
 * headers, then posts Run; the session connects, does TLS for wss, upgrades, and from then on
 * keeps a read pending, a ping timer running and a write queue moving. Calls go down through the
 * Link's functions and the client's gate, and events come back through Deliver. The ways to finish
 * meet in End, which acts once, with the session's destructor as fallback.
 */
#include "net/io/WsConnection.h"

#include <deque>
#include <limits>
#include <type_traits>

#include <boost/asio/coroutine.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "net/io/ConnectLoop.h"
#include "net/io/HeaderCheck.h"
#include "net/io/NetClient.h"
#include "net/io/UpgradeAnswer.h"
#include "net/io/Url.h"

namespace NetIo {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
namespace ssl = boost::asio::ssl;
using tcp = boost::asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// Shared by the main-thread handle and the I/O session.
struct WsConnection::Link {
  NetClient* client = nullptr;
  WsEvents events;
  // Cleared by Unbind; Deliver tests it when an event runs, not when it is posted, so events
  // already queued are dropped as well.
  std::atomic<bool> bound{true};
  // The maximum stands for "no pong yet". Written on the I/O side and read by the handle, hence
  // atomic.
  std::atomic<int64_t> latencyMs{std::numeric_limits<int64_t>::max()};
  // Main thread: the handle's state, moved by delivered events.
  WsConnection* owner = nullptr;
  // I/O side operations, set once the session exists.
  std::function<void(std::string)> send;
  // Both functions stay empty when Open refuses the connection, so the handle tests them before
  // calling.
  std::function<void()> close;
};

namespace {

// Runs `fn` on the main thread unless the handle was unbound by then. The posted function holds
// the link, so the callbacks outlive a session that ends in the meantime.
void Deliver(const std::shared_ptr<WsConnection::Link>& link,
             std::function<void(WsConnection::Link&)> fn) {
  link->client->PostToMain([link, fn = std::move(fn)] {
    if (link->bound.load())
      fn(*link);
  });
}

// The layer under the WebSocket library: its first reads are served from an
// UpgradeAnswer, which reads the upgrade's answer under our bound and hands
// on only a 101 head (the library's own reading sizes a string body from
// whatever Content-Length the answer claims). A refused answer fails the
// library's read with the reason; after the answer everything passes
// straight through.
template <class Next>
class UpgradeGuard {
 public:
  using executor_type = typename Next::executor_type;

  // Takes whatever the next layer is built from: a socket for plain ws, a socket and a TLS context
  // for wss.
  template <class... Args>
  explicit UpgradeGuard(Args&&... args) : next_(std::forward<Args>(args)...) {}

  Next& next_layer() { return next_; }
  const Next& next_layer() const { return next_; }
  executor_type get_executor() { return next_.get_executor(); }

  // The answer's status; 0 when no whole head was read.
  unsigned AnswerStatus() const { return answer_ ? answer_->Status() : passedStatus_; }

  // Writes are never held back: the upgrade request has to go out while the answer is still
  // awaited.
  template <class Buffers, class Handler>
  auto async_write_some(const Buffers& buffers, Handler&& handler) {
    return next_.async_write_some(buffers, std::forward<Handler>(handler));
  }

  template <class Buffers, class Handler>
  auto async_read_some(const Buffers& buffers, Handler&& handler) {
    return boost::asio::async_initiate<Handler, void(beast::error_code, size_t)>(
        [this](auto&& h, const Buffers& b) {
          // A non-null answer_ is the mark that the upgrade's answer is not yet handed on whole;
          // Pass clears it, and later reads go straight to the next layer.
          if (answer_)
            ReadOp<Buffers, std::decay_t<decltype(h)>>(std::forward<decltype(h)>(h), *this, b);
          else
            next_.async_read_some(b, std::forward<decltype(h)>(h));
        },
        handler, buffers);
  }

 private:
  // One read served from the answer. The object is a stackless coroutine that moves itself into
  // each lower read as the completion handler, so whatever must survive a wait has to be a member,
  // not a local.
  template <class Buffers, class Handler>
  class ReadOp : public beast::async_base<Handler, executor_type>, boost::asio::coroutine {
   public:
    template <class H>
    ReadOp(H&& handler, UpgradeGuard& guard, const Buffers& buffers)
        : beast::async_base<Handler, executor_type>(std::forward<H>(handler), guard.get_executor()),
          guard_(guard),
          buffers_(buffers) {
      (*this)({}, 0, false);
    }

    // `cont` is false only for the call from the constructor. complete() then posts the handler
    // instead of calling it inside the initiating function, which matters when the answer can be
    // served without any wait.
    void operator()(beast::error_code ec, size_t n, bool cont = true) {
      UpgradeAnswer& answer = *guard_.answer_;
      BOOST_ASIO_CORO_REENTER(*this) {
        while (answer.Current() == UpgradeAnswer::Verdict::NeedMore) {
          // After the move this object is spent; the coroutine goes on in the moved copy, with the
          // read's result in `ec` and `n`.
          BOOST_ASIO_CORO_YIELD guard_.next_.async_read_some(answer.Prepare(), std::move(*this));
          if (ec) {
            // End settles the verdict as Refused, so the branch below reports the error, with a
            // stream that ended mid-head already translated.
            answer.End(ec);
            break;
          }
          answer.Commit(n);
        }
        // `n` still holds the size of the last lower read; from here it counts the bytes given to
        // the caller.
        n = 0;
        if (answer.Current() == UpgradeAnswer::Verdict::Refused) {
          // The answer is kept after a refusal, so AnswerStatus can still tell the status and a
          // further read fails the same way.
          ec = answer.Error();
        } else {
          ec = {};
          // The head is handed on alone: the library's handshake keeps only a
          // small buffer for what follows it.
          const bool inHead = answer.HeadLeft() > 0;
          // Take stops at the end of the head by itself. With a head of 130 bytes, 20 frame bytes
          // behind it and a 1536-byte buffer, this read returns 130 and the next one 20.
          for (const auto piece : beast::buffers_range_ref(buffers_)) {
            const size_t got = answer.Take(piece);
            n += got;
            // The second test covers a head that ends exactly at the end of a piece: without it
            // the next piece would take frame bytes in the same read.
            if (got < piece.size() || (inHead && answer.HeadLeft() == 0))
              break;
          }
          // Pass destroys the answer, so `answer` must not be used after this.
          if (answer.Drained())
            guard_.Pass();
        }
        this->complete(cont, ec, n);
      }
    }

   private:
    UpgradeGuard& guard_;
    Buffers buffers_;
  };

  // Saves the status before the answer goes, as AnswerStatus may be asked afterwards.
  void Pass() {
    passedStatus_ = answer_->Status();
    answer_.reset();
  }

  Next next_;
  std::unique_ptr<UpgradeAnswer> answer_ = std::make_unique<UpgradeAnswer>();
  unsigned passedStatus_ = 0;
};

// The WebSocket library finds this overload through the guard's type when it shuts a connection
// down; the guard has nothing of its own to close, so the layer below does the work.
template <class Next>
void teardown(beast::role_type role, UpgradeGuard<Next>& guard, beast::error_code& ec) {
  using beast::websocket::teardown;
  teardown(role, guard.next_layer(), ec);
}

// The asynchronous counterpart; the using declaration adds the library's own overloads to those
// found by argument type.
template <class Next, class Handler>
void async_teardown(beast::role_type role, UpgradeGuard<Next>& guard, Handler&& handler) {
  using beast::websocket::async_teardown;
  async_teardown(role, guard.next_layer(), std::forward<Handler>(handler));
}

// Hides the transport type, so Open can treat plain and TLS sessions alike.
class SessionBase : public std::enable_shared_from_this<SessionBase> {
 public:
  virtual ~SessionBase() = default;
  virtual void Run() = 0;
  virtual void Send(std::string bytes) = 0;
  virtual void Close() = 0;
};

// Lives as long as a pending operation holds it: each handler captures `self`, while the Link's
// functions hold it weakly. All members are meant for the I/O side; the main thread is reached
// through Deliver.
template <class Next>
class Session final : public SessionBase {
 public:
  Session(NetClient& client, WsOptions options, Url url, std::shared_ptr<WsConnection::Link> link)
      : client_(client),
        options_(std::move(options)),
        url_(std::move(url)),
        link_(std::move(link)),
        pingTimer_(client.Io()) {}

  // A connection always reports its end, even one torn down by a failure
  // inside the I/O library.
  ~Session() override {
    // Reached with ended_ unset when the pending handlers were destroyed without End having run.
    // Only the link is captured, as the session itself is going away.
    if (!ended_) {
      Deliver(link_, [](WsConnection::Link& l) {
        if (l.owner)
          l.owner->OnEndDelivered();
        if (l.events.onError)
          l.events.onError("connection ended unexpectedly", std::nullopt);
      });
    }
  }

  void Run() override {
    auto self = Self();
    connect_ = ConnectLoop::Start(client_, url_.host, url_.port, options_.connectTimeout,
                                  [self](ConnectOutcome outcome, tcp::socket socket) {
                                    self->connect_.reset();
                                    // The result may arrive after End, so a late socket is simply
                                    // dropped here.
                                    if (self->ended_)
                                      return;
                                    if (outcome.error) {
                                      self->End(false, 0, "connect failed: " + outcome.text);
                                      return;
                                    }
                                    self->OnConnected(std::move(socket));
                                  });
  }

  void Send(std::string bytes) override {
    if (ended_ || !open_)
      return;
    outbox_.push_back(std::move(bytes));
    // The library allows one write at a time, and the front entry is the one in flight. Sending A
    // then B: A makes the size 1 and starts, B makes it 2 and waits until A's completion starts
    // it.
    if (outbox_.size() == 1)
      WriteNext();
  }

  void Close() override {
    if (ended_)
      return;
    // Before the upgrade is done there is no peer to exchange close frames with, so the transport
    // is just shut.
    if (!open_) {
      End(false, 0, "closed before open", /*silent=*/true);
      return;
    }
    // Stops the ping chain at its next tick, so no silence or ping error is raised there while the
    // close is under way.
    closing_ = true;
    auto self = Self();
    // The result is ignored on purpose: a failed close handshake ends the session too.
    ws_->async_close(websocket::close_code::normal, [self](const boost::system::error_code&) {
      self->End(false, 0, "closed", /*silent=*/true);
    });
  }

 private:
  std::shared_ptr<Session> Self() { return std::static_pointer_cast<Session>(shared_from_this()); }

  void OnConnected(tcp::socket socket);
  void Handshake();
  void OnOpen() {
    open_ = true;
    // Silence is measured from the opening until the first frame arrives.
    lastFrame_ = Clock::now();
    Deliver(link_, [](WsConnection::Link& l) {
      if (l.owner)
        l.owner->OnOpenDelivered();
      if (l.events.onOpen)
        l.events.onOpen();
    });
    ReadNext();
    SchedulePing();
  }

  // Keeps one read pending for as long as the connection is open. The library handles control
  // frames only while reading, so without it pongs and the peer's close would go unnoticed.
  void ReadNext() {
    auto self = Self();
    ws_->async_read(buffer_, [self](const boost::system::error_code& ec, size_t) {
      if (self->ended_)
        return;
      if (ec) {
        if (ec == websocket::error::closed) {
          const auto reason = self->ws_->reason();
          self->End(true, reason.code, std::string(reason.reason.c_str()));
        } else if (ec == beast::http::error::end_of_stream || ec == boost::asio::error::eof ||
                   ec == boost::asio::error::connection_reset) {
          // 101 is the status the upgrade was answered with; End passes it to onError, which tells
          // these failures from those before an answer.
          self->End(false, 101, "TCP Stream closed unexpectedly by the remote server");
        } else if (ec == websocket::error::message_too_big) {
          self->End(false, 101, "message too big");
        } else {
          self->End(false, 101, ec.message());
        }
        return;
      }
      self->lastFrame_ = Clock::now();
      // Copied out before the buffer is emptied, and emptied because async_read appends to what is
      // there.
      std::string data = beast::buffers_to_string(self->buffer_.data());
      self->buffer_.consume(self->buffer_.size());
      // Describes the message just read, so it is fetched before the next read starts.
      const bool binary = self->ws_->got_binary();
      Deliver(self->link_, [data = std::move(data), binary](WsConnection::Link& l) mutable {
        if (binary) {
          if (l.events.onBinary)
            l.events.onBinary(std::move(data));
        } else if (l.events.onText) {
          l.events.onText(std::move(data));
        }
      });
      self->ReadNext();
    });
  }

  void WriteNext() {
    auto self = Self();
    ws_->binary(true);
    // The write refers to the string inside the queue. It stays at the front until completion, and
    // push_back on a deque leaves references to its elements valid.
    ws_->async_write(boost::asio::buffer(outbox_.front()),
                     [self](const boost::system::error_code& ec, size_t) {
                       if (self->ended_)
                         return;
                       if (ec) {
                         self->End(false, 101, "send failed: " + ec.message());
                         return;
                       }
                       self->outbox_.pop_front();
                       if (!self->outbox_.empty())
                         self->WriteNext();
                     });
  }

  // Rearms itself after each tick, and checks for silence before pinging. Since the check runs
  // only on ticks, the end can come up to one interval late: with an interval of 10 s and a limit
  // of 25 s, ticks at 10 and 20 s pass and the one at 30 s ends the connection.
  void SchedulePing() {
    auto self = Self();
    pingTimer_.expires_after(options_.pingInterval);
    pingTimer_.async_wait([self](const boost::system::error_code& ec) {
      // End cancels the timer, which shows up here as an error and breaks the chain.
      if (ec || self->ended_ || self->closing_)
        return;
      const auto silent = Clock::now() - self->lastFrame_;
      if (silent >= self->options_.silenceLimit) {
        self->End(false, 101,
                  "no frame received for " + std::to_string(self->options_.silenceLimit.count()) +
                      " ms; closing");
        return;
      }
      // One ping at a time, so pingSent_ belongs to the pong that answers it. While a pong is
      // missing, further ticks only watch the silence.
      if (!self->pingOutstanding_) {
        self->pingOutstanding_ = true;
        self->pingSent_ = Clock::now();
        self->ws_->async_ping({}, [self](const boost::system::error_code& pingError) {
          if (pingError && !self->ended_)
            self->End(false, 101, "ping failed: " + pingError.message());
        });
      }
      self->SchedulePing();
    });
  }

  // Called by the library for ping, pong and close frames; each of them counts as a sign of life.
  // A pong nobody asked for leaves the latency alone.
  void OnControl(websocket::frame_type kind) {
    lastFrame_ = Clock::now();
    if (kind == websocket::frame_type::pong && pingOutstanding_) {
      pingOutstanding_ = false;
      const auto rtt =
          std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - pingSent_);
      link_->latencyMs.store(rtt.count());
    }
  }

  // Ends the connection once: one OnClosed or OnError (none when silent).
  void End(bool byPeerClose, uint16_t code, std::string text, bool silent = false) {
    if (ended_)
      return;
    // Set before anything is cancelled or closed: the handlers that fail as a result see it,
    // return, and let go of the session.
    ended_ = true;
    pingTimer_.cancel();
    if (auto loop = connect_.lock())
      loop->Cancel();
    connect_.reset();
    boost::system::error_code ignored;
    if (ws_)
      beast::get_lowest_layer(*ws_).socket().close(ignored);
    // Silent still tells the handle, so its state can move on; only the user's callbacks are left
    // out.
    if (silent) {
      Deliver(link_, [](WsConnection::Link& l) {
        if (l.owner)
          l.owner->OnEndDelivered();
      });
      return;
    }
    if (byPeerClose) {
      Deliver(link_, [code, text = std::move(text)](WsConnection::Link& l) mutable {
        if (l.owner)
          l.owner->OnEndDelivered();
        if (l.events.onClosed)
          l.events.onClosed(code, std::move(text));
      });
      return;
    }
    // Code 0 means no answer was read and becomes an empty status.
    std::optional<unsigned> status;
    if (code != 0)
      status = code;
    Deliver(link_, [status, text = std::move(text)](WsConnection::Link& l) mutable {
      if (l.owner)
        l.owner->OnEndDelivered();
      if (l.events.onError)
        l.events.onError(std::move(text), status);
    });
  }

  NetClient& client_;
  WsOptions options_;
  Url url_;
  std::shared_ptr<WsConnection::Link> link_;
  // Weak: the running loop holds this session through its handler, and its
  // own waits hold the loop; a strong hold back would keep both alive for
  // good when a stopping client drops those waits unrun.
  std::weak_ptr<ConnectLoop> connect_;
  // Empty until there is a connected socket to build it from, so End has to test it.
  std::optional<websocket::stream<UpgradeGuard<Next>>> ws_;
  // Capped at the message limit: the buffer's doubling would otherwise take
  // up to twice the limit for a message sent in pieces.
  beast::flat_buffer buffer_{WsConnection::kMaxMessageBytes};
  std::deque<std::string> outbox_;
  boost::asio::steady_timer pingTimer_;
  Clock::time_point lastFrame_{};
  Clock::time_point pingSent_{};
  bool pingOutstanding_ = false;
  bool open_ = false;
  bool closing_ = false;
  bool ended_ = false;
};

template <>
void Session<beast::tcp_stream>::OnConnected(tcp::socket socket) {
  ws_.emplace(std::move(socket));
  Handshake();
}

template <>
void Session<beast::ssl_stream<beast::tcp_stream>>::OnConnected(tcp::socket socket) {
  // The SSL object takes its own reference to the native context, so a policy change during the
  // session does no harm to it.
  ws_.emplace(std::move(socket), *client_.Tls().ClientContext());
  auto& tls = ws_->next_layer().next_layer();
  // SNI carries host names only; an IP literal must not be sent in it.
  if (!IsIpLiteral(url_.host))
    SSL_set_tlsext_host_name(tls.native_handle(), url_.host.c_str());
  // The context checks the certificate chain, this callback the name in it. It has to be in place
  // before the handshake starts.
  tls.set_verify_callback(ssl::host_name_verification(url_.host));
  beast::get_lowest_layer(*ws_).expires_after(options_.connectTimeout);
  auto self = Self();
  tls.async_handshake(ssl::stream_base::client, [self](const boost::system::error_code& ec) {
    if (self->ended_)
      return;
    if (ec) {
      self->End(false, 0, "TLS handshake failed: " + ec.message());
      return;
    }
    self->Handshake();
  });
}

// Sends the upgrade over the finished transport. The deadline is set afresh, so the TLS handshake
// and the upgrade each get a whole connectTimeout.
template <class Next>
void Session<Next>::Handshake() {
  auto self = Self();
  beast::get_lowest_layer(*ws_).expires_after(options_.connectTimeout);
  ws_->set_option(websocket::stream_base::decorator(
      [headers = options_.headers](websocket::request_type& request) {
        // set replaces a field of the same name instead of adding a second one.
        for (const auto& [name, value] : headers)
          request.set(name, value);
      }));
  ws_->read_message_max(WsConnection::kMaxMessageBytes);
  // Weak, because the stream belongs to the session: a strong capture would make the session keep
  // itself alive.
  ws_->control_callback(
      [weak = std::weak_ptr<Session>(self)](websocket::frame_type kind, beast::string_view) {
        if (auto s = weak.lock())
          s->OnControl(kind);
      });
  ws_->async_handshake(
      url_.HostHeader(), url_.Target(), [self](const boost::system::error_code& ec) {
        if (self->ended_)
          return;
        // The deadline would otherwise go on to cut off the open connection; silenceLimit takes
        // over from here.
        beast::get_lowest_layer(*self->ws_).expires_never();
        if (ec) {
          // A refusal with 403 gives status 403; 0 means no whole head was read.
          const unsigned status = self->ws_->next_layer().AnswerStatus();
          // A status means the server answered the upgrade.
          self->End(false, static_cast<uint16_t>(status), "handshake failed: " + ec.message());
          return;
        }
        self->OnOpen();
      });
}

}  // namespace

// Returns a connection in each case, also when it refuses; the reason then arrives as onError
// through the main-thread queue.
std::unique_ptr<WsConnection> WsConnection::Open(NetClient& client,
                                                 WsOptions options,
                                                 WsEvents events) {
  auto link = std::make_shared<Link>();
  link->client = &client;
  link->events = std::move(events);
  auto connection = std::make_unique<WsConnection>(link);
  link->owner = connection.get();

  std::optional<Url> url = Url::Parse(options.url);
  auto refuse = [&](std::string text) {
    Deliver(link, [text = std::move(text)](Link& l) mutable {
      if (l.owner)
        l.owner->OnEndDelivered();
      if (l.events.onError)
        l.events.onError(std::move(text), std::nullopt);
    });
  };
  if (!url || (url->scheme != "ws" && url->scheme != "wss")) {
    refuse("not a websocket address");
    return connection;
  }
  // Checked before a session exists, so a refused host is never contacted.
  if (!url->IsSecure() && !client.Tls().IsPlainAllowed(url->host)) {
    refuse("plain ws refused for host " + url->host);
    return connection;
  }
  if (auto bad = RefusedHeader(options.headers)) {
    refuse("header refused (line break or empty name): " + *bad);
    return connection;
  }
  std::shared_ptr<SessionBase> session;
  if (url->IsSecure()) {
    session = std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(
        client, std::move(options), *url, link);
  } else {
    session = std::make_shared<Session<beast::tcp_stream>>(client, std::move(options), *url, link);
  }
  // The session owns the link, so strong references in the link's functions would form a cycle and
  // neither would be freed.
  std::weak_ptr<SessionBase> weak = session;
  auto gate = client.Gate();
  link->send = [weak, gate](std::string bytes) {
    // The lock is taken on the I/O side at the time of running; a send or close for a session that
    // is gone does nothing.
    gate->Post([weak, bytes = std::move(bytes)]() mutable {
      if (auto s = weak.lock())
        s->Send(std::move(bytes));
    });
  };
  link->close = [weak, gate] {
    gate->Post([weak] {
      if (auto s = weak.lock())
        s->Close();
    });
  };
  // Posted last, after the link's functions are set. This strong reference carries the session
  // until Run hands it to the connect handler.
  gate->Post([session] { session->Run(); });
  return connection;
}

WsConnection::WsConnection(std::shared_ptr<Link> link) : link_(std::move(link)) {}

// Unbinds first, so no queued event reaches the dying handle; the session still gets its close
// through the link.
WsConnection::~WsConnection() {
  Unbind();
  if (state_ == State::Connecting || state_ == State::Open)
    Close();
}

void WsConnection::Send(std::string bytes) {
  // state_ follows delivered events, so bytes sent before the open event has run are dropped, not
  // queued.
  if (state_ != State::Open || !link_->send)
    return;
  link_->send(std::move(bytes));
}

void WsConnection::Close() {
  if (state_ == State::Closed || state_ == State::Closing)
    return;
  // Set at once rather than on delivery, which makes a second Close do nothing and stops further
  // sends.
  state_ = State::Closing;
  if (link_->close)
    link_->close();
}

// Silences user callbacks and handle updates alike; the connection itself stays up until Close.
void WsConnection::Unbind() {
  link_->bound = false;
  link_->owner = nullptr;
}

int64_t WsConnection::LatencyMs() const {
  return link_->latencyMs.load();
}

}  // namespace NetIo
