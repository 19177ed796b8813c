#pragma once
// CS_ShowAttentionMask: `isShow` darkens the screen around the bounds of
// `boundsObj` (only its region takes taps); false lifts the mask. Finishes.
#include "view/cutscenes/actions/base/CS_Action.h"

namespace CoreGame {

class CS_ShowAttentionMask final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("isShow", isShow);
    visitor.Field("boundsObj", boundsObj);
  }
  Engine::Fsm::BoolParam isShow{true};
  Engine::Fsm::ObjectParam boundsObj;

 protected:
  void OnEnterImpl() override;
};

}  // namespace CoreGame
