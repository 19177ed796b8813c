#pragma once
// MainThreadScheduler: one-shot, cancellable timers that fire on the main
// thread, on the engine's clock (Engine::Time), when Pump runs. A timer
// due at or before the clock's current time fires at the next Pump; timers
// fire in due order (ties in scheduling order). Cancelling (or destroying
// the handle) before it fired means it never fires. A timer scheduled from
// inside a firing one waits for the next Pump. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace NetIo {

class MainThreadScheduler {
 public:
  class Timer {
   public:
    Timer() = default;
    Timer(Timer&& other) noexcept { *this = std::move(other); }
    Timer& operator=(Timer&& other) noexcept;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer() { Cancel(); }

    void Cancel();
    bool IsArmed() const;

   private:
    friend class MainThreadScheduler;
    std::weak_ptr<bool> armed_;
  };

  // Fires `action` once the clock reaches now + delayMs.
  Timer Schedule(int64_t delayMs, std::function<void()> action);
  // Runs every timer that is due; returns how many fired.
  size_t Pump();
  size_t PendingCount() const { return timers_.size(); }

 private:
  struct Entry {
    std::shared_ptr<bool> armed;
    std::function<void()> action;
  };
  std::multimap<int64_t, Entry> timers_;
};

}  // namespace NetIo
