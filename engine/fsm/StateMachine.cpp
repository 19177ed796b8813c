/*
 * Runs a document's states as nested calls: an event name becomes an id, Dispatch takes it at once
 * or queues it, and Take exits the current state and enters the target. Build makes the machine's
 * own states and actions on first need. Hooks may send events, finish, stop or deactivate the
 * machine from inside these calls, so the entry and update loops recheck generation_, stopped_ and
 * IsAlive() after a hook. depth_ marks that a call is under way and leaves draining to the
 * outermost one, while chain_ counts transitions until that call ends.
 */
#include "engine/fsm/StateMachine.h"

#include <algorithm>
#include <exception>

#include "engine/fsm/FsmError.h"
#include "engine/fsm/MachineSystem.h"
#include "engine/platform/ErrorReporter.h"
#include "engine/scene/FieldVisitor.h"

namespace Engine::Fsm {

namespace {

const char* HookName(int hook) {
  static constexpr const char* kNames[] = {"OnAwake", "OnEnter", "OnUpdate", "OnExit", "OnDispose"};
  return kNames[hook];
}

}  // namespace

// --- Action

SceneObject& Action::Owner() const {
  return machine_->GetSceneObject();
}

const std::string& Action::StateName() const {
  return state_->Name();
}

void Action::Finish() {
  if (machine_ != nullptr)
    machine_->OnFinished(*this);
}

void Action::SendEvent(std::string_view name) const {
  if (machine_ != nullptr)
    machine_->SendEvent(name);
}

void Action::Dispose() {
  if (disposed_)
    return;
  // Set before the hook runs, so a hook that throws or calls Dispose() again does not run twice.
  disposed_ = true;
  if (machine_ != nullptr)
    machine_->Call(*this, StateMachine::Hook::Dispose);
  else
    OnDispose();
}

// --- StateMachine

StateMachine::~StateMachine() {
  if (system_ != nullptr && listed_)
    system_->Remove(*this);
}

void StateMachine::Describe(FieldVisitor& visitor) {
  Component::Describe(visitor);
  visitor.Field("machine", machine_);
}

void StateMachine::SetMachinePath(std::string path) {
  if (!built_)
    machine_ = std::move(path);
}

void StateMachine::SetDocument(std::shared_ptr<const MachineDocument> document) {
  if (!built_)
    document_ = std::move(document);
}

const MachineDocument* StateMachine::Document() {
  return EnsureBuilt() ? document_.get() : nullptr;
}

std::string StateMachine::Where() const {
  std::string where = "State machine on " + Quoted(IsAttached() ? GetSceneObject().Name() : "");
  if (document_)
    where += " (document " + Quoted(document_->Path()) + ")";
  else if (!machine_.empty())
    where += " (document " + Quoted(machine_) + ")";
  return where;
}

void StateMachine::Report(const std::string& message) const {
  ErrorReporter::Report("StateMachine", std::make_exception_ptr(FsmError(message)));
}

bool StateMachine::EnsureBuilt() {
  if (!built_) {
    // Set before Build() so that a failed build is tried and reported once; the setters are locked
    // from here on.
    built_ = true;
    broken_ = !Build();
  }
  return !broken_;
}

bool StateMachine::Build() {
  if (system_ == nullptr)
    system_ = MachineSystem::Current();
  if (system_ == nullptr) {
    Report(Where() + ": no state-machine system runs");
    return false;
  }
  try {
    if (!document_) {
      if (machine_.empty()) {
        Report(Where() + ": names no machine document");
        return false;
      }
      document_ = system_->Load(machine_);
    }
    // The parameters bound below point into variables_, and targets_ points into the document, so
    // neither may be replaced once the actions exist.
    variables_ = document_->InitialVariables();
    targets_ = document_->Targets();
    eventCount_ = document_->Events().size();
    Registry& registry = system_->GetRegistry();
    VariableSet& globals = system_->Globals();
    // Sized once up front: actions keep the address of their State, which a later resize could
    // move.
    states_.resize(document_->StateCount());
    for (size_t i = 0; i < states_.size(); ++i) {
      State& state = states_[i];
      state.data_ = &document_->StateAt(i);
      state.index_ = i;
      for (size_t j = 0; j < state.data_->actions.Size(); ++j) {
        const Action& prototype = state.data_->actions.At(j);
        std::unique_ptr<Action> action = registry.Copy(prototype);
        action->machine_ = this;
        action->state_ = &state;
        action->index_ = j;
        action->typeName_ = registry.NameOf(prototype);
        WalkParameters(*action,
                       [&](const std::string&, Parameter& p) { p.Bind(variables_, globals); });
        state.actions_.push_back(std::move(action));
      }
    }
  } catch (const std::exception& e) {
    states_.clear();
    Report(Where() + ": " + e.what());
    return false;
  }
  queue_.reserve(16);
  return true;
}

void StateMachine::OnEnable() {
  if (started_ || stopped_)
    return;
  if (system_ == nullptr)
    system_ = MachineSystem::Current();
  if (system_ != nullptr)
    system_->AddReady(*this);
}

void StateMachine::OnDestroy() {
  // Set first so that dispose hooks can no longer send events or finish into the machine. Stop()
  // is not used here, as it would run exit hooks.
  stopped_ = true;
  if (system_ != nullptr)
    system_->Remove(*this);
  DisposeActions();
}

void StateMachine::Start() {
  if (started_ || stopped_)
    return;
  if (!EnsureBuilt()) {
    stopped_ = true;
    return;
  }
  // Holds the queue back until the start state is entered; events sent by OnAwake wait there
  // because started_ is still false.
  ++depth_;
  for (State& state : states_)
    for (auto& action : state.actions_) {
      Call(*action, Hook::Awake);
      if (stopped_ || !IsAlive())
        break;
    }
  // Must precede Enter(), or events from the start state's entry hooks would be queued instead of
  // cutting the entry short.
  started_ = true;
  if (system_ != nullptr)
    system_->AddStarted(*this);
  if (!stopped_ && IsAlive())
    Enter(document_->StartState());
  --depth_;
  DrainQueue();
}

void StateMachine::Update() {
  if (!started_ || stopped_ || !IsAlive() || !IsActiveAndEnabled())
    return;
  DrainQueue();
  if (!inState_ || stopped_)
    return;
  ++depth_;
  // Enter() raises generation_ even when it re-enters the same state, which comparing current_
  // would miss.
  const uint64_t generation = generation_;
  for (auto& action : states_[current_].actions_) {
    if (!action->receivesUpdate_)
      continue;
    try {
      action->OnUpdate();
    } catch (...) {
      ReportHook(*action, Hook::Update, std::current_exception());
    }
    if (generation_ != generation || stopped_ || !IsAlive())
      break;
  }
  --depth_;
  DrainQueue();
}

void StateMachine::SendEvent(std::string_view name) {
  // An event can come before the start, and its name is looked up in the document, so the machine
  // is built here. A name with a negative id is dropped.
  if (stopped_ || !IsAlive() || !EnsureBuilt())
    return;
  const int32_t event = document_->FindEvent(name);
  if (event >= 0)
    Dispatch(event);
}

void StateMachine::SendEventToObject(SceneObject& object, std::string_view name) {
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& c = object.ComponentAt(i);
    if (!c.IsAlive())
      continue;
    if (auto* machine = dynamic_cast<StateMachine*>(&c))
      machine->SendEvent(name);
  }
}

