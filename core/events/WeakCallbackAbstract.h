#pragma once
// WeakCallbackAbstract: a listener's callback record, owned by the
// listener's WeakCallbacksStorage and referred to weakly by delegates.
//
// A record is live from creation until Dispose (terminal). Dispose marks it
// disposed, forgets the storage and drops the callback; it does not unlink
// the record from the storage (Remove and Clear of the storage do that).
// A record that is running when it is disposed, unlinked or its storage is
// destroyed stays valid, callback included, until the running call returns.
// A callback's exception is caught and logged on the "WeakDelegate" logger
// as "Was exception in callback." with the error; it never reaches the caller.
// A one-shot record leaves its storage as its first call starts, so it runs
// once at most (a call from inside that call finds it disposed); the
// callback, and what it holds, goes when that call returns.
// Main thread only.
#include "core/events/BoundFunction.h"

namespace CoreGame {

class ILog;
class WeakCallbacksStorage;

class WeakCallbackAbstract {
 public:
  WeakCallbackAbstract(const WeakCallbackAbstract&) = delete;
  WeakCallbackAbstract& operator=(const WeakCallbackAbstract&) = delete;
  virtual ~WeakCallbackAbstract() = default;

  // The "WeakDelegate" logger, shared by records and delegates.
  static ILog& Log();
  // Logs "Was exception in callback." with the exception being handled;
  // call only inside a catch block.
  static void LogCurrentException() noexcept;

  bool IsDisposed() const { return isDisposed_; }
  bool IsOnce() const { return isOnce_; }
  // The callback's target object (null for free functions and for a
  // disposed record); only for identity comparisons.
  virtual const void* Target() const = 0;
  // The callback's identity (target and function); empty once disposed.
  virtual CallbackIdentity MethodInfo() const = 0;
  virtual void Dispose();

  // The owning storage; null once disposed.
  WeakCallbacksStorage* CallbackStorage() const { return storage_; }
  // Asks the owning storage to remove (and so dispose) this record.
  void Remove();

  // Record equality is identity.
  bool IsEqual(const WeakCallbackAbstract& callback) const { return this == &callback; }

 protected:
  WeakCallbackAbstract(WeakCallbacksStorage& storage, bool isOnce)
      : isOnce_(isOnce), storage_(&storage) {}

  // Drops the callback; called by Dispose, or when the last running call
  // returns if the record was disposed during it.
  virtual void DropCallback() noexcept = 0;
  int running_ = 0;

 private:
  bool isDisposed_ = false;
  bool isOnce_;
  // Valid while not disposed: a storage disposes its records before it dies.
  WeakCallbacksStorage* storage_;
};

}  // namespace CoreGame
