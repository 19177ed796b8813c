#pragma once
// ConfigDescriptor_Single: the value that `outExpression` takes from the
// parsed payload, set into the chosen member of the accessor (a pointer into
// the payload, which the entry keeps alive).
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "core/helpers/ReflectionUtils.h"
#include "shell/config/IConfigDescriptor.h"

namespace CoreGameImpl {

template <class TConfigHolder, class TConfigType, class TAccessorType, class OutExpression>
class ConfigDescriptor_Single final : public IConfigDescriptor {
 public:
  using Member = CoreGame::BaseMember<TAccessorType, const TConfigType*>;

  ConfigDescriptor_Single(OutExpression out,
                          TAccessorType& accessorInstance,
                          std::unique_ptr<Member> member)
      : outExpression(std::move(out)),
        accessor(accessorInstance),
        memberControl(std::move(member)) {}

  const google::protobuf::Descriptor* HolderType() const override {
    return TConfigHolder::descriptor();
  }

  void Parse(const google::protobuf::Message& collectionHolder, std::string_view) override {
    const auto& holder = static_cast<const TConfigHolder&>(collectionHolder);
    const TConfigType& value = std::invoke(outExpression, holder);
    memberControl->SetValue(accessor, &value);
  }

 private:
  OutExpression outExpression;
  TAccessorType& accessor;
  std::unique_ptr<Member> memberControl;
};

}  // namespace CoreGameImpl
