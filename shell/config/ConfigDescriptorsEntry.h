#pragma once
// ConfigDescriptorsEntry<TCollectionHolder>: the entry of a config id whose
// payload feeds several tables or values.
//
// ParseSubItems(buffer):
//   1. parses the buffer once as TCollectionHolder; bytes that do not parse
//      raise CoreGame::Exception out of it, unlogged;
//   2. runs every descriptor in the order it was added, on that one message;
//   3. a descriptor's error (a duplicate key) is logged at fatal level as
//      "Error in parsing binary stream data for config '<name>'." and raised
//      again; the descriptors after it do not run.
// Every parsed message lives on the accessor's arena, as long as the
// accessor: its tables point into them.
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/arena.h>

#include "core/Exceptions.h"
#include "core/text/CompositeFormatter.h"
#include "shell/config/ConfigDescriptorsEntryBaseImpl.h"

namespace CoreGameImpl {

template <class TCollectionHolder>
class ConfigDescriptorsEntry final : public ConfigDescriptorsEntryBaseImpl<TCollectionHolder> {
  using Base = ConfigDescriptorsEntryBaseImpl<TCollectionHolder>;

 public:
  ConfigDescriptorsEntry(std::string configName, google::protobuf::Arena* messagesArena)
      : Base(std::move(configName)), arena(messagesArena) {}

  // A descriptor of another container type is an InvalidCastException.
  void Add(std::unique_ptr<IConfigDescriptor> descritor) override {
    if (!descritor)
      throw CoreGame::ArgumentNullException("descritor");
    if (descritor->HolderType() != TCollectionHolder::descriptor()) {
      throw CoreGame::InvalidCastException("Config '" + this->ConfigName() + "' is read as " +
                                           TCollectionHolder::descriptor()->full_name() + ".");
    }
    descritors.push_back(std::move(descritor));
  }

  void ParseSubItems(std::string_view buffer) override {
    auto* holder = google::protobuf::Arena::CreateMessage<TCollectionHolder>(arena);
    if (!holder->ParseFromArray(buffer.data(), static_cast<int>(buffer.size()))) {
      throw CoreGame::Exception("Config '" + this->ConfigName() + "' is no valid " +
                                TCollectionHolder::descriptor()->full_name() + " payload.");
    }
    const TCollectionHolder& parsed = *holder;
    for (const auto& descriptor : descritors) {
      try {
        descriptor->Parse(parsed, buffer);
      } catch (const std::exception& e) {
        Base::Logger().Fatal(
            CoreGame::CompositeFormatter::Format(
                "Error in parsing binary stream data for config '{0}'.", {this->ConfigName()}),
            e);
        throw;
      }
    }
  }

  std::size_t DescriptorCount() const { return descritors.size(); }

 private:
  std::vector<std::unique_ptr<IConfigDescriptor>> descritors;
  google::protobuf::Arena* arena;
};

}  // namespace CoreGameImpl
