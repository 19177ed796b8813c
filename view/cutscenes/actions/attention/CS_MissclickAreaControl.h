#pragma once
// CS_MissclickAreaControl: `isActive` turns taps outside the bounds of
// `clickableBounds` (none: the mask's current target) and the ignore
// objects into a miss-click; the first one sends `missclickEvent` when set,
// later ones send nothing. False switches the area off, and so does the
// machine's end while the area it set is on. Finishes on entry.
#include <string>

#include "engine/scene/RecordList.h"
#include "view/cutscenes/actions/base/CS_Action.h"

namespace CoreGame {

class CS_MissclickAreaControl final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("isActive", isActive);
    visitor.Field("clickableBounds", clickableBounds);
    visitor.Field("missclickEvent", missclickEvent);
    visitor.Field("ignoreSpecificObject", ignoreSpecificObject);
    visitor.Field("ignoreArrayObjects", ignoreArrayObjects);
  }
  Engine::Fsm::BoolParam isActive;
  Engine::Fsm::ObjectParam clickableBounds;
  std::string missclickEvent;
  Engine::RecordList<Engine::Fsm::ObjectParam> ignoreSpecificObject;
  Engine::Fsm::ArrayParam ignoreArrayObjects{Engine::Fsm::VariableKind::Object};

 protected:
  void OnEnterImpl() override;
  void OnDispose() override;
};

}  // namespace CoreGame
