#pragma once
// WeakFuncArgs0<TResult>: a function without arguments that returns a value,
// held strongly (it keeps its target alive). Invoke returns the function's
// result; when the function throws, or none is held, it logs "Was exception
// in callback." with the error on the "WeakDelegate" logger and returns
// TResult's default value.
#include "core/Exceptions.h"
#include "core/events/WeakCallbackAbstract.h"

namespace CoreGame {

template <class TResult>
class WeakFuncArgs0 {
 public:
  WeakFuncArgs0() = default;
  explicit WeakFuncArgs0(BoundFunction<TResult()> function) : callback(std::move(function)) {}

  bool IsAlive() const { return static_cast<bool>(callback); }

  TResult Invoke() const {
    try {
      if (!callback)
        throw NullReferenceException();
      return callback();
    } catch (...) {
      WeakCallbackAbstract::LogCurrentException();
      return TResult();
    }
  }

  bool IsEqual(const BoundFunction<TResult()>& other) const { return callback.IsSame(other); }

 private:
  BoundFunction<TResult()> callback;
};

}  // namespace CoreGame
