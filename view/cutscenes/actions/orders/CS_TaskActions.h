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
// - CS_HasSimpleTokens: whether every simple token of `simpleTokenList`
//   is set (an empty list is). `resultCheck` gets the answer when bound;
//   `positiveResultEvent` or `negativeResultEvent` is sent when set, else
//   the action finishes. An unknown token name fails the entry.
// Main thread only.
#include <string>

#include "engine/fsm/Parameters.h"
#include "view/cutscenes/actions/base/CS_Action.h"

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
