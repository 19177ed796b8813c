#pragma once
// CS_WhenObjectDisappear: watches the objects of `targetSpecificObjects` and
// `targetArrayObjects` (nulls skipped) until they are destroyed or
// deactivated. With OR it completes on the first disappearance, with AND
// once every one is gone; an empty watch list completes on entry.
// Completing drops the watch, then sends `completeEvent` when set, else
// finishes; with the event set and the watch still open, the action
// finishes on entry.
#include <optional>
#include <string>
#include <vector>

#include "core/events/WeakRef.h"
#include "engine/scene/RecordList.h"
#include "view/cutscenes/actions/base/CS_Action.h"

namespace CoreGame {

enum class eLogicOperator : int32_t { OR = 0, AND = 1 };

class CS_WhenObjectDisappear final : public CS_Action {
 public:
  CS_WhenObjectDisappear() = default;
  CS_WhenObjectDisappear(const CS_WhenObjectDisappear& other)
      : CS_Action(other),
        targetSpecificObjects(other.targetSpecificObjects),
        targetArrayObjects(other.targetArrayObjects),
        logicOperator(other.logicOperator),
        completeEvent(other.completeEvent) {}

  void Describe(Engine::FieldVisitor& visitor) override;
  std::optional<std::string> Validate() const override;

  Engine::RecordList<Engine::Fsm::ObjectParam> targetSpecificObjects;
  Engine::Fsm::ArrayParam targetArrayObjects{Engine::Fsm::VariableKind::Object};
  Engine::Fsm::EnumParam logicOperator{"eLogicOperator", "OR"};
  std::string completeEvent;

 protected:
  void OnEnterImpl() override;

 private:
  bool TryComplete(bool anyGone);

  // Identities, compared only: a gone object is reported after its end.
  std::vector<const Engine::SceneObject*> watched;
};

}  // namespace CoreGame
