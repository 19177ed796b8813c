#pragma once
// CS_CompleteStage: completes the owner's narrative stage with the branch
// `selectedBranchIdx`, and finishes.
#include "view/cutscenes/actions/base/CS_Action.h"

namespace CoreGame {

class CS_CompleteStage final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("selectedBranchIdx", selectedBranchIdx);
  }
  Engine::Fsm::IntParam selectedBranchIdx{0};

 protected:
  void OnEnterImpl() override;
};

}  // namespace CoreGame
