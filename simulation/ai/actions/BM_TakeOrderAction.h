#pragma once
// BM_TakeOrderAction: a waiter takes a customer's order. At start it asks
// the level manager for the make-product goals of every portion of the
// order, in order, completes its take-order task and succeeds. Another task
// class, a dead order or no level manager fails at start. Fixed on its use
// point.
#include "simulation/ai/actions/BM_InteractionAction.h"

class BM_TakeOrderAction : public BM_InteractionAction {
 public:
  using SD_TakeOrderAction =
      GameModels::Base::Level::AI::Interactions::Actions::StaticData::SD_TakeOrderAction;

  BM_TakeOrderAction(const SD_TakeOrderAction& record,
                     IBM_Character& character,
                     AITask& aiTask,
                     BM_Interaction& used)
      : BM_InteractionAction(record, character, aiTask, used) {}

 protected:
  bool CanProgress() override { return false; }
  eResult GetProgressFinishedResult() override { return eResult::Failed; }
  void OnStart() override;
};