void StateMachine::MachinesOn(const SceneObject& object, std::vector<StateMachine*>& out) {
  object.GetComponents(out);
}

void StateMachine::Dispatch(int32_t event) {
  if (!started_ || exiting_ || !IsActiveAndEnabled()) {
    queue_.push_back(event);
    return;
  }
  ++depth_;
  Take(event);
  // Only the outermost call drains. Events queued by exit hooks still count toward the same chain,
  // as chain_ is cleared only after the drain.
  if (--depth_ == 0) {
    if (queueHead_ != queue_.size()) {
      DrainQueue();
    } else {
      chain_ = 0;
    }
  }
}

void StateMachine::DrainQueue() {
  if (depth_ != 0)
    return;
  if (queueHead_ == queue_.size()) {
    chain_ = 0;
    return;
  }
  ++depth_;
  // Indices, not iterators, because Take() can append to queue_. If the machine goes inactive
  // after two of five events, queueHead_ stays at 2 and the next drain goes on with the third.
  while (queueHead_ < queue_.size() && started_ && !stopped_ && IsAlive() && IsActiveAndEnabled())
    Take(queue_[queueHead_++]);
  if (queueHead_ >= queue_.size()) {
    queue_.clear();
    queueHead_ = 0;
  }
  --depth_;
  chain_ = 0;
}

void StateMachine::Take(int32_t event) {
  if (!inState_ || stopped_)
    return;
  const int32_t target = TargetOf(current_, event);
  if (target < 0)
    return;
  // Slot 0 holds the state the chain began in and slot n the target of transition n, so 64
  // transitions fill all 65 slots. The 65th is refused before it could write past the array.
  if (chain_ == 0)
    chainStates_[0] = static_cast<uint32_t>(current_);
  if (++chain_ > kMaxChain) {
    std::string states;
    std::vector<uint32_t> seen;
    for (uint32_t s : chainStates_)
      if (std::find(seen.begin(), seen.end(), s) == seen.end()) {
        seen.push_back(s);
        states += (states.empty() ? "" : ", ") + Quoted(states_[s].Name());
      }
    Report(Where() + ": more than " + std::to_string(kMaxChain) +
           " transitions in one chain, through states " + states + "; the machine stops");
    Stop();
    return;
  }
  chainStates_[static_cast<size_t>(chain_)] = static_cast<uint32_t>(target);
  ExitCurrent();
  if (stopped_ || !IsAlive())
    return;
  Enter(static_cast<size_t>(target));
}

