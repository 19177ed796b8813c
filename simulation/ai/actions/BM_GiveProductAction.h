#pragma once
// BM_GiveProductAction and BM_TakeProductAction: move a give- or take-item
// task's item and count from the owner to the interaction's object (give,
// at start) or back (take, at its first update), complete the task and
// succeed. Another task class, a gone object or a giver that lacks the
// items fails, and the task stays open. Fixed on their use point.
#include "simulation/ai/actions/BM_InteractionAction.h"

class BM_GiveProductAction : public BM_InteractionAction {
 public:
  using SD_GiveProductAction =
      GameModels::Base::Level::AI::Interactions::Actions::StaticData::SD_GiveProductAction;

  BM_GiveProductAction(const SD_GiveProductAction& record,
                       IBM_Character& character,
                       AITask& aiTask,
                       BM_Interaction& used)
      : BM_InteractionAction(record, character, aiTask, used) {}

 protected:
  bool CanProgress() override { return false; }
  eResult GetProgressFinishedResult() override { return eResult::Failed; }
  void OnStart() override;
};

class BM_TakeProductAction : public BM_InteractionAction {
 public:
  using SD_TakeProductAction =
      GameModels::Base::Level::AI::Interactions::Actions::StaticData::SD_TakeProductAction;

  BM_TakeProductAction(const SD_TakeProductAction& record,
                       IBM_Character& character,
                       AITask& aiTask,
                       BM_Interaction& used)
      : BM_InteractionAction(record, character, aiTask, used) {}

 protected:
  bool CanProgress() override { return true; }
  eResult GetProgressFinishedResult() override { return eResult::Failed; }
  void OnStart() override;
  void OnUpdate(float deltaTime) override;
};
