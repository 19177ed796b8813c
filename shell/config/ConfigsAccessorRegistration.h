/*
 * Turns each registration call into a descriptor that ties a source in a container message (a
 * getter, a map field or a selector) to a target table or member, and files it under a config id.
 * Nothing is parsed here; the descriptors keep their targets for the later Parse calls. Most
 * overloads end in Attach, which makes the entry of an id at its first descriptor and adds later
 * ones to it, so one payload can feed several targets. The RegisterSingleConfig overload without a
 * selector makes its own entry instead. Both kinds of entry get the accessor's arena.
 */
#pragma once
// The registering side of ConfigsAccessor<T>: its constructor, destructor and
// the RegisterConfig / RegisterSingleConfig / RegisterNestedConfig bodies with
// the descriptors they make. Only the sources of concrete accessors include
// it; readers include ConfigsAccessor.h (or the concrete accessor) alone.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <google/protobuf/arena.h>
#include <google/protobuf/repeated_ptr_field.h>

#include "core/helpers/ReflectionUtils.h"
#include "shell/config/ConfigDescriptorEntry_Single.h"
#include "shell/config/ConfigDescriptor_CustomMap.h"
#include "shell/config/ConfigDescriptor_List.h"
#include "shell/config/ConfigDescriptor_Map.h"
#include "shell/config/ConfigDescriptor_NestedMap.h"
#include "shell/config/ConfigDescriptor_Single.h"
#include "shell/config/ConfigDescriptorsEntry.h"
#include "shell/config/ConfigMapField.h"
#include "shell/config/ConfigsAccessor.h"

namespace CoreGameImpl {

// The selector of a whole container message.
struct WholeMessage {
  // Hands back the same object by reference, so RegisterSingleConfig sees a result type equal to
  // the holder type and its static_assert holds with TConfig == THolder.
  template <class M>
  const M& operator()(const M& message) const {
    return message;
  }
};

// The arena exists before the body of a derived constructor runs, so registrations made there can
// pass arena.get() on to their entries.
template <class T>
ConfigsAccessor<T>::ConfigsAccessor() : arena(std::make_unique<google::protobuf::Arena>()) {}

template <class T>
ConfigsAccessor<T>::~ConfigsAccessor() = default;

// For maps whose records are converted: the table holds TGame where the payload holds TConfig. The
// table is taken by reference and filled later, so it must live as long as the descriptor.
template <class T>
template <class THolder, class TKey, class TConfig, class Converter, class TGame>
void ConfigsAccessor<T>::RegisterConfig(int32_t configId,
                                        std::string_view configName,
                                        ConfigMapField<THolder, TKey, TConfig> collectionProperty,
                                        Converter configConverter,
                                        ConfigTable<TKey, TGame>& gameCollection) {
  Attach<THolder>(
      configId, configName,
      std::make_unique<ConfigDescriptor_CustomMap<THolder, TConfig, TGame, TKey, Converter>>(
          collectionProperty, std::move(configConverter), gameCollection));
}

template <class T>
template <class THolder, class TKey, class TConfig>
void ConfigsAccessor<T>::RegisterConfig(int32_t configId,
                                        std::string_view configName,
                                        ConfigMapField<THolder, TKey, TConfig> collectionProperty,
                                        ConfigTable<TKey, TConfig>& gameCollection) {
  Attach<THolder>(configId, configName,
                  std::make_unique<ConfigDescriptor_Map<THolder, TConfig, TKey>>(collectionProperty,
                                                                                 gameCollection));
}

// For repeated fields, whose elements carry their own key: keyProperty reads it from each element.
// TKey is deduced from the table, not from the getter.
template <class T>
template <class THolder, class TConfig, class KeyGetter, class TKey>
void ConfigsAccessor<T>::RegisterConfig(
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

// THolder appears in no parameter, so callers must name it; it stands first so that the rest can
// still be deduced.
template <class T>
template <class THolder, class OutExpression, class TConfig>
void ConfigsAccessor<T>::RegisterSingleConfig(int32_t configId,
                                              std::string_view configName,
                                              OutExpression outProperty,
                                              const TConfig* T::*inProperty) {
  // The selector must yield exactly the member's type once const and reference are dropped: a
  // getter returning const BoxesSettings& fits a const BoxesSettings* member.
  static_assert(
      std::is_same_v<std::remove_cvref_t<std::invoke_result_t<OutExpression, const THolder&>>,
                     TConfig>);
  Attach<THolder>(
      configId, configName,
      std::make_unique<ConfigDescriptor_Single<THolder, TConfig, T, OutExpression>>(
          std::move(outProperty), Self(), CoreGame::ReflectionUtils::GetMemeber(inProperty)));
}

template <class T>
template <class TConfig>
void ConfigsAccessor<T>::RegisterSingleConfig(int32_t configId,
                                              std::string_view configName,
                                              const TConfig* T::*inProperty) {
  // The first registration of an id wins: a repeated call returns without binding inProperty.
  if (configDescriptions.Contains(configId))
    return;
  auto entry = std::make_unique<ConfigDescriptorEntry_Single<T, TConfig>>(
      std::string(configName), Self(), CoreGame::ReflectionUtils::GetMemeber(inProperty),
      arena.get());
  AddEntry(configId, std::move(entry));
}

// TOuterValue is both the outer map's value and the inner map's holder, so an inner field of some
// other message does not compile.
template <class T>
template <class THolder, class TOuterKey, class TOuterValue, class TInnerKey, class TInnerValue>
void ConfigsAccessor<T>::RegisterNestedConfig(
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

// The first call for an id fixes the entry's holder type and name; on later calls configName is
// ignored, so calls for one id must agree on THolder.
template <class T>
template <class THolder>
void ConfigsAccessor<T>::Attach(int32_t configId,
                                std::string_view configName,
                                std::unique_ptr<IConfigDescriptor> descriptor) {
  ConfigDescriptorsEntryBase* entry = GetConfigDescriptorImpl(configId);
  if (entry == nullptr) {
    auto created =
        std::make_unique<ConfigDescriptorsEntry<THolder>>(std::string(configName), arena.get());
    // Taken before the move, which leaves created null. The entry itself stays where it is on the
    // heap, so the pointer still serves for Add below.
    entry = created.get();
    AddEntry(configId, std::move(created));
  }
  entry->Add(std::move(descriptor));
}

}  // namespace CoreGameImpl
