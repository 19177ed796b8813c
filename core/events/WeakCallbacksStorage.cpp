#include "core/events/WeakCallbacksStorage.h"

namespace CoreGame {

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
