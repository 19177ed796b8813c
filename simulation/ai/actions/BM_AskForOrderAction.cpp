#include "simulation/ai/actions/BM_AskForOrderAction.h"

#include "simulation/ai/IBM_LevelManager.h"
#include "simulation/ai/tasks/BM_AskForOrderTask.h"

using GameModels::Base::Level::AI::Tasks::BM_AskForOrderTask;

void BM_AskForOrderAction::OnStart() {
  BM_InteractionAction::OnStart();
  auto* askTask = dynamic_cast<BM_AskForOrderTask*>(&Task());
  IBM_LevelManager* level = IBM_LevelManager::Instance();
  if (askTask == nullptr || level == nullptr) {
    Finish(eResult::Failed);
    return;
  }
  // Done before the next goal is asked for: an order whose time has already
  // come sends the customer away at once, which resets the behaviour
  // running this action (and so destroys it) inside the call.
  IBM_Character& customer = Owner();
  askTask->Complete(eResult::Successful);
  Finish(eResult::Successful);
  level->CreateGoal_EatOrGoAway(customer, nullptr, false);
}
