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
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <google/protobuf/arena.h>
#include <google/protobuf/repeated_ptr_field.h>

#include "client_configs_crc/configs_crc.pb.h"

#include "core/components/Singleton_CustomCreated.h"
#include "core/helpers/ReflectionUtils.h"
#include "core/logging/ILog.h"
#include "shell/config/ConfigDescriptorEntry_Single.h"
#include "shell/config/ConfigDescriptor_CustomMap.h"
#include "shell/config/ConfigDescriptor_List.h"
#include "shell/config/ConfigDescriptor_Map.h"
#include "shell/config/ConfigDescriptor_NestedMap.h"
#include "shell/config/ConfigDescriptor_Single.h"
#include "shell/config/ConfigDescriptorsEntry.h"
#include "shell/config/ConfigTable.h"

namespace CoreGameImpl {

// The accessor base's logger, "ConfigAccessor".
CoreGame::ILog& ConfigAccessorLog();

// The selector of a whole container message.
struct WholeMessage {
  template <class M>
  const M& operator()(const M& message) const {
    return message;
  }
};

template <class T>
class ConfigsAccessor : public CoreGame::Singleton_CustomCreated<T> {
 public:
  using ConfigDescriptionsTable = ConfigTable<int32_t, ConfigDescriptorsEntryBase>;

  ConfigsAccessor(const ConfigsAccessor&) = delete;
  ConfigsAccessor& operator=(const ConfigsAccessor&) = delete;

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
  ConfigsAccessor() = default;

  template <class THolder, class TKey, class TConfig, class Converter, class TGame>
  void RegisterConfig(int32_t configId,
                      std::string_view configName,
                      ConfigMapField<THolder, TKey, TConfig> collectionProperty,
                      Converter configConverter,
                      ConfigTable<TKey, TGame>& gameCollection) {
    Attach<THolder>(
        configId, configName,
        std::make_unique<ConfigDescriptor_CustomMap<THolder, TConfig, TGame, TKey, Converter>>(
            collectionProperty, std::move(configConverter), gameCollection));
  }

  template <class THolder, class TKey, class TConfig>
  void RegisterConfig(int32_t configId,
                      std::string_view configName,
                      ConfigMapField<THolder, TKey, TConfig> collectionProperty,
                      ConfigTable<TKey, TConfig>& gameCollection) {
    Attach<THolder>(configId, configName,
                    std::make_unique<ConfigDescriptor_Map<THolder, TConfig, TKey>>(
                        collectionProperty, gameCollection));
  }

  template <class THolder, class TConfig, class KeyGetter, class TKey>
  void RegisterConfig(
      int32_t configId,
      std::string_view configName,
      const google::protobuf::RepeatedPtrField<TConfig>& (THolder::*collectionProperty)() const,
      KeyGetter keyProperty,
      ConfigTable<TKey, TConfig>& gameCollection) {
    using Getter = decltype(collectionProperty);
    Attach<THolder>(
        configId, configName,
        std::make_unique<ConfigDescriptor_List<THolder, TConfig, TKey, Getter, KeyGetter>>(
            collectionProperty, std::move(keyProperty), gameCollection));
  }

  template <class THolder, class OutExpression, class TConfig>
  void RegisterSingleConfig(int32_t configId,
                            std::string_view configName,
                            OutExpression outProperty,
                            const TConfig* T::*inProperty) {
    static_assert(
        std::is_same_v<std::remove_cvref_t<std::invoke_result_t<OutExpression, const THolder&>>,
                       TConfig>);
    Attach<THolder>(
        configId, configName,
        std::make_unique<ConfigDescriptor_Single<THolder, TConfig, T, OutExpression>>(
            std::move(outProperty), Self(), CoreGame::ReflectionUtils::GetMemeber(inProperty)));
  }

  template <class TConfig>
  void RegisterSingleConfig(int32_t configId,
                            std::string_view configName,
                            const TConfig* T::*inProperty) {
    if (configDescriptions.Contains(configId))
      return;
    auto entry = std::make_unique<ConfigDescriptorEntry_Single<T, TConfig>>(
        std::string(configName), Self(), CoreGame::ReflectionUtils::GetMemeber(inProperty), &arena);
    AddEntry(configId, std::move(entry));
  }

  template <class THolder, class TOuterKey, class TOuterValue, class TInnerKey, class TInnerValue>
  void RegisterNestedConfig(
      int32_t configId,
      std::string_view configName,
      ConfigMapField<THolder, TOuterKey, TOuterValue> outerProperty,
      ConfigMapField<TOuterValue, TInnerKey, TInnerValue> innerProperty,
      ConfigTable<TOuterKey, ConfigTable<TInnerKey, TInnerValue>>& gameCollection) {
    Attach<THolder>(
        configId, configName,
        std::make_unique<
            ConfigDescriptor_NestedMap<THolder, TOuterKey, TOuterValue, TInnerKey, TInnerValue>>(
            outerProperty, innerProperty, gameCollection));
  }

 private:
  T& Self() { return static_cast<T&>(*this); }

  template <class THolder>
  void Attach(int32_t configId,
              std::string_view configName,
              std::unique_ptr<IConfigDescriptor> descriptor) {
    ConfigDescriptorsEntryBase* entry = GetConfigDescriptorImpl(configId);
    if (entry == nullptr) {
      auto created =
          std::make_unique<ConfigDescriptorsEntry<THolder>>(std::string(configName), &arena);
      entry = created.get();
      AddEntry(configId, std::move(created));
    }
    entry->Add(std::move(descriptor));
  }

  void AddEntry(int32_t configId, std::unique_ptr<ConfigDescriptorsEntryBase> entry) {
    configDescriptions.Add(configId, *entry);
    entries.push_back(std::move(entry));
  }

  // Every parsed message; declared first so it goes last.
  google::protobuf::Arena arena;
  std::vector<std::unique_ptr<ConfigDescriptorsEntryBase>> entries;
  ConfigDescriptionsTable configDescriptions;
  std::unordered_map<int32_t, std::string> payloads;
};

}  // namespace CoreGameImpl
