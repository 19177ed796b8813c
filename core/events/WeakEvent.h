#pragma once
// WeakEvent<Args...> (WeakEventArgs0 .. WeakEventArgs3): an event that never
// keeps its listeners alive. Listeners subscribe through their own
// WeakCallbacksStorage; the event keeps only weak delegates.
//
// Guarantees:
// - Invoke calls the live listeners in subscription order over a snapshot
//   taken at the start of the pass. A listener disposed or removed before its
//   turn is not called; dead delegates are dropped by the walks that meet
//   them (a pass, RemoveListener, IsEmpty, InitAddedEvent) and by an add
//   (to a long list, once it has doubled since the last such sweep).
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
//   reused (one per nesting depth). The listener lists and the state take
//   recycled blocks, so events made with short-lived objects (a customer's
//   timers) reuse the storage of those that went.
// - An event nobody ever joined holds no heap block: the listener list and
//   the walk state are made at the first listener (or the first hook given
//   as a callback). A hook given as a function and a context
//   (InitAddedHook) allocates nothing.
// - Clear: WeakEventArgs0 disposes its delegates (ending the subscriptions in
//   the listeners' storages); the others only empty the list.
// Main thread only. Not copyable or movable.
#include <memory>
#include <tuple>
#include <vector>

#include "core/events/IWeakEvent.h"
#include "engine/platform/RecycledBlocks.h"

namespace CoreGame {

template <class... Args>
class WeakEvent final : public IWeakEvent<Args...> {
 public:
  using Delegate = WeakDelegate<Args...>;
  using AddedHook = Callback<const Delegate&>;
  // A hook without state of its own: called with the context it was given.
  using AddedHookFunction = void (*)(void* context, const Delegate& listener);
  using IWeakEvent<Args...>::RemoveListener;

  WeakEvent() = default;
  explicit WeakEvent(bool isSignal) : isSignal_(isSignal) {}
  WeakEvent(const WeakEvent&) = delete;
  WeakEvent& operator=(const WeakEvent&) = delete;
  ~WeakEvent() override {
    if (!state_)
      return;
    for (WalkGuard* walk = state_->walks; walk; walk = walk->outer)
      walk->destroyed = true;
  }

  bool IsInvokingNow() const { return state_ && state_->passDepth > 0; }
  bool IsSignal() const { return isSignal_; }
  void SetSignalMode(bool isSignal) requires(sizeof...(Args) == 1) { isSignal_ = isSignal; }

  void Invoke(CallParam<Args>... args) {
    if (!state_)
      return;  // nobody ever listened
    State& state = *state_;
    Walk walk(*this);
    DelegateList& snapshot = walk.Snapshot();
    auto savedArgs = state.currentArgs;
    state.currentArgs = CurrentArgs(&args...);
    ++state.passDepth;
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
      if (!snapshot[i].TryInvoke(args...)) {
        RemoveFirst(snapshot[i]);
      }
      if (walk.Destroyed())
        return;
    }
    --state.passDepth;
    state.currentArgs = savedArgs;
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

  Delegate AddOnceListener(WeakCallbacksStorage& callbackStorage,
                           Callback<Args...> callback) override {
    Delegate delegate = Delegate::Once(callbackStorage, std::move(callback));
    AddStep(delegate, true);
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
    if (!state_)
      return true;
    RefreshAliveStatus();
    return state_->delegates.empty();
  }

  // Installs, replaces or (with an empty hook) removes the added-hook; a new
  // hook runs at once for every live listener, oldest first. A hook may
  // replace or remove the hook while it runs; the walk goes on with the hook
  // it started with.
  void InitAddedEvent(AddedHook onAddedCallback) {
    RemoveHook();
    if (!onAddedCallback)
      return;
    State& state = EnsureState();
    auto hook = std::make_shared<AddedHook>(std::move(onAddedCallback));
    state.callbackHook = hook;
    hookFunction_ = &CallCallbackHook;
    hookContext_ = &state;
    WalkHook([&](const Delegate& listener) { (*hook)(listener); });
  }

  // The same as InitAddedEvent with a hook that is a function and its
  // context (a null function removes the hook); allocates nothing.
  void InitAddedHook(AddedHookFunction function, void* context) {
    RemoveHook();
    if (!function)
      return;
    hookFunction_ = function;
    hookContext_ = context;
    WalkHook([&](const Delegate& listener) { function(context, listener); });
  }

  void Clear() {
    if (!state_)
      return;
    if constexpr (sizeof...(Args) == 0) {
      DelegateList old;
      old.swap(state_->delegates);
      for (auto& delegate : old)
        delegate.Dispose();
    } else {
      state_->delegates.clear();
    }
  }

  // Takes the listeners away (dead ones included) and leaves the event empty.
  std::vector<Delegate> WithdrawCurrentDelegates() requires(sizeof...(Args) == 1) {
    if (!state_)
      return {};
    std::vector<Delegate> copy(state_->delegates.begin(), state_->delegates.end());
    Clear();
    return copy;
  }

  // Replaces the listener list with a copy; no hook, no duplicate test.
  void SetDelegates(const std::vector<Delegate>& newDelegates) requires(sizeof...(Args) == 1) {
    if (!state_ && newDelegates.empty())
      return;
    EnsureState().delegates.assign(newDelegates.begin(), newDelegates.end());
  }

  // Listeners held, dead ones not yet dropped included.
  std::size_t DelegateCount() const { return state_ ? state_->delegates.size() : 0; }

 private:
  using DelegateList = std::vector<Delegate, Engine::RecycledAllocator<Delegate>>;
  using ArgPointers = std::tuple<std::remove_reference_t<CallParam<Args>>*...>;

  static constexpr std::size_t kSweepEveryAdd = 32;

