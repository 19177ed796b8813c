#pragma once
// BM_CraftItemAction: at start takes one of each of the craft task's items
// from the owner (a missing one is skipped), gives it the result item once,
// completes the task and succeeds. Another task class fails at start.
// Fixed on its use point.
#include "simulation/ai/actions/BM_InteractionAction.h"

class BM_CraftItemAction : public BM_InteractionAction {
 public:
  using SD_ActionCraftItem =
      GameModels::Base::Level::AI::Interactions::Actions::StaticData::SD_ActionCraftItem;

  BM_CraftItemAction(const SD_ActionCraftItem& record,
                     IBM_Character& character,
                     AITask& aiTask,
                     BM_Interaction& used)
      : BM_InteractionAction(record, character, aiTask, used) {}

 protected:
  bool CanProgress() override { return false; }
  eResult GetProgressFinishedResult() override { return eResult::Failed; }
  void OnStart() override;
};
