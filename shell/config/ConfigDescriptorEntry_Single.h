#pragma once
// ConfigDescriptorEntry_Single<TAccessorType, TConfigType>: the entry of a
// config id whose whole payload is one value of the accessor.
//
// ParseSubItems parses the buffer as TConfigType (bytes that do not parse
// raise CoreGame::Exception, unlogged) and sets the chosen member of the
// accessor to it, replacing what it held. Values live on the accessor's
// arena, so an earlier value's reader never dangles. Add is refused with
// NotImplementedException: such an id feeds nothing else.
#include <memory>
#include <vector>

#include <google/protobuf/arena.h>

#include "core/Exceptions.h"
#include "core/helpers/ReflectionUtils.h"
#include "shell/config/ConfigDescriptorsEntryBaseImpl.h"

namespace CoreGameImpl {

template <class TAccessorType, class TConfigType>
class ConfigDescriptorEntry_Single final : public ConfigDescriptorsEntryBaseImpl<TConfigType> {
 public:
  using Member = CoreGame::BaseMember<TAccessorType, const TConfigType*>;

  ConfigDescriptorEntry_Single(std::string configName,
                               TAccessorType& accessorInstance,
                               std::unique_ptr<Member> member,
                               google::protobuf::Arena* messagesArena)
      : ConfigDescriptorsEntryBaseImpl<TConfigType>(std::move(configName)),
        accessor(accessorInstance),
        memberControl(std::move(member)),
        arena(messagesArena) {}

  void Add(std::unique_ptr<IConfigDescriptor>) override {
    throw CoreGame::NotImplementedException();
  }

  void ParseSubItems(std::string_view buffer) override {
    auto* value = google::protobuf::Arena::CreateMessage<TConfigType>(arena);
    if (!value->ParseFromArray(buffer.data(), static_cast<int>(buffer.size()))) {
      throw CoreGame::Exception("Config '" + this->ConfigName() + "' is no valid " +
                                TConfigType::descriptor()->full_name() + " payload.");
    }
    memberControl->SetValue(accessor, value);
  }

 private:
  TAccessorType& accessor;
  std::unique_ptr<Member> memberControl;
  google::protobuf::Arena* arena;
};

}  // namespace CoreGameImpl
