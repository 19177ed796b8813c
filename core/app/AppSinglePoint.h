#pragma once
// AppSinglePoint: the process-wide holder of the app data and the network
// factory, and of three events the network library raises:
//   ServerReachabilityEvent(reached), NeedUpdateEvent(),
//   RequestErrorEvent(requestId, code, method, durationMs).
// Create replaces the instance (and its listeners). Instance() is null
// before the first Create.
//
// Listeners may be added and removed from any thread: the listener list is
// replaced as a whole (copy, change, swap), so an invoke walks a consistent
// snapshot without a lock. Add returns a handle for Remove. Invoke raises
// only when there are listeners; a listener's error reaches the raiser.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/app/IAppData.h"
#include "core/app/INetworkFactory.h"

namespace CoreGame {

// An event whose listener list is swapped atomically.
template <class... Args>
class SwappedListEvent {
 public:
  using Listener = std::function<void(Args...)>;

  uint64_t Add(Listener listener) {
    const uint64_t id = nextId.fetch_add(1) + 1;
    // Copied, not moved: a lost compare-exchange runs the change again.
    Update([&](List& list) { list.emplace_back(id, listener); });
    return id;
  }
  void Remove(uint64_t id) {
    Update([&](List& list) {
      std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
    });
  }
  bool HasListeners() const {
    auto snapshot = listeners.load();
    return snapshot && !snapshot->empty();
  }
  void Invoke(Args... args) const {
    auto snapshot = listeners.load();
    if (!snapshot)
      return;
    for (const auto& [id, listener] : *snapshot)
      listener(args...);
  }

 private:
  using List = std::vector<std::pair<uint64_t, Listener>>;

  template <class Change>
  void Update(Change&& change) {
    auto current = listeners.load();
    while (true) {
      auto next = std::make_shared<List>(current ? *current : List{});
      change(*next);
      std::shared_ptr<const List> desired = std::move(next);
      if (listeners.compare_exchange_weak(current, desired))
        return;
    }
  }

  std::atomic<std::shared_ptr<const List>> listeners;
  std::atomic<uint64_t> nextId{0};
};

class AppSinglePoint {
 public:
  AppSinglePoint(std::unique_ptr<IAppData> appData,
                 std::unique_ptr<INetworkFactory> networkFactory);

  static AppSinglePoint* Instance();
  static AppSinglePoint& Create(std::unique_ptr<IAppData> appData,
                                std::unique_ptr<INetworkFactory> networkFactory);

  const IAppData& AppData() const { return *appDataValue; }
  const INetworkFactory& NetworkFactory() const { return *networkFactoryValue; }

  SwappedListEvent<bool>& ServerReachabilityEvent() { return serverReachability; }
  SwappedListEvent<>& NeedUpdateEvent() { return needUpdate; }
  SwappedListEvent<std::string_view, int64_t, std::string_view, int64_t>& RequestErrorEvent() {
    return requestError;
  }

  void InvokeServerReachabilityEvent(bool reached) const;
  void InvokeNeedUpdateEvent() const;
  void InvokeRequestErrorEvent(std::string_view requestId,
                               int64_t code,
                               std::string_view method,
                               int64_t durationMs) const;

 private:
  std::unique_ptr<IAppData> appDataValue;
  std::unique_ptr<INetworkFactory> networkFactoryValue;
  SwappedListEvent<bool> serverReachability;
  SwappedListEvent<> needUpdate;
  SwappedListEvent<std::string_view, int64_t, std::string_view, int64_t> requestError;
};

}  // namespace CoreGame
