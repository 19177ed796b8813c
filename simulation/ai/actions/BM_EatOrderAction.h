#pragma once
// BM_EatOrderAction: a seated customer eats its order. At start it needs an
// eat-order task (else it fails), listens to the progress of every open
// portion of a live, open order (a change is a dish served), sits down,
// finds the interaction's "Food" and "Drink" prop groups and shows what has
// arrived.
//
// - Each frame: succeeds, completing the task, once the order is gone, or
//   its deadline has come (WaitUntilFinish), or it is completed (otherwise);
//   else the dishes' progress goes to the props and, every 10 to 20 s, the
//   customer plays a sub-state drawn from the list (TakePhoto, Talk, then
//   Eat and Drink as the dishes arrive).
// - A dish served while sitting: a glad animation and a new cooldown.
// - Finish and break put the props back (no active group).
// Fixed on its use point. Main thread only.
#include <vector>

#include "core/events/WeakRef.h"
#include "engine/platform/RecycledBlocks.h"
#include "simulation/ai/actions/BM_InteractionAction.h"
#include "simulation/motion/BM_AnimationConstants.h"

namespace GameModels::Base::Level::AI::Tasks {
class BM_EatOrderTask;
}
class BM_ObjectPropsGroup;

class BM_EatOrderAction : public BM_InteractionAction {
 public:
  using SD_EatOrderAction =
      GameModels::Base::Level::AI::Interactions::Actions::StaticData::SD_EatOrderAction;
  using EatTask = GameModels::Base::Level::AI::Tasks::BM_EatOrderTask;

  BM_EatOrderAction(const SD_EatOrderAction& record,
                    IBM_Character& character,
                    AITask& aiTask,
                    BM_Interaction& used);
  ~BM_EatOrderAction() override;

  float ChangeAnimSubStateCooldown() const { return changeAnimSubStateCooldown; }
  // At most four (TakePhoto, Talk, Eat, Drink): the list takes one recycled
  // block, as the customer that ate before left it.
  using SubStateList =
      std::vector<eAnimationSubStateType, Engine::RecycledAllocator<eAnimationSubStateType>>;
  const SubStateList& SubStates() const { return subStates; }

 protected:
  bool CanProgress() override { return true; }
  eResult GetProgressFinishedResult() override { return eResult::Failed; }
  void OnStart() override;
  void OnUpdate(float deltaTime) override;
  void OnFinish(eResult resultType) override;
  void OnBreak() override;

 private:
  void FindProps();
  void UpdateDishes();
  void OnPortionServed();
  void ClearProps();
  bool OrderIsOver() const;

  EatTask* eatOrderTask = nullptr;
  float changeAnimSubStateCooldown = 0.0f;
  bool hasFood = false;
  bool hasDrink = false;
  CoreGame::WeakRef<BM_ObjectPropsGroup> foodProps;
  CoreGame::WeakRef<BM_ObjectPropsGroup> drinkProps;
  SubStateList subStates;
};
