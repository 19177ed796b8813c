/*
 * Runs a seated customer's meal until its order is over. Starting subscribes to the open portions,
 * seats the character and looks up the prop groups; each update then tests for the end before it
 * refreshes the dishes and counts down to the next random sub-state. A dish that arrives sets its
 * flag and adds its animation to the list once, and ClearProps drops flags and prop references on
 * finish or break.
 */
#include "simulation/ai/actions/BM_EatOrderAction.h"

#include "core/timing/TimeStamp.h"
#include "engine/platform/Random.h"
#include "model/subtasks/IBM_Order.h"
#include "model/subtasks/IBM_OrderTask.h"
#include "model/subtasks/IBM_SubTask.h"
#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/IBM_Character.h"
#include "simulation/ai/tasks/BM_EatOrderTask.h"
#include "simulation/motion/BM_ObjectProps.h"
#include "simulation/motion/V_CharacterVisualController.h"

namespace {

constexpr float cSubStateCooldownMin = 10.0f;
constexpr float cSubStateCooldownMax = 20.0f;

float DrawCooldown() {
  return Engine::Random::RangeInclusive(cSubStateCooldownMin, cSubStateCooldownMax);
}

}  // namespace

BM_EatOrderAction::BM_EatOrderAction(const SD_EatOrderAction& record,
                                     IBM_Character& character,
                                     AITask& aiTask,
                                     BM_Interaction& used)
    : BM_InteractionAction(record, character, aiTask, used) {
  // Two entries go in here and UpdateDishes adds Eat and Drink at most once each, so with four
  // slots the list never reallocates.
  subStates.reserve(4);
  subStates.push_back(eAnimationSubStateType::TakePhoto);
  subStates.push_back(eAnimationSubStateType::Talk);
}

BM_EatOrderAction::~BM_EatOrderAction() = default;

void BM_EatOrderAction::OnStart() {
  BM_InteractionAction::OnStart();
  eatOrderTask = dynamic_cast<EatTask*>(&Task());
  // The pointer stays null after this failure, which makes OnUpdate return before it touches the
  // task.
  if (eatOrderTask == nullptr) {
    Finish(eResult::Failed);
    return;
  }
  GameModels::IBM_Order* order = eatOrderTask->Order.Target();
  if (order != nullptr && !order->OrderIsCompleted().Value()) {
    for (std::size_t i = 0; i < order->OrderPortionsCount(); ++i) {
      auto* portion = dynamic_cast<GameModels::IBM_SubTask*>(order->OrderPortionAt(i));
      if (portion == nullptr || portion->IsCompleted().Value())
        continue;
      portion->ProgressValue().InstantChangeEvent().AddListener(
          weakCallbacks, [this](GameModels::IBM_SubTask::CountProperty* progress) {
            // A notice that leaves the value as it was, say 2 to 2, is no new dish; 1 to 2 is.
            if (progress->Value() != progress->PrevValue())
              OnPortionServed();
          });
    }
  }
  if (IV_CharacterVisualController* visual = Owner().VisualController())
    visual->ChangeState(eAnimationStateType::Sit, eAnimationSubStateType::Idle);
  changeAnimSubStateCooldown = DrawCooldown();
  FindProps();
  // Dishes that are already there show at once instead of on the next update.
  UpdateDishes();
}

// Reads eatOrderTask without a null test, so a caller must check it first, as OnUpdate does.
bool BM_EatOrderAction::OrderIsOver() const {
  GameModels::IBM_Order* order = eatOrderTask->Order.Target();
  if (order == nullptr)
    return true;
  // While waiting, a completed order does not end the meal; the deadline does, and an order
  // without one counts as over.
  if (eatOrderTask->WaitUntilFinish) {
    const CoreGame::TimeStamp* deadline = order->OrderCompleteTime();
    return deadline == nullptr || deadline->IsTimeCome();
  }
  return order->OrderIsCompleted().Value();
}

