#pragma once
// WeakFuncArgs1<TArg1, TResult>: a one-argument function returning a value,
// held strongly, bound to a target object: a function without a target is
// refused with "Can't use static methods for subscribe!". Invoke logs a
// throwing function ("Was exception in callback.") and returns TResult's
// default value.
#include "core/Exceptions.h"
#include "core/events/WeakCallbackAbstract.h"

namespace CoreGame {

template <class TArg1, class TResult>
class WeakFuncArgs1 {
 public:
  explicit WeakFuncArgs1(BoundFunction<TResult(TArg1)> function) : callback(std::move(function)) {
    if (!this->callback || !this->callback.Target())
      throw NotImplementedException("Can't use static methods for subscribe!");
    methodInfo = this->callback.Identity();
  }

  bool IsAlive() const { return true; }

  TResult Invoke(CallParam<TArg1> arg) const {
    try {
      return callback(arg);
    } catch (...) {
      WeakCallbackAbstract::LogCurrentException();
      return TResult();
    }
  }

  bool IsEqual(const BoundFunction<TResult(TArg1)>& other) const {
    return static_cast<bool>(other) && other.Identity() == methodInfo;
  }

 private:
  BoundFunction<TResult(TArg1)> callback;
  CallbackIdentity methodInfo;
};

}  // namespace CoreGame
