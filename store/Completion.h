#pragma once
// Completion<T>: the handle of a store operation's outcome, read on the main
// thread: done or not, then a value or a failure (a cancelled one fails
// with OperationCanceledException). CompletionSource<T> sets it once; later
// sets are refused. Continuations added with Then run in order on the main
// thread as soon as the outcome is set (at once when it already is); a
// continuation's own failure is dropped. Done stands for "no value".
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "net/store/StoreRecords.h"

namespace Purchasing {

using Done = std::monostate;

template <class T>
class CompletionSource;

template <class T>
class Completion {
 public:
  Completion() = default;

  bool IsDone() const { return state_ && state_->done; }
  bool IsFaulted() const { return IsDone() && state_->failure != nullptr; }
  bool IsCanceled() const { return IsDone() && state_->canceled; }
  // Null unless it ended with a value.
  const T* Value() const { return IsDone() && state_->value ? &*state_->value : nullptr; }
  std::exception_ptr Failure() const { return IsDone() ? state_->failure : nullptr; }

  void Then(std::function<void(const Completion&)> next) const {
    if (!state_)
      return;
    if (state_->done) {
      Run(next, *this);
      return;
    }
    state_->continuations.push_back(std::move(next));
  }

  static Completion FromValue(T value) {
    CompletionSource<T> source;
    source.TrySetResult(std::move(value));
    return source.Task();
  }
  static Completion FromFailure(std::exception_ptr failure) {
    CompletionSource<T> source;
    source.TrySetException(std::move(failure));
    return source.Task();
  }

 private:
  friend class CompletionSource<T>;
  struct State {
    bool done = false;
    bool canceled = false;
    std::optional<T> value;
    std::exception_ptr failure;
    std::vector<std::function<void(const Completion&)>> continuations;
  };

  static void Run(const std::function<void(const Completion&)>& next, const Completion& self) {
    try {
      next(self);
    } catch (...) {
    }
  }

  explicit Completion(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

template <class T>
class CompletionSource {
 public:
  CompletionSource() : state_(std::make_shared<typename Completion<T>::State>()) {}

  Completion<T> Task() const { return Completion<T>(state_); }
  bool IsDone() const { return state_->done; }
  // Whether both are the same source.
  bool operator==(const CompletionSource& other) const { return state_ == other.state_; }

  bool TrySetResult(T value) {
    if (state_->done)
      return false;
    state_->value = std::move(value);
    Finish();
    return true;
  }
  bool TrySetException(std::exception_ptr failure) {
    if (state_->done)
      return false;
    state_->failure = std::move(failure);
    Finish();
    return true;
  }
  bool TrySetCanceled() {
    if (state_->done)
      return false;
    state_->canceled = true;
    state_->failure = std::make_exception_ptr(OperationCanceledException());
    Finish();
    return true;
  }

 private:
  void Finish() {
    state_->done = true;
    auto continuations = std::move(state_->continuations);
    state_->continuations.clear();
    const Completion<T> self(state_);
    for (const auto& next : continuations)
      Completion<T>::Run(next, self);
  }
  std::shared_ptr<typename Completion<T>::State> state_;
};

}  // namespace Purchasing
