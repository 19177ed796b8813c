/*
 * Hands a start-production task over to a stove in two steps: the start checks the task and the
 * stove and sets the animation, and the first update does the actual work. The stove is kept as a
 * weak reference between the two, so the update looks everything up again before using it. Stove,
 * inventory and task are touched only after all lookups succeeded.
 */
#include "simulation/ai/actions/BM_StartProductionAction.h"

#include "config_game/config_recipe_types.pb.h"
#include "config_game/config_reward.pb.h"

#include "model/state/BM_Recipe.h"
#include "model/subtasks/IBM_Order.h"
#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/IBM_Character.h"
#include "simulation/ai/tasks/BM_StartProductionTask.h"
#include "simulation/motion/V_CharacterVisualController.h"

using GameModels::Base::Level::AI::Tasks::BM_StartProductionTask;

void BM_StartProductionAction::OnStart() {
  BM_InteractionAction::OnStart();
  BM_Interaction* used = Interaction();
  if (used != nullptr)
    productionTarget = CoreGame::WeakRef<IBM_StoveInteractionObject>(used->Object());
  if (dynamic_cast<BM_StartProductionTask*>(&Task()) == nullptr ||
      productionTarget.Target() == nullptr) {
    Finish(eResult::Failed);
    return;
  }
  if (IV_CharacterVisualController* visual = Owner().VisualController())
    visual->ChangeState(eAnimationStateType::Stay, eAnimationSubStateType::StartProduction);
}

void BM_StartProductionAction::OnUpdate(float deltaTime) {
  BM_InteractionAction::OnUpdate(deltaTime);
  auto* productionTask = dynamic_cast<BM_StartProductionTask*>(&Task());
  IBM_StoveInteractionObject* stove = productionTarget.Target();
  GameModels::IBM_Order* order =
      productionTask != nullptr ? productionTask->Order.Target() : nullptr;
  GameModels::BM_Recipe* recipe =
      productionTask != nullptr ? productionTask->Recipe.Target() : nullptr;
  // One check covers all: a wrong task class leaves order and recipe null, so productionTask is
  // valid below it.
  if (stove == nullptr || order == nullptr || recipe == nullptr) {
    Finish(eResult::Failed);
    return;
  }
  stove->StartProduction(recipe->StaticData().resulttokentypeid(), *order, 1);
  // Null entries are skipped and take nothing from the inventory.
  for (const auto& item : productionTask->Items)
    if (item != nullptr)
      Owner().RemoveFromInventory(item, 1);
  productionTask->Complete(eResult::Successful);
  Finish(eResult::Successful);
}
