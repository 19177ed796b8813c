#pragma once
// CS_DummyFsmLiveChecker: sits beside a loaded cutscene machine, on its
// object, and keeps it alive only as long as it should be.
//
// - Each frame: once destruction was asked for (StartDestroy), the object
//   goes as soon as the machine allows it ("IsCompleted" true, or no such
//   variable). Before that, a machine that sets "IsCompleted" on its own is
//   stopped and taken out of its load item, which asks for its destruction.
// - "OnDestroyEvent" reaches the machine at most once.
// - When the object is released (by the checker or by anything else),
//   CompleteFsmEvent is raised once, and every action of the machine is
//   disposed in state and action order. An object destroyed from outside is
//   taken out of its load item first.
// With no cutscene manager (scene unloading) a completed machine is only
// stopped, and no load item is touched. Main thread only.
#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "engine/fsm/StateMachine.h"
#include "engine/fsm/Variables.h"
#include "engine/scene/Component.h"

namespace CoreGame {

class CS_DummyFsmLiveChecker final : public Engine::Component {
 public:
  void Init(Engine::Fsm::StateMachine& stateMachine);

  // Null once the machine is gone.
  Engine::Fsm::StateMachine* FsmComponent() const { return fsm.Target(); }
  IWeakEventArgs1<CS_DummyFsmLiveChecker*>& CompleteFsmEvent() { return completeFsmEvent; }

  void StartDestroy();
  void InvokeOnDestroyOnFsm();
  void TryDestroyFsm();
  void TryStartDestroyClearing();
  void DisposeFsm();

  bool IsWaitForDestroy = false;
  bool IsCompletlyDestroyed = false;

 protected:
  void OnFrameUpdate() override;
  void OnDestroy() override;

 private:
  bool IsCompleteVariableTrue() const;
  // The machine, while its memory is sure to be there: alive, or on this
  // object while the object is released.
  Engine::Fsm::StateMachine* ReachableFsm() const;

  WeakRef<Engine::Fsm::StateMachine> fsm;
  Engine::Fsm::StateMachine* fsmRaw = nullptr;
  WeakEventArgs1<CS_DummyFsmLiveChecker*> completeFsmEvent;
  Engine::Fsm::BoolVar completeVariable;
  bool isFsmOnDestroyCalled = false;
  bool isDisposed = false;
};

}  // namespace CoreGame
