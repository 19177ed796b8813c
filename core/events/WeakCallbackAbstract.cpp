/*
 * Ends a callback record and logs what its callback throws; Remove goes through the storage, which
 * unlinks the record and then calls Dispose.
 */
#include "core/events/WeakCallbackAbstract.h"

#include <exception>

#include "core/Exceptions.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/logging/LogManager.h"

namespace CoreGame {

ILog& WeakCallbackAbstract::Log() {
  static const std::unique_ptr<ILog> log = LogManager::GetLogger("WeakDelegate");
  return *log;
}

void WeakCallbackAbstract::LogCurrentException() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log().Error("Was exception in callback.", e);
  } catch (...) {
    Log().Error("Was exception in callback.", UnknownException());
  }
}

void WeakCallbackAbstract::Dispose() {
  if (isDisposed_)
    return;
  // Set before the callback is dropped: a destructor run by DropCallback may call Dispose or
  // Remove again and finds nothing to do.
  isDisposed_ = true;
  storage_ = nullptr;
  DropCallback();
}

void WeakCallbackAbstract::Remove() {
  if (storage_)
    storage_->Remove(*this);
}

}  // namespace CoreGame
