/*
 * Runs a function on its own thread and lets the owner ask it to stop through state shared by the
 * source and its tokens.
 */
#include "engine/platform/BackgroundTask.h"

namespace Engine {

bool CancellationToken::IsCancellationRequested() const {
  return state_ != nullptr && state_->cancelled.load();
}

bool CancellationToken::WaitFor(std::chrono::milliseconds period) const {
  // A default-constructed token has no source that could cancel it, so the full period passes.
  if (state_ == nullptr) {
    std::this_thread::sleep_for(period);
    return false;
  }
  std::unique_lock lock(state_->mutex);
  // The predicate ignores spurious wake-ups and returns true at once if cancellation came earlier.
  return state_->wake.wait_for(lock, period, [this] { return state_->cancelled.load(); });
}

void CancellationSource::Cancel() {
  {
    // Under the lock, so a waiter between its check and its sleep is not missed.
    std::lock_guard lock(state_->mutex);
    state_->cancelled.store(true);
  }
  state_->wake.notify_all();
}

BackgroundTask::BackgroundTask(std::function<void(const CancellationToken&)> work)
    : finished_(std::make_shared<std::atomic<bool>>(false)) {
  // The thread holds its own shares of the state and flag, and uses nothing of the task object.
  thread_ = std::thread([token = source_.Token(), finished = finished_, work = std::move(work)] {
    work(token);
    finished->store(true);
  });
}

BackgroundTask::~BackgroundTask() {
  Cancel();
  Join();
}

void BackgroundTask::Join() {
  if (thread_.joinable())
    thread_.join();
}

}  // namespace Engine
