#pragma once
// WeakCallbacksStorage: owns a listener's callback records, oldest first.
//
// A listener owns its storages as members (or derives from this class).
// Clearing, disposing or destroying the storage ends every subscription made
// through it at once: every delegate made through it reads as not alive.
// Remove ends one. The storage stays usable after Clear. Subscribing the same
// callback twice makes two records (two subscriptions). A one-shot record
// (CreateOnceCallback, CreateOnceDelegate, an event's AddOnceListener)
// leaves by itself when it runs, so a listener that waits for something to
// happen once (a request's answer, an object's end) holds only the records
// of what is still to come.
// Records that are running when the storage is cleared or destroyed finish
// their call safely. Not copyable or movable (records point back at it).
// Main thread only.
#include <memory>
#include <type_traits>
#include <vector>

#include "core/events/CallbackRecordPool.h"
#include "core/events/IWeakEventAbstract.h"
#include "core/events/WeakCallback.h"
#include "engine/platform/RecycledBlocks.h"

namespace CoreGame {

template <class... Args>
class WeakDelegate;

class WeakCallbacksStorage {
 public:
  WeakCallbacksStorage() = default;
  WeakCallbacksStorage(const WeakCallbacksStorage&) = delete;
  WeakCallbacksStorage& operator=(const WeakCallbacksStorage&) = delete;
  virtual ~WeakCallbacksStorage() { Clear(); }

  // Makes a record for this storage and appends it. Holding the returned
  // pointer does not keep the subscription alive: Clear still disposes it.
  // Call as CreateCallback<int>(...) (no template arguments for none).
  template <class... Args>
  requires(sizeof...(Args) <= 4) std::shared_ptr<WeakCallback<Args...>> CreateCallback(
      std::type_identity_t<Callback<Args...>> callback) {
    return Make<Args...>(std::move(callback), false);
  }
  // The same, for a record that leaves this storage as its first call starts.
  template <class... Args>
  requires(sizeof...(Args) <= 4) std::shared_ptr<WeakCallback<Args...>> CreateOnceCallback(
      std::type_identity_t<Callback<Args...>> callback) {
    return Make<Args...>(std::move(callback), true);
  }

  // Makes a weak delegate whose record lives in this storage (defined with
  // WeakDelegate, in WeakDelegate.h, which callers include).
  template <class... Args>
  requires(sizeof...(Args) <= 3)
      WeakDelegate<Args...> CreateDelegate(std::type_identity_t<Callback<Args...>> callback);
  // The same with a one-shot record: the delegate dies once it has run.
  template <class... Args>
  requires(sizeof...(Args) <= 3)
      WeakDelegate<Args...> CreateOnceDelegate(std::type_identity_t<Callback<Args...>> callback);

  // Unlinks the first occurrence of the record and disposes it; a record
  // this storage does not hold is left alone.
  void Remove(WeakCallbackAbstract& callback);
  // Disposes every record, oldest first, and empties the storage.
  void Clear();
  virtual void Dispose() { Clear(); }
  // Ends, on that event only, every subscription made through this storage.
  void ClearListeners(IWeakEventAbstract& targetEvent);

  std::size_t Count() const { return callbacks.size(); }

 private:
  template <class... Args>
  std::shared_ptr<WeakCallback<Args...>> Make(Callback<Args...> callback, bool isOnce) {
    // Pooled blocks: a listener that subscribes anew at each showing
    // reuses the blocks its last records left.
    auto record = std::allocate_shared<WeakCallback<Args...>>(
        CallbackRecordAllocator<WeakCallback<Args...>>(),
        typename WeakCallback<Args...>::CreationKey(), *this, std::move(callback), isOnce);
    callbacks.push_back(record);
    return record;
  }

  // Recycled blocks: storages of short-lived listeners (a customer's parts)
  // reuse the lists of those that went.
  using Records = std::vector<std::shared_ptr<WeakCallbackAbstract>,
                              Engine::RecycledAllocator<std::shared_ptr<WeakCallbackAbstract>>>;
  Records callbacks;
};

}  // namespace CoreGame
