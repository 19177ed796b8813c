#include "net/io/NetClient.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <openssl/ssl.h>

#include "net/io/IClientLogger.h"

namespace NetIo {

struct NetClient::IoState {
  boost::asio::io_context io;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work{io.get_executor()};
};

bool IoGate::Post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  if (io_ == nullptr)
    return false;
  boost::asio::post(*io_, std::move(work));
  return true;
}

void IoGate::Close() {
  std::lock_guard lock(mutex_);
  io_ = nullptr;
}

NetClient::NetClient()
    : io_(std::make_unique<IoState>()), gate_(std::make_shared<IoGate>(io_->io)) {
  // OpenSSL cleans up at exit. Initialized before the shared client is
  // complete, it cleans up after the client has stopped its I/O thread, so
  // that thread's OpenSSL state (a failed handshake's errors) is freed with it.
  OPENSSL_init_ssl(0, nullptr);
  thread_ = std::thread([state = io_.get(), this] {
    for (;;) {
      try {
        state->io.run();
        return;
      } catch (const std::exception& e) {
        // A handler that throws must not end the I/O thread.
        if (auto logger = Logger())
          logger->Exception("NetClient", "I/O handler failed", &e);
      } catch (...) {
      }
    }
  });
}

NetClient::~NetClient() {
  gate_->Close();
  io_->work.reset();
  io_->io.stop();
  if (thread_.joinable())
    thread_.join();
  {
    std::lock_guard lock(queueMutex_);
    closing_ = true;
  }
  // Handlers still waiting are destroyed here, while everything they may
  // touch on their way out still exists.
  io_.reset();
}

NetClient& NetClient::Shared() {
  static NetClient client;
  return client;
}

boost::asio::io_context& NetClient::Io() {
  return io_->io;
}

void NetClient::PostToMain(std::function<void()> completion) {
  std::lock_guard lock(queueMutex_);
  if (closing_)
    return;
  queue_.push_back(std::move(completion));
}

size_t NetClient::Poll() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(queueMutex_);
    batch.swap(queue_);
  }
  size_t ran = 0;
  for (auto& completion : batch) {
    ++ran;
    try {
      completion();
    } catch (const std::exception& e) {
      if (auto logger = Logger())
        logger->Exception("NetClient", "completion failed", &e);
    } catch (...) {
    }
  }
  return ran + timers_.Pump();
}

void NetClient::SetLogger(std::shared_ptr<IClientLogger> logger) {
  std::lock_guard lock(loggerMutex_);
  logger_ = std::move(logger);
}

std::shared_ptr<IClientLogger> NetClient::Logger() const {
  std::lock_guard lock(loggerMutex_);
  return logger_;
}

void NetClient::NoteUnreachable(std::string why) {
  std::lock_guard lock(loggerMutex_);
  unreachable_ = std::move(why);
}

void NetClient::NoteReached() {
  std::lock_guard lock(loggerMutex_);
  unreachable_.clear();
}

std::string NetClient::LastUnreachable() const {
  std::lock_guard lock(loggerMutex_);
  return unreachable_;
}

}  // namespace NetIo
