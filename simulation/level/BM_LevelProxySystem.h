#pragma once
// BM_LevelProxySystem: the level's registry of proxy entries (IBM_ProxyEntry).
//
// Each static-data class of a proxy kind is paired once with an entry class
// (RegisterProxyType); the environment object's pair is registered when the
// component is prepared after the main part has loaded. CreateProxy makes
// the entry a proxy type id's static data is paired with and adds it. The
// registry owns its entries: they live until RemoveProxyEntry.
//
// Lookups: by entry class (GetAll: the live list in creation order, Get: its
// first entry) and by the model's game-cycle unique id. Errors:
// - "Static data for proxy: '<id>' isn't found! " (SD_ProxyData::Find);
// - " Proxy type didn't register for '<class>'!" for static data of a class
//   no pair names;
// - DuplicateKeyException for a pair registered twice or a second entry for
//   one model (nothing is added then).
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/Exceptions.h"
#include "core/components/SceneComponentSingleton.h"
#include "core/components/TypeName.h"
#include "simulation/level/IBM_ProxyEntry.h"
#include "simulation/level/SD_Proxy.h"

namespace CoreGame {
class IGameCycleUniqueObject;
}

class BM_LevelProxySystem : public CoreGame::SceneComponentSingleton<BM_LevelProxySystem> {
 public:
  using ProxyList = std::vector<IBM_ProxyEntry*>;

  template <class TStatic, class TEntry>
  void RegisterProxyType() {
    static_assert(std::is_base_of_v<SD_Proxy, TStatic> &&
                  std::is_base_of_v<IBM_ProxyEntry, TEntry>);
    const std::type_index staticKey(typeid(TStatic));
    const std::type_index entryKey(typeid(TEntry));
    if (proxyTypes.count(staticKey) != 0)
      throw CoreGame::DuplicateKeyException(CoreGame::TypeName<TStatic>());
    if (proxyByType.count(entryKey) != 0)
      throw CoreGame::DuplicateKeyException(CoreGame::TypeName<TEntry>());
    proxyTypes.emplace(
        staticKey,
        ProxyType{entryKey, [](const SD_Proxy& sd, CoreGame::IGameCycleUniqueObject& model) {
                    return std::unique_ptr<IBM_ProxyEntry>(
                        std::make_unique<TEntry>(static_cast<const TStatic&>(sd), model));
                  }});
    proxyByType.emplace(entryKey, ProxyList{});
  }

  IBM_ProxyEntry& CreateProxy(const std::string& proxyTypeId,
                              CoreGame::IGameCycleUniqueObject& model);

  IBM_ProxyEntry& AddProxyEntry(std::unique_ptr<IBM_ProxyEntry> entry);
  // Drops the entry; one this registry does not hold is left alone.
  void RemoveProxyEntry(IBM_ProxyEntry& entry);

  template <class TEntry>
  TEntry* Get() const {
    const auto it = proxyByType.find(std::type_index(typeid(TEntry)));
    if (it == proxyByType.end() || it->second.empty())
      return nullptr;
    return static_cast<TEntry*>(it->second.front());
  }
  // The live list of the class; an empty one when the class has no pair.
  template <class TEntry>
  const ProxyList& GetAll() const {
    return ListOf(std::type_index(typeid(TEntry)));
  }
  // The entry of the model with this game-cycle unique id, or null.
  IBM_ProxyEntry* FindByUniqueId(uint32_t uniqueId) const;

 protected:
  void InitialPrepare() override;

 private:
  struct ProxyType {
    std::type_index entryKey;
    std::function<std::unique_ptr<IBM_ProxyEntry>(const SD_Proxy&,
                                                  CoreGame::IGameCycleUniqueObject&)>
        make;
  };
  const ProxyList& ListOf(std::type_index entryKey) const;

  std::map<std::type_index, ProxyList> proxyByType;
  std::map<uint32_t, IBM_ProxyEntry*> proxyByUniqueId;
  std::map<std::type_index, ProxyType> proxyTypes;
  std::vector<std::unique_ptr<IBM_ProxyEntry>> entries;
};
