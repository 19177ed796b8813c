#pragma once
// Action: the base of every state-machine action, stock or the game's.
//
// An action class is static data (StaticDataObject): its parameters are the
// members its Describe lists (Parameters.h; events are plain texts, empty
// meaning unset). A machine document holds one copy of each action, which
// is validated once and never changes; every machine made from the
// document owns its own copies of them (the copy constructor: a concrete
// action copies like a value, so what it holds beside its parameters must
// start at its defaults when copied).
//
// Hooks, called by the machine (StateMachine.h), every one guarded: an error
// it raises is reported with the machine, the state, the action's index and
// type, and the message; the action stays unfinished and the next one runs.
//   OnAwake()   once, when the machine starts, for every action in state and
//               action order, before the start state is entered;
//   OnEnter()   each time its state is entered;
//   OnUpdate()  each frame step while its state is current, finished or
//               not, for an action that opted in (SetReceivesUpdate);
//   OnExit()    when its state is left (or the machine stops) after it was
//               entered;
//   OnDispose() once, through Dispose(): the liveness owner of the machine
//               disposes in state and action order, the machine's release
//               disposes what is left.
// Finish() tells the machine the action is done for this entry; once every
// action of the state has, the machine sends itself "FINISHED". Validate()
// is the action's configuration check, run when its document loads: an
// error text, or nothing. Main thread only.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/StaticDataObject.h"
#include "engine/fsm/Parameters.h"

namespace Engine {
class SceneObject;
}

namespace Engine::Fsm {

class StateMachine;
class State;

class Action : public StaticDataObject {
 public:
  Action() = default;
  // A fresh copy for another machine: the parameters and the update opt-in,
  // nothing of a machine.
  Action(const Action& other) : StaticDataObject(), receivesUpdate_(other.receivesUpdate_) {}
  Action& operator=(const Action&) = delete;
  ~Action() override = 0;

  // Valid once the action belongs to a machine.
  StateMachine& Machine() const { return *machine_; }
  SceneObject& Owner() const;
  const std::string& StateName() const;
  // The registered type name ("Fsm.SetBool"), once the action is in a machine.
  std::string_view TypeName() const { return typeName_; }
  size_t Index() const { return index_; }

  void Finish();
  // For the current entry of its state; false once the state is left.
  bool IsFinished() const { return finished_; }
  bool IsEntered() const { return entered_; }
  // How many times the action was entered (each entry of its state).
  uint64_t EntryCount() const { return entries_; }
  // Sends `name` to the action's own machine (StateMachine::SendEvent).
  void SendEvent(std::string_view name) const;

  bool ReceivesUpdate() const { return receivesUpdate_; }

  virtual std::optional<std::string> Validate() const { return std::nullopt; }

  // At most once; later calls do nothing.
  void Dispose();
  bool IsDisposed() const { return disposed_; }

 protected:
  void SetReceivesUpdate(bool on) { receivesUpdate_ = on; }

  virtual void OnAwake() {}
  virtual void OnEnter() {}
  virtual void OnUpdate() {}
  virtual void OnExit() {}
  virtual void OnDispose() {}

 private:
  friend class StateMachine;

  StateMachine* machine_ = nullptr;
  State* state_ = nullptr;
  std::string_view typeName_;
  size_t index_ = 0;
  uint64_t entries_ = 0;
  bool receivesUpdate_ = false;
  bool entered_ = false;
  bool finished_ = false;
  bool disposed_ = false;
};

inline Action::~Action() = default;

}  // namespace Engine::Fsm
