#pragma once
// CS_PlayFSM: loads the nested machine `targetFsm` for the owner (through
// the cutscene manager) and holds its state until that machine is
// initialised: its bool "IsInited" is true, or it has none. `resultFSM`
// receives the nested machine's object; `completeEvent`, when set, is sent
// whenever the nested machine completes, also after this state was left.
// The configuration check: "'targetFsm' is null.".
#include <optional>
#include <string>

#include "core/events/WeakRef.h"
#include "engine/fsm/StateMachine.h"
#include "engine/fsm/Variables.h"
#include "view/cutscenes/actions/base/CS_Action.h"

namespace CoreGame {

class CS_PlayFSM final : public CS_Action {
 public:
  CS_PlayFSM() { SetReceivesUpdate(true); }
  CS_PlayFSM(const CS_PlayFSM& other)
      : CS_Action(other),
        targetFsm(other.targetFsm),
        completeEvent(other.completeEvent),
        resultFSM(other.resultFSM) {}

  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("targetFsm", targetFsm);
    visitor.Field("completeEvent", completeEvent);
    visitor.Field("resultFSM", resultFSM);
  }
  std::optional<std::string> Validate() const override;

  Engine::Fsm::StringParam targetFsm;
  std::string completeEvent;
  Engine::Fsm::ObjectParam resultFSM{Engine::Fsm::kOutput};

  bool IsLoaded() const { return isLoaded; }

 protected:
  void OnEnterImpl() override;
  void OnUpdate() override;

 private:
  bool isLoaded = false;
  bool isCompleteEventSet = false;
  Engine::Fsm::BoolVar isInitedVar;
  // The variable lives in the nested machine.
  WeakRef<Engine::Fsm::StateMachine> nested;
};

}  // namespace CoreGame
