#pragma once
// StateMachine: a component that runs one machine document (MachineDocument.h)
// on its object. Its field `machine` is the resource path of the document.
//
// Life:
// - It starts in the first state-machine frame step (Runtime.h, step 8) in
//   which it is active and enabled, never inside AddComponent or an
//   instantiation, so whoever loaded it can set it up first. Starting wakes
//   every action (OnAwake, state and action order), then enters the start
//   state. A machine made during the step starts in the next one.
// - Each step after that, the actions of the current state that opted in
//   get OnUpdate, in the order the machines started. On an inactive object
//   (or a disabled machine) nothing runs and events wait in the queue.
// - Stop() runs the current state's exit hooks once and is final.
// - Released (destroyed), it disposes every action not disposed yet; no
//   exit hook runs then.
// Events:
// - SendEvent(name) takes, at once, the current state's transition for the
//   name, or else the global one; an event without a transition is dropped.
//   Taking it exits the entered actions of the current state in order, then
//   enters the target (re-entering the current state exits it first).
// - An event sent from an entry hook skips the rest of that entry. One sent
//   from an exit hook, to a machine that has not started, or to one that is
//   inactive waits in the queue until the current transition, the start or
//   the next active step.
// - "FINISHED" is sent once every action of the state has finished: after
//   the entry loop, or at a later Finish(). A state without actions sends
//   it on entry.
// - More than kMaxChain transitions in one chain (one outside call with
//   what it set off) stop the machine with an error naming it and the
//   states.
// Errors of hooks, and a document that fails, are reported through
// ErrorReporter ("StateMachine") with the object, the document, the state,
// the action's index and type, and the message.
// Variables, states and actions are made when first needed (a lookup, or
// the start), from the shared document; handles to them stay valid for the
// machine's life. Main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fsm/Action.h"
#include "engine/fsm/MachineDocument.h"
#include "engine/fsm/Variables.h"
#include "engine/scene/Component.h"

namespace Engine::Fsm {

class MachineSystem;

// One state of a machine with the machine's own actions.
class State {
 public:
  const std::string& Name() const { return data_->name; }
  size_t ActionCount() const { return actions_.size(); }
  Action& ActionAt(size_t i) const { return *actions_.at(i); }

 private:
  friend class StateMachine;
  const StateData* data_ = nullptr;
  size_t index_ = 0;
  std::vector<std::unique_ptr<Action>> actions_;
};

class StateMachine final : public Component {
 public:
  static constexpr int kMaxChain = 64;
  static constexpr std::string_view kFinishedEvent = MachineDocument::kFinishedEvent;

  StateMachine() = default;
  ~StateMachine() override;

  void Describe(FieldVisitor& visitor) override;

  const std::string& MachinePath() const { return machine_; }
  // Before the machine is made (a lookup or the start); later calls are ignored.
  void SetMachinePath(std::string path);
  // A document made elsewhere (tests, tools), in place of the path.
  void SetDocument(std::shared_ptr<const MachineDocument> document);

  // Null when the document could not be loaded (reported once).
  const MachineDocument* Document();
  bool IsStarted() const { return started_; }
  bool IsStopped() const { return stopped_; }
  bool IsRunning() const { return started_ && !stopped_; }

  void SendEvent(std::string_view name);
  // To every machine on `object`, in component order.
  static void SendEventToObject(SceneObject& object, std::string_view name);
  // Appends the machines on `object`.
  static void MachinesOn(const SceneObject& object, std::vector<StateMachine*>& out);

  void Stop();

  // Lookups; they make the machine when needed (empty when its document failed).
  VariableSet& Variables();
  size_t StateCount();
  State& StateAt(size_t index);
  State* FindState(std::string_view name);
  // Null before the start and after Stop.
  State* CurrentState();
  const std::string& CurrentStateName();

  // Disposes every action in state and action order (each at most once).
  void DisposeActions();

  // Engine side (MachineSystem).
  void Start();
  void Update();

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class Action;
  friend class MachineSystem;

  enum class Hook { Awake, Enter, Update, Exit, Dispose };

  bool EnsureBuilt();
  bool Build();
  void Dispatch(int32_t event);
  void Take(int32_t event);
  void Enter(size_t state);
  void ExitCurrent();
  void DrainQueue();
  void OnFinished(Action& action);
  void SendFinished();
  void Call(Action& action, Hook hook);
  void ReportHook(Action& action, Hook hook, std::exception_ptr error) const;
  void Report(const std::string& message) const;
  std::string Where() const;

  std::string machine_;
  std::shared_ptr<const MachineDocument> document_;
  // The document's transition table, read on every event.
  const int32_t* targets_ = nullptr;
  size_t eventCount_ = 0;
  int32_t TargetOf(size_t state, int32_t event) const {
    return targets_[state * eventCount_ + static_cast<size_t>(event)];
  }
  MachineSystem* system_ = nullptr;
  VariableSet variables_;
  std::vector<State> states_;
  std::vector<int32_t> queue_;
  size_t queueHead_ = 0;
  // The states of the chain under way (the first, then each target).
  std::array<uint32_t, kMaxChain + 1> chainStates_{};
  size_t current_ = 0;
  uint64_t generation_ = 0;
  uint64_t entering_ = 0;  // the generation whose entry loop runs, or 0
  size_t finishedCount_ = 0;
  int depth_ = 0;
  int chain_ = 0;
  bool built_ = false;
  bool broken_ = false;
  bool started_ = false;
  bool stopped_ = false;
  bool inState_ = false;
  bool exiting_ = false;
  bool finishedSent_ = false;
  // In the system's lists; a machine of a template's tree never is, so it
  // may outlive the runtime.
  bool listed_ = false;
};

}  // namespace Engine::Fsm
