#pragma once
// CS_SelectObjectByEnum, CS_SelectVector3ByEnum: the first entry of
// `compareTo` equal to `enumVariable` picks the `toSelect` entry at the
// same position into `result`. With none equal (or no entry at that
// position), "Enum value '{0}' is not present." is logged when
// `isErrorIfValueNotPresent`, and `result` keeps its value. Both finish.
#include <string>

#include "engine/scene/RecordList.h"
#include "view/cutscenes/actions/base/CS_Action.h"

namespace CoreGame {

template <class P>
class CS_SelectByEnum : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("enumVariable", enumVariable);
    visitor.Field("compareTo", compareTo);
    visitor.Field("toSelect", toSelect);
    visitor.Field("result", result);
    visitor.Field("isErrorIfValueNotPresent", isErrorIfValueNotPresent);
  }
  Engine::Fsm::EnumParam enumVariable;
  Engine::RecordList<Engine::Fsm::EnumParam> compareTo;
  Engine::RecordList<P> toSelect;
  P result{Engine::Fsm::kOutput};
  bool isErrorIfValueNotPresent = true;

 protected:
  void OnEnterImpl() override {
    const int32_t value = enumVariable.Get();
    for (size_t i = 0; i < compareTo.items.size(); ++i) {
      if (compareTo.items[i].Get() != value)
        continue;
      if (i < toSelect.items.size()) {
        result.Set(toSelect.items[i].Get());
        Finish();
        return;
      }
      break;
    }
    if (isErrorIfValueNotPresent)
      LogNotPresent(value);
    Finish();
  }

 private:
  void LogNotPresent(int32_t value) const;
};

class CS_SelectObjectByEnum final : public CS_SelectByEnum<Engine::Fsm::ObjectParam> {};
class CS_SelectVector3ByEnum final : public CS_SelectByEnum<Engine::Fsm::Vector3Param> {};

}  // namespace CoreGame
