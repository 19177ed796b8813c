#pragma once
// BackgroundTask: one worker thread with cooperative cancellation.
//
// The only work allowed off the main thread is work that touches nothing but
// its own state and publishes results through atomics the main thread reads
// (a sampler's figure). A task gets a CancellationToken: it polls
// IsCancellationRequested, and WaitFor sleeps for a period but wakes at once
// when cancellation is requested. Cancel() only asks; the destructor asks
// and then joins, so a task never outlives its owner. A new task replaces
// nothing: each owner holds its own. Cancel and Join are main-thread calls.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Engine {

class CancellationToken {
 public:
  struct State {
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    std::condition_variable wake;
  };

  CancellationToken() = default;
  explicit CancellationToken(std::shared_ptr<State> state) : state_(std::move(state)) {}

  bool IsCancellationRequested() const;
  // Sleeps `period` unless cancellation comes first; true when cancelled.
  bool WaitFor(std::chrono::milliseconds period) const;

 private:
  std::shared_ptr<State> state_;
};

class CancellationSource {
 public:
  CancellationSource() : state_(std::make_shared<CancellationToken::State>()) {}
  CancellationToken Token() const { return CancellationToken(state_); }
  void Cancel();
  bool IsCancellationRequested() const { return state_->cancelled.load(); }

 private:
  std::shared_ptr<CancellationToken::State> state_;
};

class BackgroundTask {
 public:
  explicit BackgroundTask(std::function<void(const CancellationToken&)> work);
  ~BackgroundTask();
  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;

  void Cancel() { source_.Cancel(); }
  bool IsCancellationRequested() const { return source_.IsCancellationRequested(); }
  // Waits for the work to return (after Cancel, or when it ends by itself).
  void Join();
  bool IsFinished() const { return finished_->load(); }

 private:
  CancellationSource source_;
  std::shared_ptr<std::atomic<bool>> finished_;
  std::thread thread_;
};

}  // namespace Engine