  struct WalkGuard {
    bool destroyed = false;
    WalkGuard* outer = nullptr;
  };

  // What only an event with listeners needs: made at the first one and kept.
  struct State : Engine::RecycledStorage {
    std::size_t passDepth = 0;
    std::size_t walkDepth = 0;
    ArgPointers currentArgs{};
    DelegateList delegates;
    DelegateList invokeBuffer;
    std::vector<std::unique_ptr<DelegateList>> nestedBuffers;
    // Shared only with a running hook call, so the hook may replace itself.
    std::shared_ptr<AddedHook> callbackHook;
    WalkGuard* walks = nullptr;
    // A long list's add outside a pass at this many listeners drops the
    // dead ones first.
    std::size_t sweepAt = 0;
  };

  // One walk over a snapshot of the listeners, in a buffer of its own depth.
  // Only made while the state exists.
  class Walk {
   public:
    explicit Walk(WeakEvent& event) : state_(*event.state_), depth_(state_.walkDepth) {
      DelegateList& buffer = Snapshot();
      buffer.assign(state_.delegates.begin(), state_.delegates.end());
      guard_.outer = state_.walks;
      state_.walks = &guard_;
      ++state_.walkDepth;
    }
    ~Walk() {
      if (guard_.destroyed)
        return;
      Snapshot().clear();
      --state_.walkDepth;
      state_.walks = guard_.outer;
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    DelegateList& Snapshot() { return Buffer(state_, depth_); }
    bool Destroyed() const { return guard_.destroyed; }

   private:
    State& state_;
    std::size_t depth_;
    WalkGuard guard_;
  };

  static ArgPointers CurrentArgs(std::remove_reference_t<CallParam<Args>>*... args) {
    return ArgPointers(args...);
  }

  static DelegateList& Buffer(State& state, std::size_t depth) {
    if (depth == 0)
      return state.invokeBuffer;
    while (state.nestedBuffers.size() < depth)
      state.nestedBuffers.push_back(std::make_unique<DelegateList>());
    return *state.nestedBuffers[depth - 1];
  }

  State& EnsureState() {
    if (!state_)
      state_ = std::make_unique<State>();
    return *state_;
  }

  static void CallCallbackHook(void* context, const Delegate& listener) {
    auto hook = static_cast<State*>(context)->callbackHook;  // survives the hook replacing itself
    (*hook)(listener);
  }

  void RemoveHook() {
    hookFunction_ = nullptr;
    hookContext_ = nullptr;
    if (state_)
      state_->callbackHook.reset();
  }

  // Runs `hook` for every live listener of a snapshot, dropping dead ones.
  template <class Hook>
  void WalkHook(Hook hook) {
    if (!state_)
      return;
    Walk walk(*this);
    DelegateList& snapshot = walk.Snapshot();
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
      if (snapshot[i].IsAlive()) {
        hook(snapshot[i]);
      } else {
        RemoveFirst(snapshot[i]);
      }
      if (walk.Destroyed())
        return;
    }
  }

  // `delegate` is fresh: its record was just made, so no listener held can
  // share it (a held one, dead or alive, keeps its record's block) and there
  // is nothing to look for.
  void AddStep(const Delegate& delegate, bool isWhen) {
    if (!delegate.IsAlive())
      return;
    State& state = EnsureState();
    DelegateList& delegates = state.delegates;
    if (state.passDepth == 0 &&
        (delegates.size() < kSweepEveryAdd || delegates.size() >= state.sweepAt)) {
      // Dead ones go here too, so an event that short-lived listeners join
      // stays bounded. A short list is swept at every add, so it holds no
      // dead listener's block longer than before; a long one (every
      // behaviour's start-up joins a few) once it has doubled since the last
      // sweep, so its adds cost no scan of the others.
      RefreshAliveStatus();
      state.sweepAt = 2 * delegates.size();
    }
    delegates.push_back(delegate);
    if (state.passDepth > 0) {
      if (!isSignal_) {
        std::apply([&](auto*... a) { delegate.Invoke(*a...); }, state.currentArgs);
      }
    } else if (isWhen && hookFunction_) {
      hookFunction_(hookContext_, delegate);
    }
  }

  void RemoveFirst(const Delegate& delegate) {
    DelegateList& delegates = state_->delegates;
    for (auto it = delegates.begin(); it != delegates.end(); ++it) {
      if (it->SameRecord(delegate)) {
        delegates.erase(it);
        return;
      }
    }
  }

  template <class Match>
  bool RemoveFirstMatch(Match match) {
    if (!state_)
      return false;
    DelegateList& delegates = state_->delegates;
    for (std::size_t i = 0; i < delegates.size();) {
      if (!delegates[i].IsAlive()) {
        delegates.erase(delegates.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      if (match(delegates[i])) {
        Delegate found = delegates[i];
        delegates.erase(delegates.begin() + static_cast<std::ptrdiff_t>(i));
        found.Dispose();
        return true;
      }
      ++i;
    }
    return false;
  }

  void RefreshAliveStatus() {
    std::erase_if(state_->delegates, [](const Delegate& d) { return !d.IsAlive(); });
  }

  std::unique_ptr<State> state_;
  AddedHookFunction hookFunction_ = nullptr;
  void* hookContext_ = nullptr;
  bool isSignal_ = false;
};

using WeakEventArgs0 = WeakEvent<>;
template <class TArg1>
using WeakEventArgs1 = WeakEvent<TArg1>;
template <class TArg1, class TArg2>
using WeakEventArgs2 = WeakEvent<TArg1, TArg2>;
template <class TArg1, class TArg2, class TArg3>
using WeakEventArgs3 = WeakEvent<TArg1, TArg2, TArg3>;

}  // namespace CoreGame
