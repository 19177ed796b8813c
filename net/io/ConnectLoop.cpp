/*
 * Opens a TCP connection to a host by trying its candidate addresses one at a time, and gives the
 * handler either the connected socket or an error, once. Next asks the address enumerator for a
 * step and then tries a candidate, starts a DNS lookup or finishes; a failed attempt or a finished
 * lookup leads back to Next. Every wait takes a new number from waitId_, and whichever of timer,
 * connect, lookup or Cancel comes first raises it again, so the late ones see a different number
 * and do nothing. Only the lookup itself runs on a thread of its own.
 */
#include "net/io/ConnectLoop.h"

#include <thread>

#include <boost/asio/error.hpp>
#include <boost/asio/post.hpp>

#include "net/io/NetClient.h"
#include "net/io/Url.h"

namespace NetIo {

using Kelvra::CoreImpl::Networks::AddressProvider;
using Kelvra::CoreImpl::Networks::IpAddress;

std::shared_ptr<ConnectLoop> ConnectLoop::Start(NetClient& client,
                                                std::string host,
                                                uint16_t port,
                                                std::chrono::milliseconds connectTimeout,
                                                Handler handler) {
  auto loop = std::make_shared<ConnectLoop>(client, std::move(host), port, connectTimeout,
                                            std::move(handler));
  // The first step is posted, so the handler is not called from inside Start. It also runs after
  // the shared_ptr exists, which shared_from_this in the later steps needs.
  boost::asio::post(client.Io(), [loop] { loop->Next(); });
  return loop;
}

ConnectLoop::ConnectLoop(NetClient& client,
                         std::string host,
                         uint16_t port,
                         std::chrono::milliseconds connectTimeout,
                         Handler handler)
    : io_(client.Io()),
      gate_(client.Gate()),
      provider_(client.Addresses()),
      host_(std::move(host)),
      port_(port),
      connectTimeout_(connectTimeout),
      handler_(std::move(handler)),
      socket_(client.Io()),
      timer_(client.Io()) {}

void ConnectLoop::Cancel() {
  if (finished_)
    return;
  cancelled_ = true;
  // Raising the number makes handlers that are already queued stale; cancelling the timer and
  // closing the socket cannot take those back.
  ++waitId_;
  timer_.cancel();
  boost::system::error_code ignored;
  socket_.close(ignored);
  Finish({boost::asio::error::operation_aborted, "connect aborted", false});
}

void ConnectLoop::Finish(ConnectOutcome outcome) {
  if (finished_)
    return;
  // Set before the handler runs, so a Cancel made from inside it returns at once. The handler is
  // moved to a local, and no member is used after the call.
  finished_ = true;
  timer_.cancel();
  Handler handler = std::move(handler_);
  if (outcome.error) {
    boost::system::error_code ignored;
    socket_.close(ignored);
  }
  handler(std::move(outcome), std::move(socket_));
}

void ConnectLoop::Next() {
  // A posted Next can still run after Cancel has finished the loop.
  if (finished_)
    return;
  if (!enumerator_) {
    try {
      // Created on the first step and kept, so each later Next continues where the last one
      // stopped. An exception here becomes an outcome for the handler instead of escaping into the
      // io loop.
      enumerator_.emplace(provider_.GetAddressesEnumerable(host_, connectTimeout_).GetEnumerator());
    } catch (const std::exception& e) {
      Finish({boost::asio::error::fault, e.what(), false});
      return;
    }
  }
  IpAddress candidate;
  AddressProvider::Enumerator::Step step;
  try {
    step = enumerator_->Next(candidate);
  } catch (const std::exception& e) {
    Finish({boost::asio::error::fault, e.what(), false});
    return;
  }
  switch (step) {
    case AddressProvider::Enumerator::Step::Yield:
      TryCandidate(candidate);
      return;
    case AddressProvider::Enumerator::Step::NeedDns:
      StartDns();
      return;
    case AddressProvider::Enumerator::Step::End:
      // Without any candidate there is no last error to pass on, so one is made here. Otherwise
      // the last failure is reported, but timedOut is set only if no candidate failed in another
      // way: one refused and then one timed out gives the timed_out error with timedOut false.
      if (!anyCandidate_) {
        Finish({boost::asio::error::host_not_found, "no address for host " + host_, false});
      } else {
        last_.timedOut = allTimedOut_;
        Finish(last_);
      }
      return;
  }
}

void ConnectLoop::TryCandidate(const IpAddress& address) {
  anyCandidate_ = true;
  if (address.is_unspecified()) {
    provider_.ConnectionFailed();
    allTimedOut_ = false;
    last_ = {boost::system::errc::make_error_code(boost::system::errc::address_not_available),
             "address not available: " + address.to_string(), false};
    // Posted instead of called, so a run of unusable addresses does not nest one Next inside
    // another.
    boost::asio::post(io_, [self = shared_from_this()] { self->Next(); });
    return;
  }
  boost::system::error_code ec;
  // Each candidate gets a fresh socket, since the previous one was closed and the next address may
  // be of the other IP family.
  socket_ = boost::asio::ip::tcp::socket(io_);
  socket_.open(address.is_v6() ? boost::asio::ip::tcp::v6() : boost::asio::ip::tcp::v4(), ec);
  if (ec) {
    provider_.ConnectionFailed();
    allTimedOut_ = false;
    last_ = {ec, ec.message(), false};
    boost::asio::post(io_, [self = shared_from_this()] { self->Next(); });
    return;
  }
  const uint64_t wait = ++waitId_;
  auto self = shared_from_this();
  // A zero limit arms no timer; the attempt then lasts until the system reports a result or Cancel
  // is called.
  if (connectTimeout_ > std::chrono::milliseconds::zero()) {
    timer_.expires_after(connectTimeout_);
    timer_.async_wait([self, wait](const boost::system::error_code& timerError) {
      if (timerError || self->finished_ || wait != self->waitId_)
        return;
      // This must come before the close. Closing ends the pending connect with an error, and its
      // handler would otherwise count the same candidate as failed twice and call Next again. If
      // wait is 4, waitId_ is now 5 and that handler returns.
      ++self->waitId_;
      boost::system::error_code ignored;
      self->socket_.close(ignored);
      self->provider_.ConnectionFailed();
      self->last_ = {boost::asio::error::timed_out, "connect timed out", true};
      self->Next();
    });
  }
  socket_.async_connect(boost::asio::ip::tcp::endpoint(address, port_),
                        [self, wait](const boost::system::error_code& connectError) {
                          if (self->finished_ || wait != self->waitId_)
                            return;
                          ++self->waitId_;
                          // If the timer has already expired, its handler is queued and cancel no
                          // longer stops it; the raised number does.
                          self->timer_.cancel();
                          if (!connectError) {
                            self->Finish({});
                            return;
                          }
                          boost::system::error_code ignored;
                          self->socket_.close(ignored);
                          self->provider_.ConnectionFailed();
                          self->allTimedOut_ = false;
                          self->last_ = {connectError, connectError.message(), false};
                          self->Next();
                        });
}

void ConnectLoop::StartDns() {
  const uint64_t wait = ++waitId_;
  auto self = shared_from_this();
  // An address written as a literal needs no lookup: it is handed to the enumerator as if DNS had
  // returned it.
  if (IsIpLiteral(host_)) {
    boost::system::error_code ignored;
    enumerator_->SetDnsResult({boost::asio::ip::make_address(host_, ignored)});
    boost::asio::post(io_, [self] { self->Next(); });
    return;
  }
  // The lookup cannot be interrupted; it runs apart and reports back
  // through the gate. It holds the loop only weakly: a loop given up (time
  // out, cancel, client gone) is not kept for it.
  AddressProvider::Lookup lookup = provider_.GetLookup();
  std::weak_ptr<ConnectLoop> weak = self;
  std::thread([weak, wait, gate = gate_, lookup = std::move(lookup), host = host_] {
    std::vector<IpAddress> addresses;
    std::string failure;
    try {
      addresses = lookup(host);
    } catch (const std::exception& e) {
      failure = e.what();
      // An empty text means success further down, so an exception without a message is given one.
      if (failure.empty())
        failure = "DNS lookup failed";
    } catch (...) {
      failure = "DNS lookup failed";
    }
    gate->Post(
        [weak, wait, addresses = std::move(addresses), failure = std::move(failure)]() mutable {
          auto loop = weak.lock();
          if (!loop || loop->finished_ || wait != loop->waitId_)
            return;
          ++loop->waitId_;
          loop->timer_.cancel();
          if (!failure.empty()) {
            loop->Finish({boost::asio::error::host_not_found, failure, false});
            return;
          }
          loop->enumerator_->SetDnsResult(std::move(addresses));
          loop->Next();
        });
  }).detach();
  // The wait is armed even without a limit (then it never expires): it is
  // what keeps the loop alive while the lookup runs.
  if (connectTimeout_ > std::chrono::milliseconds::zero())
    timer_.expires_after(connectTimeout_);
  else
    timer_.expires_at(boost::asio::steady_timer::time_point::max());
  timer_.async_wait([self, wait](const boost::system::error_code& timerError) {
    if (timerError || self->finished_ || wait != self->waitId_)
      return;
    ++self->waitId_;
    // A lookup that takes too long ends the whole loop rather than moving on to another candidate.
    // Its late result finds the loop gone or finished and is dropped.
    self->Finish({boost::asio::error::timed_out,
                  Kelvra::CoreImpl::Networks::DnsTimeoutError().what(), false});
  });
}

}  // namespace NetIo
