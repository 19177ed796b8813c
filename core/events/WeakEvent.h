#pragma once
// WeakEvent<Args...> (WeakEventArgs0 .. WeakEventArgs3): an event that never
// keeps its listeners alive. Listeners subscribe through their own
// WeakCallbacksStorage; the event keeps only weak delegates.
//
// Guarantees:
// - Invoke calls the live listeners in subscription order over a snapshot
//   taken at the start of the pass. A listener disposed or removed before its
//   turn is not called; dead delegates are dropped by the walks that meet
//   them (a pass, RemoveListener, IsEmpty, InitAddedEvent).
// - A listener's exception is caught and logged ("Was exception in
//   callback." on "WeakDelegate") and the pass goes on.
// - In-pass rule: a listener added during a pass is called at once with the
//   running pass's arguments (not in signal mode); it is not in that pass's
//   snapshot. The added-hook does not run for it.
// - Added-hook: InitAddedEvent installs a hook that runs for every live
//   listener at once and for each later AddListener with isWhen outside a
//   pass. The hook's own exceptions reach the caller.
// - The same callback added twice is two subscriptions.
// - Nested walks are well defined: every walk (an Invoke from inside a
//   listener of the same event, an InitAddedEvent during a pass) has its own
//   snapshot; an inner Invoke restores the outer pass's arguments when it
//   ends. The event may even be destroyed by one of its listeners: the pass
//   stops there.
// - Steady-state passes allocate nothing: snapshot buffers are kept and
//   reused (one per nesting depth).
// - Clear: WeakEventArgs0 disposes its delegates (ending the subscriptions in
//   the listeners' storages); the others only empty the list.
// Main thread only. Not copyable or movable.
#include <memory>
#include <tuple>
#include <vector>

#include "core/events/IWeakEvent.h"

namespace CoreGame {

template <class... Args>
class WeakEvent final : public IWeakEvent<Args...> {
 public:
  using Delegate = WeakDelegate<Args...>;
  using AddedHook = Callback<const Delegate&>;
  using IWeakEvent<Args...>::RemoveListener;

  WeakEvent() = default;
  explicit WeakEvent(bool isSignal) : isSignal_(isSignal) {}
  WeakEvent(const WeakEvent&) = delete;
  WeakEvent& operator=(const WeakEvent&) = delete;
  ~WeakEvent() override {
    for (WalkGuard* walk = walks_; walk; walk = walk->outer)
      walk->destroyed = true;
  }

  bool IsInvokingNow() const { return passDepth_ > 0; }
  bool IsSignal() const { return isSignal_; }
  void SetSignalMode(bool isSignal) requires(sizeof...(Args) == 1) { isSignal_ = isSignal; }

  void Invoke(CallParam<Args>... args) {
    Walk walk(*this);
    std::vector<Delegate>& snapshot = walk.Snapshot();
    auto savedArgs = currentArgs_;
    currentArgs_ = CurrentArgs(&args...);
    ++passDepth_;
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
      if (!snapshot[i].TryInvoke(args...)) {
        RemoveFirst(snapshot[i]);
      }
      if (walk.Destroyed())
        return;
    }
    --passDepth_;
    currentArgs_ = savedArgs;
  }

  Delegate AddListener(WeakCallbacksStorage& callbackStorage, Callback<Args...> callback) override {
    return AddListener(callbackStorage, std::move(callback), true);
  }

  Delegate AddListener(WeakCallbacksStorage& callbackStorage,
                       Callback<Args...> callback,
                       bool isWhen) override {
    Delegate delegate(callbackStorage, std::move(callback));
    AddStep(delegate, isWhen);
    return delegate;
  }

  bool RemoveListener(const Callback<Args...>& action) override {
    return RemoveFirstMatch([&](const Delegate& d) { return d.IsEqual(action); });
  }
  bool RemoveListener(const WeakDelegateAbstract& callback) override {
    return RemoveFirstMatch([&](const Delegate& d) { return d.IsEqual(callback); });
  }
  bool RemoveListener(const WeakCallbackAbstract& callback) override {
    return RemoveFirstMatch([&](const Delegate& d) { return d.IsEqual(callback); });
  }

  bool IsEmpty() override {
    RefreshAliveStatus();
    return delegates_.empty();
  }

