#pragma once
// BM_StartProductionAction: a cook starts cooking at a stove. At start it
// needs a start-production task and a stove as the interaction's object
// (held weakly), else it fails; the owner shows the start-production
// animation. At its first update it fails when the stove, the order or the
// recipe is gone; otherwise the stove starts one dish of the recipe's
// result for the order, the task's items leave the owner's inventory (one
// each), and the task completes as it succeeds. Fixed on its use point.
#include "core/events/WeakRef.h"
#include "simulation/ai/IBM_StoveInteractionObject.h"
#include "simulation/ai/actions/BM_InteractionAction.h"

class BM_StartProductionAction : public BM_InteractionAction {
 public:
  using SD_StartProductionAction =
      GameModels::Base::Level::AI::Interactions::Actions::StaticData::SD_StartProductionAction;

  BM_StartProductionAction(const SD_StartProductionAction& record,
                           IBM_Character& character,
                           AITask& aiTask,
                           BM_Interaction& used)
      : BM_InteractionAction(record, character, aiTask, used) {}

 protected:
  bool CanProgress() override { return true; }
  eResult GetProgressFinishedResult() override { return eResult::Failed; }
  void OnStart() override;
  void OnUpdate(float deltaTime) override;

 private:
  CoreGame::WeakRef<IBM_StoveInteractionObject> productionTarget;
};