void BM_EatOrderAction::OnUpdate(float deltaTime) {
  BM_InteractionAction::OnUpdate(deltaTime);
  if (eatOrderTask == nullptr)
    return;
  if (OrderIsOver()) {
    eatOrderTask->Complete(eResult::Successful);
    Finish(eResult::Successful);
    return;
  }
  UpdateDishes();
  changeAnimSubStateCooldown -= deltaTime;
  if (changeAnimSubStateCooldown > 0.0f)
    return;
  if (IV_CharacterVisualController* visual = Owner().VisualController()) {
    // The size is the excluded upper end: with TakePhoto and Talk alone the pick is 0 or 1, with
    // both dishes 0 to 3.
    const auto pick =
        static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int32_t>(subStates.size())));
    visual->ChangeSubState(subStates[pick]);
  }
  changeAnimSubStateCooldown = DrawCooldown();
}

void BM_EatOrderAction::FindProps() {
  BM_Interaction* used = Interaction();
  if (used == nullptr)
    return;
  bool foundFood = false;
  bool foundDrink = false;
  for (const auto& ref : used->availableProps.items) {
    BM_ObjectProps* props = ref.Get();
    if (props == nullptr)
      continue;
    if (!foundFood && props->TypeId() == "Food") {
      foodProps = CoreGame::WeakRef<BM_ObjectPropsGroup>(dynamic_cast<BM_ObjectPropsGroup*>(props));
      foundFood = true;
    } else if (!foundDrink && props->TypeId() == "Drink") {
      drinkProps =
          CoreGame::WeakRef<BM_ObjectPropsGroup>(dynamic_cast<BM_ObjectPropsGroup*>(props));
      foundDrink = true;
    }
  }
}

void BM_EatOrderAction::UpdateDishes() {
  eatOrderTask->UpdateOrderProgress();
  if (eatOrderTask->HasFood)
    if (BM_ObjectPropsGroup* food = foodProps.Target()) {
      // Done once per dish: repeating this block would add Eat again and make it likelier in the
      // random pick. Without a food prop Eat never enters the list.
      if (!hasFood) {
        hasFood = true;
        food->SetActiveGroup(eatOrderTask->FoodPropsTypeId);
        subStates.push_back(eAnimationSubStateType::Eat);
      }
      food->SetProgress(eatOrderTask->FoodProgress);
    }
  if (eatOrderTask->HasDrink)
    if (BM_ObjectPropsGroup* drink = drinkProps.Target()) {
      if (!hasDrink) {
        hasDrink = true;
        drink->Show();
        subStates.push_back(eAnimationSubStateType::Drink);
      }
      drink->SetProgress(eatOrderTask->DrinkProgress);
    }
}

void BM_EatOrderAction::OnPortionServed() {
  IV_CharacterVisualController* visual = Owner().VisualController();
  if (visual == nullptr || !visual->IsCurrentState(eAnimationStateType::Sit))
    return;
  // Puts the next random sub-state at least 10 s away, so it does not follow right on the glad
  // animation.
  changeAnimSubStateCooldown = DrawCooldown();
  visual->ForcePlayAnimation("Sit_Glad", eAnimationStateType::Sit, eAnimationSubStateType::Glad);
}

void BM_EatOrderAction::ClearProps() {
  if (BM_ObjectPropsGroup* food = foodProps.Target())
    food->SetActiveGroup("");
  if (BM_ObjectPropsGroup* drink = drinkProps.Target())
    drink->SetActiveGroup("");
  // The references must go along with the flags: if they stayed, a later UpdateDishes would find
  // the flags down and add Eat and Drink a second time.
  foodProps.Reset();
  drinkProps.Reset();
  hasFood = false;
  hasDrink = false;
}

void BM_EatOrderAction::OnFinish(eResult resultType) {
  BM_InteractionAction::OnFinish(resultType);
  ClearProps();
}

void BM_EatOrderAction::OnBreak() {
  BM_InteractionAction::OnBreak();
  ClearProps();
}