  // Installs, replaces or (with an empty hook) removes the added-hook; a new
  // hook runs at once for every live listener, oldest first. A hook may
  // replace or remove the hook while it runs; the walk goes on with the hook
  // it started with.
  void InitAddedEvent(AddedHook onAddedCallback) {
    onAddedCallback_.reset();
    if (!onAddedCallback)
      return;
    auto hook = std::make_shared<AddedHook>(std::move(onAddedCallback));
    onAddedCallback_ = hook;
    Walk walk(*this);
    std::vector<Delegate>& snapshot = walk.Snapshot();
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
      if (snapshot[i].IsAlive()) {
        (*hook)(snapshot[i]);
      } else {
        RemoveFirst(snapshot[i]);
      }
      if (walk.Destroyed())
        return;
    }
  }

  void Clear() {
    if constexpr (sizeof...(Args) == 0) {
      std::vector<Delegate> old;
      old.swap(delegates_);
      for (auto& delegate : old)
        delegate.Dispose();
    } else {
      delegates_.clear();
    }
  }

  // Takes the listeners away (dead ones included) and leaves the event empty.
  std::vector<Delegate> WithdrawCurrentDelegates() requires(sizeof...(Args) == 1) {
    std::vector<Delegate> copy = delegates_;
    Clear();
    return copy;
  }

  // Replaces the listener list with a copy; no hook, no duplicate test.
  void SetDelegates(const std::vector<Delegate>& newDelegates) requires(sizeof...(Args) == 1) {
    delegates_ = newDelegates;
  }

  // Listeners held, dead ones not yet dropped included.
  std::size_t DelegateCount() const { return delegates_.size(); }

 private:
  using ArgPointers = std::tuple<std::remove_reference_t<CallParam<Args>>*...>;

  struct WalkGuard {
    bool destroyed = false;
    WalkGuard* outer = nullptr;
  };

  // One walk over a snapshot of the listeners, in a buffer of its own depth.
  class Walk {
   public:
    explicit Walk(WeakEvent& event) : event_(event), depth_(event.walkDepth_) {
      std::vector<Delegate>& buffer = Snapshot();
      buffer.assign(event.delegates_.begin(), event.delegates_.end());
      guard_.outer = event.walks_;
      event.walks_ = &guard_;
      ++event.walkDepth_;
    }
    ~Walk() {
      if (guard_.destroyed)
        return;
      Snapshot().clear();
      --event_.walkDepth_;
      event_.walks_ = guard_.outer;
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    std::vector<Delegate>& Snapshot() { return event_.Buffer(depth_); }
    bool Destroyed() const { return guard_.destroyed; }

   private:
    WeakEvent& event_;
    std::size_t depth_;
    WalkGuard guard_;
  };

  static ArgPointers CurrentArgs(std::remove_reference_t<CallParam<Args>>*... args) {
    return ArgPointers(args...);
  }

  std::vector<Delegate>& Buffer(std::size_t depth) {
    if (depth == 0)
      return invokeBuffer_;
    while (nestedBuffers_.size() < depth)
      nestedBuffers_.push_back(std::make_unique<std::vector<Delegate>>());
    return *nestedBuffers_[depth - 1];
  }

  void AddStep(const Delegate& delegate, bool isWhen) {
    if (!delegate.IsAlive())
      return;
    bool present = false;
    if (passDepth_ == 0) {
      // Dead delegates go in the same scan: an event that many short-lived
      // listeners join (every component's start-up) would otherwise keep
      // them all and make each add slower than the last.
      std::erase_if(delegates_, [&](const Delegate& d) {
        if (!d.IsAlive())
          return true;
        present = present || d.SameRecord(delegate);
        return false;
      });
    } else {
      for (const auto& d : delegates_) {
        if (d.SameRecord(delegate)) {
          present = true;
          break;
        }
      }
    }
    if (!present)
      delegates_.push_back(delegate);
    if (passDepth_ > 0) {
      if (!isSignal_) {
        std::apply([&](auto*... a) { delegate.Invoke(*a...); }, currentArgs_);
      }
    } else if (isWhen && onAddedCallback_) {
      auto hook = onAddedCallback_;  // survives the hook replacing itself
      (*hook)(delegate);
    }
  }

  void RemoveFirst(const Delegate& delegate) {
    for (auto it = delegates_.begin(); it != delegates_.end(); ++it) {
      if (it->SameRecord(delegate)) {
        delegates_.erase(it);
        return;
      }
    }
  }

  template <class Match>
  bool RemoveFirstMatch(Match match) {
    for (std::size_t i = 0; i < delegates_.size();) {
      if (!delegates_[i].IsAlive()) {
        delegates_.erase(delegates_.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      if (match(delegates_[i])) {
        Delegate found = delegates_[i];
        delegates_.erase(delegates_.begin() + static_cast<std::ptrdiff_t>(i));
        found.Dispose();
        return true;
      }
      ++i;
    }
    return false;
  }

  void RefreshAliveStatus() {
    std::erase_if(delegates_, [](const Delegate& d) { return !d.IsAlive(); });
  }

  bool isSignal_ = false;
  std::size_t passDepth_ = 0;
  std::size_t walkDepth_ = 0;
  ArgPointers currentArgs_{};
  std::vector<Delegate> delegates_;
  std::vector<Delegate> invokeBuffer_;
  std::vector<std::unique_ptr<std::vector<Delegate>>> nestedBuffers_;
  // Shared only with a running hook call, so the hook may replace itself.
  std::shared_ptr<AddedHook> onAddedCallback_;
  WalkGuard* walks_ = nullptr;
};

using WeakEventArgs0 = WeakEvent<>;
template <class TArg1>
using WeakEventArgs1 = WeakEvent<TArg1>;
template <class TArg1, class TArg2>
using WeakEventArgs2 = WeakEvent<TArg1, TArg2>;
template <class TArg1, class TArg2, class TArg3>
using WeakEventArgs3 = WeakEvent<TArg1, TArg2, TArg3>;

}  // namespace CoreGame
