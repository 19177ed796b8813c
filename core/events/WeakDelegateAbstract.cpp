/*
 * Ends and compares subscriptions through the record that the derived delegate looks up, keeping
 * no state here.
 */
#include "core/events/WeakDelegateAbstract.h"

#include "core/logging/ILog.h"

namespace CoreGame {

void WeakDelegateAbstract::Dispose() {
  if (!IsAlive())
    return;
  if (WeakCallbackAbstract* record = CallbackAbstract())
    record->Remove();
}

bool WeakDelegateAbstract::IsEqual(const WeakCallbackAbstract& callback) const {
  return IsAlive() && CallbackAbstract() == &callback;
}

bool WeakDelegateAbstract::IsEqual(const WeakDelegateAbstract& callback) const {
  // Without the liveness tests, two delegates whose records are gone would both yield null and
  // compare equal.
  return IsAlive() && callback.IsAlive() && CallbackAbstract() == callback.CallbackAbstract();
}

void WeakDelegateAbstract::LogNotAlive() {
  WeakCallbackAbstract::Log().Warn("Try invoke not alive WeakDelegate.");
}

}  // namespace CoreGame
