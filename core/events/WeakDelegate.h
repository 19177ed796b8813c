#pragma once
// WeakDelegate<Args...> (WeakDelegateArgs0 .. WeakDelegateArgs4): a weak
// delegate of a given argument list, a small value (a weak reference to its
// record). Copies refer to the same record.
//
// Made with a storage and a callback: the record goes into the storage and
// the delegate is alive from the start. Invoke on a dead delegate logs the
// warning "Try invoke not alive WeakDelegate." on the "WeakDelegate" logger
// and calls nothing; TryInvoke reports instead of logging. A running callback
// may dispose its own delegate, clear its storage or destroy its owner.
#include <memory>

#include "core/Exceptions.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakDelegateAbstract.h"

namespace CoreGame {

namespace detail {
template <class... Args>
struct DelegateBase {
  using type = WeakDelegateAbstract;
};
template <class TArg1>
struct DelegateBase<TArg1> {
  using type = IWeakDelegateArgs1<TArg1>;
};
}  // namespace detail

template <class... Args>
class WeakDelegate : public detail::DelegateBase<Args...>::type {
 public:
  using Record = WeakCallback<Args...>;

  // Refers to nothing; never alive.
  WeakDelegate() = default;
  WeakDelegate(WeakCallbacksStorage& storage, Callback<Args...> callback)
      : targetWeak(storage.template CreateCallback<Args...>(std::move(callback))) {}
  // A null storage is a programming error.
  WeakDelegate(WeakCallbacksStorage* storage, Callback<Args...> callback)
      : WeakDelegate(Checked(storage), std::move(callback)) {}

  // A one-shot subscription: its record leaves the storage when it runs.
  static WeakDelegate Once(WeakCallbacksStorage& storage, Callback<Args...> callback) {
    WeakDelegate delegate;
    delegate.targetWeak = storage.template CreateOnceCallback<Args...>(std::move(callback));
    return delegate;
  }

  WeakDelegate(const WeakDelegate&) = default;
  WeakDelegate& operator=(const WeakDelegate&) = default;
  WeakDelegate(WeakDelegate&&) noexcept = default;
  WeakDelegate& operator=(WeakDelegate&&) noexcept = default;

  bool IsAlive() const override {
    auto record = targetWeak.lock();
    return record && !record->IsDisposed();
  }

  void Invoke(CallParam<Args>... args) const {
    if (!TryInvoke(args...))
      WeakDelegateAbstract::LogNotAlive();
  }

  // Calls the callback when alive; false (and no call) when dead.
  bool TryInvoke(CallParam<Args>... args) const {
    auto record = targetWeak.lock();
    if (!record || record->IsDisposed())
      return false;
    record->InvokeHeld(args...);
    return true;
  }

  using WeakDelegateAbstract::IsEqual;
  // Alive and its record holds the same callback as `action`.
  bool IsEqual(const Callback<Args...>& action) const {
    auto record = targetWeak.lock();
    return record && !record->IsDisposed() && record->IsEqual(action);
  }

  // Same record, alive or not (the identity events use to drop dead ones).
  bool SameRecord(const WeakDelegate& other) const {
    return !targetWeak.owner_before(other.targetWeak) && !other.targetWeak.owner_before(targetWeak);
  }

  // The record while it exists; holding it keeps it valid, not alive.
  std::shared_ptr<Record> CallbackRecord() const { return targetWeak.lock(); }

 protected:
  WeakCallbackAbstract* CallbackAbstract() const override { return targetWeak.lock().get(); }

 private:
  static WeakCallbacksStorage& Checked(WeakCallbacksStorage* storage) {
    if (!storage)
      throw ArgumentNullException("storage");
    return *storage;
  }

  std::weak_ptr<Record> targetWeak;
};

template <class... Args>
requires(sizeof...(Args) <= 3) WeakDelegate<Args...> WeakCallbacksStorage::CreateDelegate(
    std::type_identity_t<Callback<Args...>> callback) {
  return WeakDelegate<Args...>(*this, std::move(callback));
}

template <class... Args>
requires(sizeof...(Args) <= 3) WeakDelegate<Args...> WeakCallbacksStorage::CreateOnceDelegate(
    std::type_identity_t<Callback<Args...>> callback) {
  return WeakDelegate<Args...>::Once(*this, std::move(callback));
}

using WeakDelegateArgs0 = WeakDelegate<>;
template <class TArg1>
using WeakDelegateArgs1 = WeakDelegate<TArg1>;
template <class TArg1, class TArg2>
using WeakDelegateArgs2 = WeakDelegate<TArg1, TArg2>;
template <class TArg1, class TArg2, class TArg3>
using WeakDelegateArgs3 = WeakDelegate<TArg1, TArg2, TArg3>;
template <class TArg1, class TArg2, class TArg3, class TArg4>
using WeakDelegateArgs4 = WeakDelegate<TArg1, TArg2, TArg3, TArg4>;

}  // namespace CoreGame