void StateMachine::ExitCurrent() {
  // Makes Dispatch() queue events, and Stop() and Finish() leave this loop alone, so each exit
  // hook runs once even if one of them stops the machine.
  exiting_ = true;
  for (auto& action : states_[current_].actions_) {
    action->finished_ = false;
    // An entry cut short leaves later actions unentered; they get no OnExit.
    if (!action->entered_)
      continue;
    action->entered_ = false;
    try {
      action->OnExit();
    } catch (...) {
      ReportHook(*action, Hook::Exit, std::current_exception());
    }
  }
  exiting_ = false;
  inState_ = false;
}

void StateMachine::Enter(size_t state) {
  current_ = state;
  inState_ = true;
  finishedSent_ = false;
  finishedCount_ = 0;
  const uint64_t generation = ++generation_;
  auto& actions = states_[state].actions_;
  // An entry hook can cause a whole nested Enter(). Restoring the outer value afterwards keeps
  // entering_ equal to generation_ only while the newest entry's own loop runs.
  const uint64_t outer = entering_;
  entering_ = generation;
  // Leaving a state clears its actions' finished flags (ExitCurrent).
  for (auto& action : actions) {
    // Set before the hook, so that Finish() counts inside OnEnter and an action that leaves the
    // state from there still gets OnExit.
    action->entered_ = true;
    ++action->entries_;
    try {
      action->OnEnter();
    } catch (...) {
      ReportHook(*action, Hook::Enter, std::current_exception());
    }
    if (generation_ != generation || stopped_ || !IsAlive()) {
      entering_ = outer;
      return;
    }
  }
  entering_ = outer;
  if (finishedCount_ == actions.size())
    SendFinished();
}

void StateMachine::SendFinished() {
  if (finishedSent_)
    return;
  finishedSent_ = true;
  // Without a transition it would be dropped: skip the dispatch.
  if (TargetOf(current_, MachineDocument::kFinishedId) >= 0)
    Dispatch(MachineDocument::kFinishedId);
}

void StateMachine::OnFinished(Action& action) {
  // Late or repeated calls are ignored, such as one from an action whose state has been left, so
  // finishedCount_ counts each action once per entry.
  if (action.finished_ || !action.entered_ || exiting_ || stopped_ || !inState_ ||
      action.state_->index_ != current_)
    return;
  action.finished_ = true;
  ++finishedCount_;
  if (entering_ == generation_)
    return;  // the entry loop sends it when it ends
  if (finishedCount_ == states_[current_].actions_.size())
    SendFinished();
}

void StateMachine::Stop() {
  if (stopped_)
    return;
  stopped_ = true;
  if (system_ != nullptr)
    system_->Remove(*this);
  if (exiting_)
    return;  // the exit loop under way runs each hook once
  // When OnEnter called Stop(), this exits the actions entered so far, the caller included.
  if (inState_)
    ExitCurrent();
  inState_ = false;
}

void StateMachine::Call(Action& action, Hook hook) {
  try {
    switch (hook) {
      case Hook::Awake:
        action.OnAwake();
        break;
      case Hook::Enter:
        action.OnEnter();
        break;
      case Hook::Update:
        action.OnUpdate();
        break;
      case Hook::Exit:
        action.OnExit();
        break;
      case Hook::Dispose:
        action.OnDispose();
        break;
    }
  } catch (...) {
    ReportHook(action, hook, std::current_exception());
  }
}

void StateMachine::ReportHook(Action& action, Hook hook, std::exception_ptr error) const {
  std::string what = "unknown error";
  // Rethrown only to read its message; an exception not derived from std::exception keeps the
  // default text.
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Report(Where() + ", state " + Quoted(action.StateName()) + ", action " +
         std::to_string(action.index_) + " " + Quoted(action.typeName_) + ", " +
         HookName(static_cast<int>(hook)) + ": " + what);
}

VariableSet& StateMachine::Variables() {
  EnsureBuilt();
  return variables_;
}

size_t StateMachine::StateCount() {
  EnsureBuilt();
  return states_.size();
}

State& StateMachine::StateAt(size_t index) {
  EnsureBuilt();
  return states_.at(index);
}

State* StateMachine::FindState(std::string_view name) {
  EnsureBuilt();
  for (State& s : states_)
    if (s.Name() == name)
      return &s;
  return nullptr;
}

State* StateMachine::CurrentState() {
  // inState_ is cleared after the exit hooks, so during a transition those hooks still see the
  // state being left.
  return inState_ && !stopped_ ? &states_[current_] : nullptr;
}

const std::string& StateMachine::CurrentStateName() {
  static const std::string none;
  const State* s = CurrentState();
  return s != nullptr ? s->Name() : none;
}

void StateMachine::DisposeActions() {
  for (State& state : states_)
    for (auto& action : state.actions_)
      action->Dispose();
}

}  // namespace Engine::Fsm
