#pragma once
// BM_EatOrderTask: a seated customer eats its order. UpdateOrderProgress
// (every frame from the eat action) notes which dishes arrived and, when
// tracking, keeps the eating progress in step with the order's deadline.
//
// The clock is server time in whole seconds and works on signed
// differences: a deadline moved before a dish's start, or a dish served in
// the very second of the deadline, reads as full progress (1), never a
// wrapped count of seconds nor a division by zero. Progress is not clamped
// otherwise: it passes 1 while the customer stays seated past the deadline.
// The order is held weakly; a dead order makes the update do nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/events/WeakRef.h"
#include "model/subtasks/IBM_Order.h"
#include "simulation/ai/tasks/BM_Task.h"

namespace GameModels::Base::Level::AI::Tasks {

class BM_EatOrderTask : public BM_Task {
 public:
  static constexpr uint32_t cTimeCorrectionDelta = 2;

  BM_EatOrderTask(std::string_view id,
                  IBM_InteractionObject* target,
                  CoreGame::WeakRef<GameModels::IBM_Order> order,
                  bool waitUntilFinish,
                  bool trackDishProgress,
                  std::optional<std::string> usePointName = std::nullopt);

  // Throws when a served dish's token has no view data.
  void UpdateOrderProgress();

  CoreGame::WeakRef<GameModels::IBM_Order> Order;
  bool WaitUntilFinish = false;
  bool HasFood = false;
  bool HasDrink = false;
  float FoodProgress = 0.0f;
  float DrinkProgress = 0.0f;
  std::string FoodPropsTypeId;
  std::string DrinkPropsTypeId;
  bool TrackDishProgress = false;

  uint32_t FinishTime() const { return finishTime; }
  uint32_t FoodStartTime() const { return foodStartTime; }
  uint32_t DrinkStartTime() const { return drinkStartTime; }

 private:
  void UpdateDishes();
  void CorrectTime();
  void UpdateProgress();
  uint32_t FinishFromNow(const GameModels::IBM_Order& order) const;

  uint32_t finishTime = 0;
  uint32_t foodStartTime = 0;
  uint32_t drinkStartTime = 0;
};

}  // namespace GameModels::Base::Level::AI::Tasks
