#pragma once
// ConfigsAccessor<T>: the base of the typed, in-memory views of the configs
// (GameConfigsAccessor, ClientConfigsAccessor). T is the concrete accessor; it
// is a custom-created singleton (T::CreateInstance replaces the instance).
//
// The concrete constructor registers every config id it reads, one call per
// table or value:
//   RegisterConfig(id, name, MapField(&Holder::field, number), converter, table)
//       every pair of a map field, converted (the table owns the results);
//   RegisterConfig(id, name, MapField(&Holder::field, number), table)
//       every pair of a map field as it is;
//   RegisterConfig(id, name, &Holder::list, keyGetter, table)
//       every element of a repeated field under its key;
//   RegisterSingleConfig<Holder>(id, name, outExpression, &T::member)
//       one value taken from the payload into a member (const X*);
//   RegisterSingleConfig(id, name, &T::member)
//       the whole payload as one value (such an id feeds nothing else);
//   RegisterNestedConfig(id, name, outerMapField, innerMapField, table)
//       for each value of a map field, its own inner map as an ordered table.
// The first registration of an id makes its entry (its name and container
// type); later ones append to it and their name is not used. Adding to a
// whole-payload id is a NotImplementedException; a second whole-payload
// registration of an id changes nothing; a registration naming another
// container type than the id's entry is an InvalidCastException.
//
// Map tables follow the order in which the keys first stand in the payload;
// list tables follow the field's order. Tables are only added to, never
// replaced: a key met twice raises DuplicateKeyException through the entry's
// fatal log (see ConfigDescriptorsEntry).
//
// Init(configsData): LoadConfig for every (id, ConfigCrcEntry) in the given
// order, then OnInit(). LoadConfig of an id without an entry logs the warning
// "Not found descriptor for config: <id> " on "ConfigAccessor" and goes on.
// An error leaves Init at once: later payloads stay unparsed, OnInit does
// not run. Filled once, then only read. Main thread only.
//
// This header is the reading side; the registrations and the descriptors
// behind them are in ConfigsAccessorRegistration.h, for the concrete
// accessors' own sources.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/components/Singleton_CustomCreated.h"
#include "core/logging/ILog.h"
#include "shell/config/ConfigDescriptorsEntryBase.h"
#include "shell/config/ConfigTable.h"

namespace google::protobuf {
class Arena;
template <typename Element>
class RepeatedPtrField;
}  // namespace google::protobuf

namespace CoreGameImpl {

template <class TCollectionHolder, class TKey, class TConfigType>
struct ConfigMapField;

// The accessor base's logger, "ConfigAccessor".
CoreGame::ILog& ConfigAccessorLog();

template <class T>
class ConfigsAccessor : public CoreGame::Singleton_CustomCreated<T> {
 public:
  using ConfigDescriptionsTable = ConfigTable<int32_t, ConfigDescriptorsEntryBase>;

  ConfigsAccessor(const ConfigsAccessor&) = delete;
  ConfigsAccessor& operator=(const ConfigsAccessor&) = delete;
  ~ConfigsAccessor() override;

  static CoreGame::ILog& log() { return ConfigAccessorLog(); }

  // Every registered entry by config id, in registration order.
  const ConfigDescriptionsTable& ConfigDescriptions() const { return configDescriptions; }
  const IConfigDescriptorsEntry* GetConfigDescriptor(int32_t configId) const {
    return configDescriptions.TryFind(configId);
  }
  ConfigDescriptorsEntryBase* GetConfigDescriptorImpl(int32_t configId) {
    return const_cast<ConfigDescriptorsEntryBase*>(configDescriptions.TryFind(configId));
  }

  // `configsData`: (config id, ConfigCrcEntry) pairs, walked in their order.
  template <class ConfigsData>
  void Init(const ConfigsData& configsData) {
    for (const auto& [configId, entry] : configsData)
      LoadConfig(static_cast<int32_t>(configId), entry.config_data());
    OnInit();
  }

  void LoadConfig(int32_t configId, std::string_view buffer) {
    ConfigDescriptorsEntryBase* entry = GetConfigDescriptorImpl(configId);
    if (entry == nullptr) {
      log().WarnFormat("Not found descriptor for config: {0} ", {configId});
      return;
    }
    entry->ParseSubItems(buffer);
    payloads.insert_or_assign(configId, std::string(buffer));
  }

  // The bytes a config was last parsed from; empty before.
  std::string_view PayloadOf(int32_t configId) const {
    auto it = payloads.find(configId);
    return it == payloads.end() ? std::string_view() : std::string_view(it->second);
  }

  // Runs once every payload of Init is parsed.
  virtual void OnInit() {}
  // Drops what was needed only while the configs were set up.
  virtual void ClearTempData() {}

 protected:
  ConfigsAccessor();

  template <class THolder, class TKey, class TConfig, class Converter, class TGame>
  void RegisterConfig(int32_t configId,
                      std::string_view configName,
                      ConfigMapField<THolder, TKey, TConfig> collectionProperty,
                      Converter configConverter,
                      ConfigTable<TKey, TGame>& gameCollection);

  template <class THolder, class TKey, class TConfig>
  void RegisterConfig(int32_t configId,
                      std::string_view configName,
                      ConfigMapField<THolder, TKey, TConfig> collectionProperty,
                      ConfigTable<TKey, TConfig>& gameCollection);

  template <class THolder, class TConfig, class KeyGetter, class TKey>
  void RegisterConfig(
      int32_t configId,
      std::string_view configName,
      const google::protobuf::RepeatedPtrField<TConfig>& (THolder::*collectionProperty)() const,
      KeyGetter keyProperty,
      ConfigTable<TKey, TConfig>& gameCollection);

  template <class THolder, class OutExpression, class TConfig>
  void RegisterSingleConfig(int32_t configId,
                            std::string_view configName,
                            OutExpression outProperty,
                            const TConfig* T::*inProperty);

  template <class TConfig>
  void RegisterSingleConfig(int32_t configId,
                            std::string_view configName,
                            const TConfig* T::*inProperty);

  template <class THolder, class TOuterKey, class TOuterValue, class TInnerKey, class TInnerValue>
  void RegisterNestedConfig(
      int32_t configId,
      std::string_view configName,
      ConfigMapField<THolder, TOuterKey, TOuterValue> outerProperty,
      ConfigMapField<TOuterValue, TInnerKey, TInnerValue> innerProperty,
      ConfigTable<TOuterKey, ConfigTable<TInnerKey, TInnerValue>>& gameCollection);

 private:
  T& Self() { return static_cast<T&>(*this); }

  template <class THolder>
  void Attach(int32_t configId,
              std::string_view configName,
              std::unique_ptr<IConfigDescriptor> descriptor);

  void AddEntry(int32_t configId, std::unique_ptr<ConfigDescriptorsEntryBase> entry) {
    configDescriptions.Add(configId, *entry);
    entries.push_back(std::move(entry));
  }

  // Every parsed message; declared first so it goes last.
  std::unique_ptr<google::protobuf::Arena> arena;
  std::vector<std::unique_ptr<ConfigDescriptorsEntryBase>> entries;
  ConfigDescriptionsTable configDescriptions;
  std::unordered_map<int32_t, std::string> payloads;
};

}  // namespace CoreGameImpl
