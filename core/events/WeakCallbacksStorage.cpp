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

namespace {

// The clears under way, innermost first. A storage cleared again while its
// records are disposed (destroying it clears it too) is left alone after
// that: it may be gone.
struct ClearFrame;
ClearFrame* clearing = nullptr;

struct ClearFrame {
  explicit ClearFrame(const WeakCallbacksStorage& s) : storage(&s), outer(clearing) {
    clearing = this;
  }
  ~ClearFrame() { clearing = outer; }
  ClearFrame(const ClearFrame&) = delete;
  ClearFrame& operator=(const ClearFrame&) = delete;

  const WeakCallbacksStorage* storage;
  bool reentered = false;
  ClearFrame* outer;
};

}  // namespace

void WeakCallbacksStorage::Clear() {
  for (ClearFrame* frame = clearing; frame != nullptr; frame = frame->outer)
    if (frame->storage == this)
      frame->reentered = true;
  if (callbacks.empty())
    return;
  Records records;
  records.swap(callbacks);
  bool reentered = false;
  {
    ClearFrame frame(*this);
    for (auto& record : records)
      record->Dispose();
    records.clear();
    reentered = frame.reentered;
  }
  // The list keeps its room: a listener that subscribes anew each time it
  // is shown (a widget) then allocates only its records.
  if (!reentered && callbacks.empty())
    callbacks.swap(records);
}

void WeakCallbacksStorage::ClearListeners(IWeakEventAbstract& targetEvent) {
  // A copy: every removal changes the list.
  Records records = callbacks;
  for (auto& record : records)
    targetEvent.RemoveListener(*record);
}

}  // namespace CoreGame
