#pragma once
// CS_Action: the base of every cutscene action.
// - Waking creates its ErrorChecker.
// - Each entry runs OnEnterImpl; an error it raises is logged with its
//   message and passed on (the machine reports it and leaves the action
//   unfinished).
// - Disposal ends every subscription made through WeakCallbacks; actions
//   that changed the scene override OnDispose, call the base and undo them.
// - MainFsmOwner: the object of the main machine of the owner's load item,
//   null when the cutscene manager is gone or the owner has no item.
// A copy (one per machine) starts with an empty storage and no checker.
// Main thread only.
#include <memory>

#include "core/events/WeakCallbacksStorage.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Parameters.h"
#include "view/cutscenes/actions/base/CS_ErrorChecker.h"

namespace CoreGame {

class CS_Action : public Engine::Fsm::Action {
 public:
  CS_Action() = default;
  CS_Action(const CS_Action& other) : Engine::Fsm::Action(other) {}
  ~CS_Action() override = 0;

  WeakCallbacksStorage& WeakCallbacks() { return weakCallbacks; }

  // Parameter tests of the configuration checks. An object: none, or its
  // variable holds nothing. A string: none, or an empty literal. Any other:
  // none.
  static bool IsNullOrNone(const Engine::Fsm::ObjectParam& parameter);
  static bool IsNullOrNone(const Engine::Fsm::StringParam& parameter);
  static bool IsNullOrNone(const Engine::Fsm::Parameter& parameter);
  // Names no variable (a literal counts as none).
  static bool IsNone(const Engine::Fsm::Parameter& parameter);

 protected:
  const CS_ErrorChecker& ErrorChecker() const { return *errorChecker; }
  Engine::SceneObject* MainFsmOwner() const;

  void OnAwake() override;
  void OnEnter() final;
  virtual void OnEnterImpl() {}
  void OnDispose() override;

 private:
  WeakCallbacksStorage weakCallbacks;
  std::unique_ptr<CS_ErrorChecker> errorChecker;
};

inline CS_Action::~CS_Action() = default;

}  // namespace CoreGame
