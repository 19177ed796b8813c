#pragma once
// CS_CompletePrepare: tells the cutscene manager that the owner's stage has
// made its preparations, and finishes.
#include "view/cutscenes/actions/base/CS_Action.h"

namespace CoreGame {

class CS_CompletePrepare final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override { (void)visitor; }

 protected:
  void OnEnterImpl() override;
};

}  // namespace CoreGame
