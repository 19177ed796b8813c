#include "net/io/MainThreadScheduler.h"

#include <vector>

#include "engine/platform/Clock.h"

namespace NetIo {

MainThreadScheduler::Timer& MainThreadScheduler::Timer::operator=(Timer&& other) noexcept {
  if (this != &other) {
    Cancel();
    armed_ = std::move(other.armed_);
    other.armed_.reset();
  }
  return *this;
}

void MainThreadScheduler::Timer::Cancel() {
  if (auto armed = armed_.lock())
    *armed = false;
  armed_.reset();
}

bool MainThreadScheduler::Timer::IsArmed() const {
  auto armed = armed_.lock();
  return armed && *armed;
}

MainThreadScheduler::Timer MainThreadScheduler::Schedule(int64_t delayMs,
                                                         std::function<void()> action) {
  const int64_t due = Engine::Time::UtcNowMs() + (delayMs > 0 ? delayMs : 0);
  auto armed = std::make_shared<bool>(true);
  Timer timer;
  timer.armed_ = armed;
  timers_.emplace(due, Entry{std::move(armed), std::move(action)});
  return timer;
}

size_t MainThreadScheduler::Pump() {
  const int64_t now = Engine::Time::UtcNowMs();
  std::vector<Entry> due;
  // Cancelled timers are dropped here, so that a frame in which only they
  // came due collects (and allocates) nothing.
  while (!timers_.empty() && timers_.begin()->first <= now) {
    if (*timers_.begin()->second.armed)
      due.push_back(std::move(timers_.begin()->second));
    timers_.erase(timers_.begin());
  }
  size_t fired = 0;
  for (Entry& entry : due) {
    if (!*entry.armed)
      continue;
    *entry.armed = false;
    ++fired;
    entry.action();
  }
  return fired;
}

}  // namespace NetIo
