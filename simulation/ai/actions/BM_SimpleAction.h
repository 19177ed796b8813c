#pragma once
// BM_SimpleAction: stays until its Duration passes (none: until the
// behaviour ends, so a Duration of 0 never ends by itself), and at start
// completes its task with CompleteTaskResult when the record asks to.
// Accepts any task; fixed on its use point.
#include "simulation/ai/actions/BM_InteractionAction.h"

class BM_SimpleAction : public BM_InteractionAction {
 public:
  using SD_SimpleAction =
      GameModels::Base::Level::AI::Interactions::Actions::StaticData::SD_SimpleAction;

  BM_SimpleAction(const SD_SimpleAction& record,
                  IBM_Character& character,
                  AITask& aiTask,
                  BM_Interaction& used)
      : BM_InteractionAction(record, character, aiTask, used), data(record) {}

 protected:
  bool CanProgress() override { return true; }
  eResult GetProgressFinishedResult() override { return eResult::Successful; }
  void OnStart() override;

 private:
  const SD_SimpleAction& data;
};
