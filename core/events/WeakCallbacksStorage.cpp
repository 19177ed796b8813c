#include "core/events/WeakCallbacksStorage.h"

#include <stdexcept>

#include "core/logging/LogManager.h"

namespace CoreGame {
namespace {

class UnknownCallbackError : public std::exception {
 public:
  const char* what() const noexcept override { return "Unknown exception."; }
};

}  // namespace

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
    Log().Error("Was exception in callback.", UnknownCallbackError());
  }
}

void WeakCallbackAbstract::Dispose() {
  if (isDisposed_)
    return;
  isDisposed_ = true;
  storage_ = nullptr;
  DropCallback();
}

void WeakCallbackAbstract::Remove() {
  if (storage_)
    storage_->Remove(*this);
}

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
  return IsAlive() && callback.IsAlive() && CallbackAbstract() == callback.CallbackAbstract();
}

void WeakCallbacksStorage::Remove(WeakCallbackAbstract& callback) {
  for (auto it = callbacks.begin(); it != callbacks.end(); ++it) {
    if (it->get() == &callback) {
      // Unlinked first: disposing may run the callback's destructor, which
      // must see a consistent list.
      std::shared_ptr<WeakCallbackAbstract> record = std::move(*it);
      callbacks.erase(it);
      record->Dispose();
      return;
    }
  }
}

void WeakCallbacksStorage::Clear() {
  std::vector<std::shared_ptr<WeakCallbackAbstract>> records;
  records.swap(callbacks);
  for (auto& record : records)
    record->Dispose();
}

void WeakCallbacksStorage::ClearListeners(IWeakEventAbstract& targetEvent) {
  // A copy: every removal changes the list.
  std::vector<std::shared_ptr<WeakCallbackAbstract>> records = callbacks;
  for (auto& record : records)
    targetEvent.RemoveListener(*record);
}

}  // namespace CoreGame
