#pragma once
// NetClient: the HTTP and WebSocket client the carriers run on.
//
// One Asio I/O thread does every connect, TLS handshake, read and write.
// Whatever the I/O side has to tell the game it posts into a queue of
// completions; Poll, on the main thread, runs the completions queued so far
// (in order) and then the main-thread timers that are due. Nothing of the
// game runs on the I/O thread. Poll is meant to run once per frame (the
// network facade does it first thing in its Update; the log shipping does
// it in its own per-frame step); several callers may poll, each completion
// runs once.
//
// The client also holds the process-wide pieces of the library: the
// address provider every TCP connect asks for its candidates, the client's
// diagnostics logger and the TLS policy.
//
// Shared() is the process's client, made on first use and kept to the end.
// Tests make their own for isolation. Destruction stops the I/O thread and
// drops completions not yet run.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "net/io/MainThreadScheduler.h"
#include "net/io/TlsPolicy.h"
#include "net/networks/AddressProvider.h"

namespace boost::asio {
class io_context;
}

namespace NetIo {

class IClientLogger;

// IoGate: a way onto the I/O thread that stays safe after the client is
// gone (Post then returns false and drops the work). Threads that outlive
// a request (DNS look-ups) and main-thread handles reach the I/O side only
// through it.
class IoGate {
 public:
  explicit IoGate(boost::asio::io_context& io) : io_(&io) {}
  bool Post(std::function<void()> work);
  void Close();

 private:
  std::mutex mutex_;
  boost::asio::io_context* io_;
};

class NetClient {
 public:
  NetClient();
  ~NetClient();
  NetClient(const NetClient&) = delete;
  NetClient& operator=(const NetClient&) = delete;

  static NetClient& Shared();

  boost::asio::io_context& Io();
  const std::shared_ptr<IoGate>& Gate() const { return gate_; }

  // Any thread: queue `completion` for the next Poll.
  void PostToMain(std::function<void()> completion);
  // Main thread: run the completions queued so far, then due timers.
  size_t Poll();

  MainThreadScheduler& Timers() { return timers_; }
  Kelvra::CoreImpl::Networks::AddressProvider& Addresses() { return addresses_; }
  TlsPolicy& Tls() { return tls_; }

  void SetLogger(std::shared_ptr<IClientLogger> logger);
  std::shared_ptr<IClientLogger> Logger() const;

  // Any thread. Why the last HTTP exchange could not reach its server
  // (connect, name look-up or TLS handshake); forgotten once one reaches
  // it. Callers that give up waiting for the back end tell the person why.
  void NoteUnreachable(std::string why);
  void NoteReached();
  std::string LastUnreachable() const;

 private:
  struct IoState;
  std::unique_ptr<IoState> io_;
  std::shared_ptr<IoGate> gate_;
  std::thread thread_;

  std::mutex queueMutex_;
  std::deque<std::function<void()>> queue_;
  // Set while the client is torn down: completions are dropped.
  bool closing_ = false;

  MainThreadScheduler timers_;
  Kelvra::CoreImpl::Networks::AddressProvider addresses_;
  TlsPolicy tls_;

  mutable std::mutex loggerMutex_;
  std::shared_ptr<IClientLogger> logger_;
  std::string unreachable_;  // under loggerMutex_
};

}  // namespace NetIo
