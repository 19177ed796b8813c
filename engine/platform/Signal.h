#pragma once
// Signal<Args...>: the engine's one event type (a control's click or value
// change, an event trigger's entry, a gesture's or the gesture manager's
// events).
//
// - AddListener returns a handle that RemoveListener takes; listeners run in
//   the order added. RemoveAllListeners drops every one.
// - A listener may add or remove listeners during a call: one removed is not
//   called again, one added is called from the next Invoke.
// - A listener that invokes the signal again is not re-entered (the others
//   are called).
// - An error a listener raises is reported under the signal's name and the
//   others still run.
// - Invoking allocates nothing: a removal during a call only blanks its
//   slot, and the list is compacted when the outermost call returns.
// Main thread only.
#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/ErrorReporter.h"

namespace Engine {

template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;
  using Handle = int;

  // `where` names the signal in error reports.
  explicit Signal(std::string_view where = "Signal") : where_(where) {}

  Handle AddListener(Listener listener) {
    listeners_.push_back({++lastHandle_, std::move(listener)});
    return lastHandle_;
  }
  // False when the handle is not (or no longer) one of ours.
  bool RemoveListener(Handle handle) {
    if (handle == 0)
      return false;
    for (size_t i = 0; i < listeners_.size(); ++i)
      if (listeners_[i].handle == handle) {
        Drop(i);
        return true;
      }
    return false;
  }
  void RemoveAllListeners() {
    if (depth_ == 0) {
      listeners_.clear();
      return;
    }
    for (size_t i = 0; i < listeners_.size(); ++i)
      Drop(i);
  }
  size_t ListenerCount() const {
    size_t n = 0;
    for (const Entry& e : listeners_)
      n += e.handle != 0 ? 1u : 0u;
    return n;
  }

  void Invoke(Args... args) {
    if (listeners_.empty())
      return;
    ++depth_;
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
      // A blank slot, or one whose listener is running further up.
      if (listeners_[i].handle == 0 || !listeners_[i].fn)
        continue;
      // Moved out for the call, so a listener that adds listeners (and
      // grows the list) does not pull the running function from under it.
      Listener fn = std::move(listeners_[i].fn);
      const Handle h = listeners_[i].handle;
      ErrorReporter::Guard(where_, [&] { fn(args...); });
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
  void Drop(size_t i) {
    if (depth_ > 0) {
      // The running listener's function is out of its slot; it goes back
      // nowhere once its slot is blank.
      listeners_[i].handle = 0;
      listeners_[i].fn = nullptr;
      dirty_ = true;
    } else {
      listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }

  std::vector<Entry> listeners_;
  std::string_view where_;
  Handle lastHandle_ = 0;
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace Engine
