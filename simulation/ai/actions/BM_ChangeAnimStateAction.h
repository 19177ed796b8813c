#pragma once
// BM_ChangeAnimStateAction: puts the owner's visual controller into the
// record's state and sub-state, or forces the named animation (with the
// record's movement state). It succeeds at once, or with WaitForChange once
// the controller is in the state; at a Duration limit it succeeds exactly
// when the controller got there. Completes a change-animation-state task
// with its result. An owner without a visual controller fails at start.
// Fixed on its use point.
#include "simulation/ai/actions/BM_InteractionAction.h"

class BM_ChangeAnimStateAction : public BM_InteractionAction {
 public:
  using SD_ChangeAnimStateAction =
      GameModels::Base::Level::AI::Interactions::Actions::StaticData::SD_ChangeAnimStateAction;

  BM_ChangeAnimStateAction(const SD_ChangeAnimStateAction& record,
                           IBM_Character& character,
                           AITask& aiTask,
                           BM_Interaction& used)
      : BM_InteractionAction(record, character, aiTask, used), data(record) {}

 protected:
  bool CanProgress() override { return true; }
  eResult GetProgressFinishedResult() override;
  void OnStart() override;
  void OnUpdate(float deltaTime) override;
  void OnFinish(eResult resultType) override;

 private:
  bool InState() const;

  const SD_ChangeAnimStateAction& data;
};
