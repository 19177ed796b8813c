#pragma once
// IWeakEvent<Args...> (IWeakEventArgs0 .. IWeakEventArgs3): what a publisher
// exposes of its event to listeners: subscribe, unsubscribe, ask whether
// anybody listens. Invoking, clearing and the added-hook stay with the owner
// of the concrete WeakEvent.
//
// AddListener subscribes through the listener's storage (the listener owns
// the subscription) and returns its delegate; disposing it, clearing the
// storage or removing the listener ends it. isWhen (true by default) lets the
// publisher's added-hook bring the new listener up to date at once.
// AddOnceListener subscribes for one call: the record leaves the listener's
// storage as that call starts (the event drops the dead delegate later).
#include "core/events/IWeakEventAbstract.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakDelegate.h"

namespace CoreGame {

template <class... Args>
class IWeakEvent : public IWeakEventAbstract {
  static_assert(sizeof...(Args) <= 3, "events take at most three arguments");

 public:
  using Delegate = WeakDelegate<Args...>;
  using IWeakEventAbstract::RemoveListener;

  // True when no live listener is left (dead ones are dropped first).
  virtual bool IsEmpty() = 0;
  virtual Delegate AddListener(WeakCallbacksStorage& callbackStorage,
                               Callback<Args...> callback) = 0;
  virtual Delegate AddListener(WeakCallbacksStorage& callbackStorage,
                               Callback<Args...> callback,
                               bool isWhen) = 0;
  virtual Delegate AddOnceListener(WeakCallbacksStorage& callbackStorage,
                                   Callback<Args...> callback) = 0;
  // Ends the first subscription holding the same callback (same target and
  // function); true when one was found.
  virtual bool RemoveListener(const Callback<Args...>& action) = 0;
};

using IWeakEventArgs0 = IWeakEvent<>;
template <class TArg1>
using IWeakEventArgs1 = IWeakEvent<TArg1>;
template <class TArg1, class TArg2>
using IWeakEventArgs2 = IWeakEvent<TArg1, TArg2>;
template <class TArg1, class TArg2, class TArg3>
using IWeakEventArgs3 = IWeakEvent<TArg1, TArg2, TArg3>;

}  // namespace CoreGame
