/*
 * Binds the JSON readings of the base, which know no concrete type, to one message type, whose
 * default instance serves only as the prototype for new messages.
 */
#pragma once
// ConfigDescriptorsEntryBaseImpl<TCollectionHolder>: the entry base for one
// container message type: its JSON readings and the payload check.
#include <string_view>

#include <google/protobuf/arena.h>

#include "shell/config/ConfigDescriptorsEntryBase.h"

namespace CoreGameImpl {

template <class TCollectionHolder>
class ConfigDescriptorsEntryBaseImpl : public ConfigDescriptorsEntryBase {
 public:
  using ConfigDescriptorsEntryBase::ConfigDescriptorsEntryBase;

  // A generated message type has a single descriptor object, which lets
  // ConfigDescriptorsEntry::Add compare types by pointer.
  const google::protobuf::Descriptor* HolderType() const override {
    return TCollectionHolder::descriptor();
  }

  std::optional<ConfigBinaryStream> GetBinaryStreamFromFile(
      const std::filesystem::path& path) const override {
    return ReadJsonFile(path, TCollectionHolder::default_instance());
  }
  std::optional<ConfigBinaryStream> GetBinaryStreamFromDirectory(
      const std::filesystem::path& path) const override {
    return ReadJsonDirectory(path, TCollectionHolder::default_instance());
  }

  bool IsParsablePayload(std::string_view bytes) const override {
    // The trial parse uses an arena of its own, freed on return, so checking a payload leaves the
    // accessor's tables and arena untouched.
    google::protobuf::Arena scratch;
    auto* holder = google::protobuf::Arena::CreateMessage<TCollectionHolder>(&scratch);
    return holder->ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
  }
};

}  // namespace CoreGameImpl
