#pragma once
// CS_AddClickHandler: waits for a tap on one of its targets (the objects of
// `targetSpecificObjects`, then `targetArrayObjects`, nulls skipped).
// - Entry removes the handlers of an earlier entry, then puts a
//   V_DummyClickHandler (with `isOverwriteClickEvent`) on each target.
// - The first tap writes the target's position among the targets into
//   `resultClickedObjectIdx`, removes every handler, then sends
//   `onClickEvent` when set, else finishes. With the event set the action
//   finishes on entry. Later taps do nothing.
// - Disposal removes the handlers.
// Configuration checks: "'targetSpecificObjects' and 'targetArrayObjects'
// is null." and "'targetSpecificObjects' contains null objects.".
#include <optional>
#include <string>
#include <vector>

#include "core/events/WeakRef.h"
#include "engine/scene/RecordList.h"
#include "view/cutscenes/actions/base/CS_Action.h"
#include "view/cutscenes/actions/base/CS_Utils.h"

namespace CoreGame {

class V_DummyClickHandler;

class CS_AddClickHandler final : public CS_Action {
 public:
  CS_AddClickHandler() = default;
  CS_AddClickHandler(const CS_AddClickHandler& other)
      : CS_Action(other),
        targetSpecificObjects(other.targetSpecificObjects),
        targetArrayObjects(other.targetArrayObjects),
        resultClickedObjectIdx(other.resultClickedObjectIdx),
        onClickEvent(other.onClickEvent),
        isOverwriteClickEvent(other.isOverwriteClickEvent) {}

  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("targetSpecificObjects", targetSpecificObjects);
    visitor.Field("targetArrayObjects", targetArrayObjects);
    visitor.Field("resultClickedObjectIdx", resultClickedObjectIdx);
    visitor.Field("onClickEvent", onClickEvent);
    visitor.Field("isOverwriteClickEvent", isOverwriteClickEvent);
  }
  std::optional<std::string> Validate() const override {
    return CS_Utils::ValidateTargetLists(targetSpecificObjects, targetArrayObjects);
  }

  Engine::RecordList<Engine::Fsm::ObjectParam> targetSpecificObjects;
  Engine::Fsm::ArrayParam targetArrayObjects{Engine::Fsm::VariableKind::Object};
  Engine::Fsm::IntParam resultClickedObjectIdx{Engine::Fsm::kOutput};
  std::string onClickEvent;
  Engine::Fsm::BoolParam isOverwriteClickEvent{false};

  size_t HandlerCount() const { return handlers.size(); }

 protected:
  void OnEnterImpl() override;
  void OnDispose() override;

 private:
  void ClearPrev();

  std::vector<WeakRef<V_DummyClickHandler>> handlers;
};

}  // namespace CoreGame
