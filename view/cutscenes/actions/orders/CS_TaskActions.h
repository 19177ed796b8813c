#pragma once
// The stage's task actions, in part:
// - CS_MountTasks: puts a button for the stage task on the active-task list
//   of the middle-left HUD (`taskOwner`, `iconName`); finishes when the
//   button is ready, writing its object into `resultInteractionObject`.
//   `completeTaskEvent` comes at entry when the task is already completed
//   and each time it turns completed, while the action's storage lives.
// - CS_UnmountTasks: removes that button; finishes at once.
// - CS_ClearHand: empties the cook's hand. Nothing to empty: finishes at
//   once, sending nothing. Else with `completeEvent` it finishes at once
//   and sends the event when the emptying request completes; without it,
//   it finishes then.
// Both task actions fail their entry without a stage task.
// - CS_CharacterMountFakeOrder: gives `characterObject` a fake order
//   (without time limit when `isInfinityDuration`) and a forced goal to eat
//   it, anywhere, moving as `preferredMoveType` says; finishes at once.
//   Its check: "'characterObject' is null.".
// - CS_TasksGroupObserve: follows the best available task of the group
//   `tasksGroupTypeId` (or of its entry `tasksEntryTypeId`) and finishes
//   on entry; the current value is reported during the entry, later
//   changes at the end of their frame. A task: its entry id into
//   `resultAvailableTaskEntryTypeId`, then onTaskAvailableEvent and the
//   accepted or not-accepted event. None: after a seen task, its entry id
//   and onTaskGoneEvent; then onTaskMissingEvent. With `isSingleFire` the
//   first report that sent an event ends the observation. Checks:
//   "'tasksGroupTypeId' is null." (a bool always has a value here, false when
//   not given).
// - CS_HasSimpleTokens: whether every simple token of `simpleTokenList`
//   is set (an empty list is). `resultCheck` gets the answer when bound;
//   `positiveResultEvent` or `negativeResultEvent` is sent when set, else
//   the action finishes. An unknown token name fails the entry.
// Main thread only.
#include <optional>
#include <string>

#include "engine/fsm/Parameters.h"
#include "view/cutscenes/actions/base/CS_Action.h"

namespace GameModels::Base::Tasks {
class BM_Task;
}

namespace CoreGame {

class CS_MountTasks final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("completeTaskEvent", completeTaskEvent);
    visitor.Field("iconName", iconName);
    visitor.Field("taskOwner", taskOwner);
    visitor.Field("resultInteractionObject", resultInteractionObject);
  }

  std::string completeTaskEvent;
  Engine::Fsm::StringParam iconName{std::string()};
  Engine::Fsm::ObjectParam taskOwner;
  Engine::Fsm::ObjectParam resultInteractionObject{Engine::Fsm::kOutput};

 protected:
  void OnEnterImpl() override;
};

class CS_UnmountTasks final : public CS_Action {
 protected:
  void OnEnterImpl() override;
};

class CS_ClearHand final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("completeEvent", completeEvent);
  }
  std::string completeEvent;

 protected:
  void OnEnterImpl() override;
};

class CS_CharacterMountFakeOrder final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("characterObject", characterObject);
    visitor.Field("isInfinityDuration", isInfinityDuration);
    visitor.Field("preferredMoveType", preferredMoveType);
  }
  std::optional<std::string> Validate() const override;

  Engine::Fsm::ObjectParam characterObject;
  Engine::Fsm::BoolParam isInfinityDuration{false};
  Engine::Fsm::EnumParam preferredMoveType{"eMovementType", "NotSpecified"};

 protected:
  void OnEnterImpl() override;
};

class CS_TasksGroupObserve final : public CS_Action {
 public:
  CS_TasksGroupObserve() = default;
  CS_TasksGroupObserve(const CS_TasksGroupObserve& other)
      : CS_Action(other),
        tasksGroupTypeId(other.tasksGroupTypeId),
        tasksEntryTypeId(other.tasksEntryTypeId),
        resultAvailableTaskEntryTypeId(other.resultAvailableTaskEntryTypeId),
        onTaskAvailableEvent(other.onTaskAvailableEvent),
        onTaskAvailableNotAcceptedEvent(other.onTaskAvailableNotAcceptedEvent),
        onTaskAvailableAcceptedEvent(other.onTaskAvailableAcceptedEvent),
        onTaskMissingEvent(other.onTaskMissingEvent),
        onTaskGoneEvent(other.onTaskGoneEvent),
        isSingleFire(other.isSingleFire) {}

  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("tasksGroupTypeId", tasksGroupTypeId);
    visitor.Field("tasksEntryTypeId", tasksEntryTypeId);
    visitor.Field("resultAvailableTaskEntryTypeId", resultAvailableTaskEntryTypeId);
    visitor.Field("onTaskAvailableEvent", onTaskAvailableEvent);
    visitor.Field("onTaskAvailableNotAcceptedEvent", onTaskAvailableNotAcceptedEvent);
    visitor.Field("onTaskAvailableAcceptedEvent", onTaskAvailableAcceptedEvent);
    visitor.Field("onTaskMissingEvent", onTaskMissingEvent);
    visitor.Field("onTaskGoneEvent", onTaskGoneEvent);
    visitor.Field("isSingleFire", isSingleFire);
  }
  std::optional<std::string> Validate() const override;

  Engine::Fsm::StringParam tasksGroupTypeId{std::string()};
  Engine::Fsm::StringParam tasksEntryTypeId{std::string()};
  Engine::Fsm::StringParam resultAvailableTaskEntryTypeId{Engine::Fsm::kOutput};
  std::string onTaskAvailableEvent;
  std::string onTaskAvailableNotAcceptedEvent;
  std::string onTaskAvailableAcceptedEvent;
  std::string onTaskMissingEvent;
  std::string onTaskGoneEvent;
  Engine::Fsm::BoolParam isSingleFire;

 protected:
  void OnEnterImpl() override;

 private:
  void OnBestTask(GameModels::Base::Tasks::BM_Task* task);
  bool Send(const std::string& event);

  bool wasAvailable = false;
  std::string lastEntryId;
};

class CS_HasSimpleTokens final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("simpleTokenList", simpleTokenList);
    visitor.Field("resultCheck", resultCheck);
    visitor.Field("positiveResultEvent", positiveResultEvent);
    visitor.Field("negativeResultEvent", negativeResultEvent);
  }

  Engine::Fsm::ArrayParam simpleTokenList{Engine::Fsm::VariableKind::String};
  Engine::Fsm::BoolParam resultCheck{Engine::Fsm::kOutput};
  std::string positiveResultEvent;
  std::string negativeResultEvent;

 protected:
  void OnEnterImpl() override;
};

}  // namespace CoreGame
