#pragma once
// EntryDispatcherByObject<Extra...> (EntryDispatcherByObjectArgs0 and
// EntryDispatcherByObjectArgs1<TArg1>): routes an object to the handler
// registered for the object's exact run-time type, handing the handler the
// object (as the registered type), the fixed entry given at registration and
// the extra arguments of the dispatching call.
//
// Guarantees:
// - Keyed by the exact type (std::type_index): an object of a type derived
//   from a registered type is not dispatched.
// - Handlers are weak delegates: a registration made through a callback
//   storage ends when the storage is cleared. TryDispatch is true only when a
//   live handler was called (a handler that threw still counts: its error was
//   logged); false for an unregistered type, a dead handler or a null object.
// - A second live registration for a type fails with the duplicate-key error
//   and the first stays; a dead registration is replaced, since it can never
//   be called again.
// Main thread only.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "core/Exceptions.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakDelegate.h"

namespace CoreGame {

// Readable name of a type, for error texts.
std::string DispatchTypeName(const std::type_info& type);

template <class... Extra>
class EntryDispatcherByObject {
  static_assert(sizeof...(Extra) <= 1, "one extra argument at most");

 public:
  class IDispatchEntry {
   public:
    virtual ~IDispatchEntry() = default;
    // `object` points at the most-derived object, whose type is exactly the
    // registered one. True when a live handler was called.
    virtual bool Dispatch(void* object, CallParam<Extra>... extra) const = 0;
    virtual bool IsAlive() const = 0;
  };

  template <class TObj, class TEntry>
  class DispatchEntry final : public IDispatchEntry {
   public:
    DispatchEntry(TEntry entryValue, WeakDelegate<TObj*, TEntry, Extra...> handler)
        : entry(std::move(entryValue)), callback(std::move(handler)) {}
    bool Dispatch(void* object, CallParam<Extra>... extra) const override {
      return callback.TryInvoke(static_cast<TObj*>(object), entry, extra...);
    }
    bool IsAlive() const override { return callback.IsAlive(); }

   private:
    const TEntry entry;
    const WeakDelegate<TObj*, TEntry, Extra...> callback;
  };

  // Subscribes `callback` through the storage and registers it for TObj.
  template <class TObj, class TEntry>
  requires std::is_class_v<TObj>
  void Register(TEntry entry,
                WeakCallbacksStorage& callbackStorage,
                std::type_identity_t<Callback<TObj*, TEntry, Extra...>> callback) {
    Register<TObj, TEntry>(std::move(entry), WeakDelegate<TObj*, TEntry, Extra...>(
                                                 callbackStorage, std::move(callback)));
  }

  template <class TObj, class TEntry>
  requires std::is_class_v<TObj>
  void Register(TEntry entry, WeakDelegate<TObj*, TEntry, Extra...> callback) {
    std::type_index key(typeid(TObj));
    auto found = dispatchEntries.find(key);
    if (found != dispatchEntries.end() && found->second->IsAlive()) {
      throw DuplicateKeyException(DispatchTypeName(typeid(TObj)));
    }
    auto dispatchEntry =
        std::make_unique<DispatchEntry<TObj, TEntry>>(std::move(entry), std::move(callback));
    if (found != dispatchEntries.end()) {
      found->second = std::move(dispatchEntry);
    } else {
      dispatchEntries.emplace(key, std::move(dispatchEntry));
    }
  }

  template <class TObj>
  requires std::is_class_v<TObj>
  bool TryDispatch(TObj* obj, CallParam<Extra>... extra) const {
    if (!obj)
      return false;
    auto found = dispatchEntries.find(std::type_index(typeid(*obj)));
    if (found == dispatchEntries.end())
      return false;
    void* mostDerived;
    if constexpr (std::is_polymorphic_v<TObj>) {
      mostDerived = dynamic_cast<void*>(obj);
    } else {
      mostDerived = static_cast<void*>(obj);
    }
    return found->second->Dispatch(mostDerived, extra...);
  }

  template <class TObj>
  requires std::is_class_v<TObj>
  bool TryDispatch(TObj& obj, CallParam<Extra>... extra) const {
    return TryDispatch(&obj, extra...);
  }

 private:
  std::unordered_map<std::type_index, std::unique_ptr<IDispatchEntry>> dispatchEntries;
};

using EntryDispatcherByObjectArgs0 = EntryDispatcherByObject<>;
template <class TArg1>
using EntryDispatcherByObjectArgs1 = EntryDispatcherByObject<TArg1>;

}  // namespace CoreGame
