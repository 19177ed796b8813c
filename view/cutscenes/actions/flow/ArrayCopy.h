#pragma once
// ArrayCopy: the target array takes a copy of the source's elements (an
// object element refers to the same object), and the action finishes. A
// later change of the source does not show in the target.
#include "engine/fsm/Action.h"
#include "engine/fsm/Parameters.h"

namespace CoreGame {

class ArrayCopy final : public Engine::Fsm::Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("arraySource", arraySource);
    visitor.Field("arrayTarget", arrayTarget);
  }
  Engine::Fsm::ArrayParam arraySource;
  Engine::Fsm::ArrayParam arrayTarget;

 protected:
  void OnEnter() override {
    auto* source = arraySource.Get();
    if (auto* target = arrayTarget.Get(); target != nullptr && target != source)
      *target = source != nullptr ? *source : std::vector<Engine::Fsm::ArrayElement>();
    Finish();
  }
};

}  // namespace CoreGame
