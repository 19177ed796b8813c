#pragma once
// ConfigDescriptorEntry_Single<TAccessorType, TConfigType>: the entry of a
// config id whose whole payload is one value of the accessor.
//
// ParseSubItems parses the buffer as TConfigType (bytes that do not parse
// raise CoreGame::Exception, unlogged) and sets the chosen member of the
// accessor to it, replacing what it held. Earlier values stay alive for the
// entry's life, so a reader's pointer never dangles. Add is refused with
// NotImplementedException: such an id feeds nothing else.
#include <memory>
#include <vector>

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
                               std::unique_ptr<Member> member)
      : ConfigDescriptorsEntryBaseImpl<TConfigType>(std::move(configName)),
        accessor(accessorInstance),
        memberControl(std::move(member)) {}

  void Add(std::unique_ptr<IConfigDescriptor>) override {
    throw CoreGame::NotImplementedException();
  }

  void ParseSubItems(std::string_view buffer) override {
    auto value = std::make_unique<TConfigType>();
    if (!value->ParseFromArray(buffer.data(), static_cast<int>(buffer.size()))) {
      throw CoreGame::Exception("Config '" + this->ConfigName() + "' is no valid " +
                                TConfigType::descriptor()->full_name() + " payload.");
    }
    const TConfigType* parsed = value.get();
    values.push_back(std::move(value));
    memberControl->SetValue(accessor, parsed);
  }

 private:
  TAccessorType& accessor;
  std::unique_ptr<Member> memberControl;
  std::vector<std::unique_ptr<TConfigType>> values;
};

}  // namespace CoreGameImpl
