#pragma once
// WeakCallback<Args...> (WeakCallbackArgs0 .. WeakCallbackArgs4): the
// callback record of a given argument list; holds `method`, the callback.
//
// Made only by WeakCallbacksStorage::CreateCallback (or CreateOnceCallback),
// always owned by a std::shared_ptr in the storage. Invoke calls the callback
// unless the record was disposed; exceptions are caught and logged (see
// WeakCallbackAbstract).
#include <memory>

#include "core/events/WeakCallbackAbstract.h"

namespace CoreGame {

template <class... Args>
class WeakCallback final : public WeakCallbackAbstract,
                           public std::enable_shared_from_this<WeakCallback<Args...>> {
 public:
  class CreationKey {
    friend class WeakCallbacksStorage;
    CreationKey() = default;
  };

  WeakCallback(CreationKey, WeakCallbacksStorage& storage, Callback<Args...> callback, bool isOnce)
      : WeakCallbackAbstract(storage, isOnce), method(std::move(callback)) {}

  const void* Target() const override { return method.Target(); }
  CallbackIdentity MethodInfo() const override { return method.Identity(); }

  using WeakCallbackAbstract::IsEqual;
  // Same target object and same function as `action`.
  bool IsEqual(const Callback<Args...>& action) const { return method.IsSame(action); }

  // Keeps the record alive for the duration of the call.
  void Invoke(CallParam<Args>... args) {
    auto self = this->shared_from_this();
    InvokeHeld(args...);
  }

  // For callers that already hold a strong reference during the call.
  void InvokeHeld(CallParam<Args>... args) noexcept {
    if (!method || (IsOnce() && IsDisposed()))
      return;
    ++running_;
    if (IsOnce()) {
      // The callback stays until this call returns. Dispose too: a storage
      // in the middle of a clear no longer lists its records.
      Remove();
      Dispose();
    }
    try {
      method(args...);
    } catch (...) {
      LogCurrentException();
    }
    if (--running_ == 0 && IsDisposed())
      method.Reset();
  }

 protected:
  void DropCallback() noexcept override {
    if (running_ == 0)
      method.Reset();
  }

 private:
  Callback<Args...> method;
};

using WeakCallbackArgs0 = WeakCallback<>;
template <class TArg1>
using WeakCallbackArgs1 = WeakCallback<TArg1>;
template <class TArg1, class TArg2>
using WeakCallbackArgs2 = WeakCallback<TArg1, TArg2>;
template <class TArg1, class TArg2, class TArg3>
using WeakCallbackArgs3 = WeakCallback<TArg1, TArg2, TArg3>;
template <class TArg1, class TArg2, class TArg3, class TArg4>
using WeakCallbackArgs4 = WeakCallback<TArg1, TArg2, TArg3, TArg4>;

}  // namespace CoreGame
