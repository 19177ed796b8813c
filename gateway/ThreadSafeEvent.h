#pragma once
// ThreadSafeEvent<Args...>: an event for the gateway's worker threads.
// Subscribe and Unsubscribe are safe from any thread; Raise calls the
// handlers subscribed when it starts, in subscription order, outside the
// lock (a handler may subscribe, unsubscribe or raise again). A handler's
// error reaches the raiser.
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace NetProto {

template <class... Args>
class ThreadSafeEvent {
 public:
  using Handler = std::function<void(Args...)>;

  uint64_t Subscribe(Handler handler) {
    std::lock_guard lock(mutex);
    handlers.emplace_back(++lastId, std::move(handler));
    return lastId;
  }
  void Unsubscribe(uint64_t id) {
    std::lock_guard lock(mutex);
    std::erase_if(handlers, [id](const auto& h) { return h.first == id; });
  }
  void Clear() {
    std::lock_guard lock(mutex);
    handlers.clear();
  }
  bool HasSubscribers() const {
    std::lock_guard lock(mutex);
    return !handlers.empty();
  }
  void Raise(Args... args) const {
    std::vector<std::pair<uint64_t, Handler>> snapshot;
    {
      std::lock_guard lock(mutex);
      snapshot = handlers;
    }
    for (const auto& [id, handler] : snapshot)
      handler(args...);
  }

 private:
  mutable std::mutex mutex;
  std::vector<std::pair<uint64_t, Handler>> handlers;
  uint64_t lastId = 0;
};

}  // namespace NetProto
