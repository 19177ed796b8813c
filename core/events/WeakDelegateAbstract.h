#pragma once
// WeakDelegateAbstract: the handle the publishing side keeps for a listener's
// callback. It refers to its record without owning it; it is alive exactly
// while the record exists and is not disposed (computed, never stored).
// Copies of a delegate are the same subscription. Dispose ends the
// subscription (the record leaves its storage); on a dead delegate it does
// nothing. Main thread only.
#include "core/events/WeakCallbackAbstract.h"

namespace CoreGame {

class WeakDelegateAbstract {
 public:
  virtual ~WeakDelegateAbstract() = default;

  virtual bool IsAlive() const = 0;
  virtual void Dispose();

  // Alive and made with that record.
  bool IsEqual(const WeakCallbackAbstract& callback) const;
  // Both alive and made with the same record.
  bool IsEqual(const WeakDelegateAbstract& callback) const;

 protected:
  WeakDelegateAbstract() = default;
  WeakDelegateAbstract(const WeakDelegateAbstract&) = default;
  WeakDelegateAbstract& operator=(const WeakDelegateAbstract&) = default;

  // The record while it exists (disposed or not), else null.
  virtual WeakCallbackAbstract* CallbackAbstract() const = 0;

  // Logs "Try invoke not alive WeakDelegate." (out of line: delegate headers
  // need no logging header).
  static void LogNotAlive();
};

// The handle the one-argument event hands out: it can only be disposed.
template <class TArg1>
class IWeakDelegateArgs1 : public WeakDelegateAbstract {
 protected:
  IWeakDelegateArgs1() = default;
  IWeakDelegateArgs1(const IWeakDelegateArgs1&) = default;
  IWeakDelegateArgs1& operator=(const IWeakDelegateArgs1&) = default;
};

}  // namespace CoreGame
