#pragma once
// ConnectLoop: our own TCP connect over the address provider's candidates,
// on the I/O thread. For each candidate in sequence order: an any-address
// (all zeros) fails at once with "address not available"; otherwise a
// socket of the candidate's family connects, bounded by the connect
// timeout. Every failed candidate calls ConnectionFailed once and the loop
// moves on; the first success ends it. When DNS is due, the lookup runs on
// a thread of its own and the loop waits at most the connect timeout for it
// ("DNS resolve timed out!"), so the I/O thread never blocks. An error of
// the sequence itself (DNS failure or time-out, EnumFailedVersion) ends the
// connect with that error; a sequence that ends without success reports the
// last candidate's error. Cancel ends a running loop with
// operation_aborted. Internal to the client.
//
// Ownership: a running loop is kept alive only by its own pending waits and
// keeps its handler until it ends. Its owner holds it weakly (the handler
// usually holds the owner): when the client stops, the dropped waits free
// the loop, its handler and whatever that held.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include "net/networks/AddressProvider.h"

namespace NetIo {

class NetClient;
class IoGate;

struct ConnectOutcome {
  boost::system::error_code error;
  // Readable reason when `error` is set.
  std::string text;
  // Every candidate failed by its connect time-out.
  bool timedOut = false;
};

class ConnectLoop : public std::enable_shared_from_this<ConnectLoop> {
 public:
  using Handler = std::function<void(ConnectOutcome, boost::asio::ip::tcp::socket)>;

  static std::shared_ptr<ConnectLoop> Start(NetClient& client,
                                            std::string host,
                                            uint16_t port,
                                            std::chrono::milliseconds connectTimeout,
                                            Handler handler);
  // I/O thread.
  void Cancel();

  ConnectLoop(NetClient& client,
              std::string host,
              uint16_t port,
              std::chrono::milliseconds connectTimeout,
              Handler handler);

 private:
  void Next();
  void TryCandidate(const Kelvra::CoreImpl::Networks::IpAddress& address);
  void StartDns();
  void Finish(ConnectOutcome outcome);

  boost::asio::io_context& io_;
  std::shared_ptr<IoGate> gate_;
  Kelvra::CoreImpl::Networks::AddressProvider& provider_;
  std::string host_;
  uint16_t port_;
  std::chrono::milliseconds connectTimeout_;
  Handler handler_;
  std::optional<Kelvra::CoreImpl::Networks::AddressProvider::Enumerator> enumerator_;
  boost::asio::ip::tcp::socket socket_;
  boost::asio::steady_timer timer_;
  // Raised for every wait (connect attempt, DNS) so a late completion of an
  // earlier wait is recognised and ignored.
  uint64_t waitId_ = 0;
  bool finished_ = false;
  bool cancelled_ = false;
  bool allTimedOut_ = true;
  bool anyCandidate_ = false;
  ConnectOutcome last_;
};

}  // namespace NetIo
