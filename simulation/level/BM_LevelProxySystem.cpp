/*
 * Keeps the level's proxy entries in one owning vector and two indexes of raw pointers, one by the
 * entry's runtime class and one by its model's unique id. Creation finds the static data, picks
 * the maker paired with that data's class and passes the result to AddProxyEntry, which fills all
 * three containers. Removal clears both indexes before the entry itself is destroyed, so lookups
 * do not return dangling pointers.
 */
#include "simulation/level/BM_LevelProxySystem.h"

#include <algorithm>

#include "core/cycle/IGameCycleUniqueObject.h"
#include "simulation/level/BM_EnvObjectProxy.h"
#include "simulation/level/SD_ProxyData.h"

void BM_LevelProxySystem::InitialPrepare() {
  RegisterProxyType<SD_EnvObjectProxy, BM_EnvObjectProxy>();
}

IBM_ProxyEntry& BM_LevelProxySystem::CreateProxy(const std::string& proxyTypeId,
                                                 CoreGame::IGameCycleUniqueObject& model) {
  const SD_Proxy& sd = SD_ProxyData::Find(proxyTypeId);
  // The key is the runtime class of the static data and must match exactly: data of a class
  // derived from a registered one finds no maker.
  const auto type = proxyTypes.find(std::type_index(typeid(sd)));
  if (type == proxyTypes.end())
    throw CoreGame::Exception(" Proxy type didn't register for '" +
                              CoreGame::detail::ShortTypeName(typeid(sd)) + "'!");
  return AddProxyEntry(type->second.make(sd, model));
}

IBM_ProxyEntry& BM_LevelProxySystem::AddProxyEntry(std::unique_ptr<IBM_ProxyEntry> entry) {
  IBM_ProxyEntry& added = *entry;
  const uint32_t id = added.Model().GetGameCycleUniqueId();
  if (proxyByUniqueId.count(id) != 0)
    throw CoreGame::DuplicateKeyException(std::to_string(id));
  // An entry class without a pair still gets its list, as a dictionary
  // lookup with an add would.
  proxyByType[std::type_index(typeid(added))].push_back(&added);
  proxyByUniqueId.emplace(id, &added);
  entries.push_back(std::move(entry));
  return added;
}

void BM_LevelProxySystem::RemoveProxyEntry(IBM_ProxyEntry& entry) {
  const auto owned = std::find_if(entries.begin(), entries.end(),
                                  [&entry](const auto& e) { return e.get() == &entry; });
  if (owned == entries.end())
    return;
  const auto list = proxyByType.find(std::type_index(typeid(entry)));
  if (list != proxyByType.end())
    std::erase(list->second, &entry);
  const auto byId = proxyByUniqueId.find(entry.Model().GetGameCycleUniqueId());
  if (byId != proxyByUniqueId.end() && byId->second == &entry)
    proxyByUniqueId.erase(byId);
  // Last, because this destroys the entry; the lookups above still read its class and model.
  entries.erase(owned);
}

IBM_ProxyEntry* BM_LevelProxySystem::FindByUniqueId(uint32_t uniqueId) const {
  const auto it = proxyByUniqueId.find(uniqueId);
  return it == proxyByUniqueId.end() ? nullptr : it->second;
}

const BM_LevelProxySystem::ProxyList& BM_LevelProxySystem::ListOf(std::type_index entryKey) const {
  // Static, so the reference returned for an unknown class stays valid after the call.
  static const ProxyList empty;
  const auto it = proxyByType.find(entryKey);
  return it == proxyByType.end() ? empty : it->second;
}
