#pragma once
// UiEvent<Args...>: a control's event (a button's click, a slider's value
// change). Listeners run in the order added, over a copy of the list, so a
// listener may add or remove listeners (changes apply from the next
// Invoke); an error a listener raises is reported and the others still run.
#include <functional>
#include <utility>
#include <vector>

#include "engine/platform/ErrorReporter.h"

namespace Engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    if (listeners_.empty())
      return;
    const auto copy = listeners_;
    for (const auto& l : copy)
      if (l)
        ErrorReporter::Guard("UiEvent", [&] { l(args...); });
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace Engine
