#pragma once
// GestureEvent<Args...>: the event of a gesture or of the gesture manager.
// AddListener returns a handle that RemoveListener takes; listeners run in
// the order added. A listener may add or remove listeners during a call:
// one removed is not called again, one added is called from the next
// Invoke. A listener that invokes the event again is not re-entered. An
// error a listener raises is reported and the others still run. Invoking
// allocates nothing (a removal during a call only blanks its slot; the list
// is compacted when the outermost call returns).
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/platform/ErrorReporter.h"

namespace Engine {

template <class... Args>
class GestureEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using Handle = int;

  Handle AddListener(Listener listener) {
    listeners_.push_back({++lastHandle_, std::move(listener)});
    return lastHandle_;
  }
  void RemoveListener(Handle handle) {
    for (size_t i = 0; i < listeners_.size(); ++i)
      if (listeners_[i].handle == handle) {
        if (depth_ > 0) {
          listeners_[i].handle = 0;
          listeners_[i].fn = nullptr;
          dirty_ = true;
        } else {
          listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return;
      }
  }
  size_t ListenerCount() const {
    size_t n = 0;
    for (const Entry& e : listeners_)
      n += e.handle != 0 ? 1u : 0u;
    return n;
  }

  void Invoke(Args... args) {
    ++depth_;
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
      // A blank slot, or one whose listener is running further up (an
      // Invoke from inside a listener does not call it again).
      if (listeners_[i].handle == 0 || !listeners_[i].fn)
        continue;
      // Moved out for the call, so a listener that adds listeners (and
      // grows the list) does not pull the running function from under it.
      Listener fn = std::move(listeners_[i].fn);
      const Handle h = listeners_[i].handle;
      ErrorReporter::Guard("GestureEvent", [&] { fn(args...); });
      // Slots keep their index during a call (removals only blank them).
      if (listeners_[i].handle == h)
        listeners_[i].fn = std::move(fn);
    }
    if (--depth_ == 0 && dirty_) {
      std::erase_if(listeners_, [](const Entry& e) { return e.handle == 0; });
      dirty_ = false;
    }
  }

 private:
  struct Entry {
    Handle handle = 0;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  Handle lastHandle_ = 0;
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace Engine
