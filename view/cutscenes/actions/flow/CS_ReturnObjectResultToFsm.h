#pragma once
// CS_ReturnObjectResultToFsm: releases `targetObject` from the owner's
// machine resources, so it outlives that machine (asserts that both
// objects exist and `targetFsm` carries a machine), and finishes.
// The configuration check: "'targetObject' is null.".
#include <optional>
#include <string>

#include "view/cutscenes/actions/base/CS_Action.h"

namespace CoreGame {

class CS_ReturnObjectResultToFsm final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("targetFsm", targetFsm);
    visitor.Field("targetObject", targetObject);
  }
  std::optional<std::string> Validate() const override {
    if (targetObject.IsNone())
      return std::string("'targetObject' is null.");
    return std::nullopt;
  }
  Engine::Fsm::ObjectParam targetFsm;
  Engine::Fsm::ObjectParam targetObject;

 protected:
  void OnEnterImpl() override;
};

}  // namespace CoreGame
