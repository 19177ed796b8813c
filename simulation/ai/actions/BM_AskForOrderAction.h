#pragma once
// BM_AskForOrderAction: at start asks the level manager for an eat-or-go-away
// goal for the owner (no external order, not forced), completes its
// ask-for-order task and succeeds. Another task class, or no level manager,
// fails at start. Fixed on its use point.
#include "simulation/ai/actions/BM_InteractionAction.h"

class BM_AskForOrderAction : public BM_InteractionAction {
 public:
  using SD_AskForOrderAction =
      GameModels::Base::Level::AI::Interactions::Actions::StaticData::SD_AskForOrderAction;

  BM_AskForOrderAction(const SD_AskForOrderAction& record,
                       IBM_Character& character,
                       AITask& aiTask,
                       BM_Interaction& used)
      : BM_InteractionAction(record, character, aiTask, used) {}

 protected:
  bool CanProgress() override { return false; }
  eResult GetProgressFinishedResult() override { return eResult::Failed; }
  void OnStart() override;
};
