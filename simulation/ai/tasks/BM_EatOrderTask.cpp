/*
 * Tracks which parts of an order have been served and how far eating them has got.
 * UpdateOrderProgress scans the portions first, then, when tracking, realigns the stored times
 * with the deadline and derives the progress from them. The stored times share the server's clock
 * in whole seconds, with a start of 0 meaning not served yet.
 */
#include "simulation/ai/tasks/BM_EatOrderTask.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "client_view_data/view_data_tokens.pb.h"

#include "core/timing/TimeData.h"
#include "core/timing/TimeStamp.h"
#include "model/subtasks/IBM_OrderTask.h"
#include "model/subtasks/IBM_SubTask.h"
#include "shell/config/ClientConfigsAccessor.h"

namespace GameModels::Base::Level::AI::Tasks {

namespace {

using Token = client_view_data::ViewData_Token;

uint32_t Now() {
  return CoreGame::TimeData::ServerUnixTimeNow();
}

// elapsed / span in signed seconds; a span of zero or less reads as done.
float Fraction(int64_t elapsed, int64_t span) {
  if (span <= 0)
    return 1.0f;
  return static_cast<float>(elapsed) / static_cast<float>(span);
}

// The start moved so that the same share of the new span has passed.
uint32_t Rescaled(uint32_t start, uint32_t oldFinish, uint32_t newFinish, uint32_t now) {
  // Widened before subtracting: a finish of 90 with a start of 100 gives -10, where unsigned
  // arithmetic would wrap to a huge span.
  const int64_t newSpan = static_cast<int64_t>(newFinish) - start;
  if (newSpan <= 0)
    return start;  // the progress reads full until the finish moves back
  const float fraction =
      Fraction(static_cast<int64_t>(now) - start, static_cast<int64_t>(oldFinish) - start);
  const auto moved = static_cast<int64_t>(std::trunc(fraction * static_cast<float>(newSpan)));
  const int64_t rescaled = static_cast<int64_t>(now) - moved;
  // A negative value would wrap in the unsigned cast, so it stops at 0.
  return rescaled < 0 ? 0u : static_cast<uint32_t>(rescaled);
}

}  // namespace

BM_EatOrderTask::BM_EatOrderTask(std::string_view id,
                                 IBM_InteractionObject* target,
                                 CoreGame::WeakRef<GameModels::IBM_Order> order,
                                 bool waitUntilFinish,
                                 bool trackDishProgress,
                                 std::optional<std::string> usePointName)
    : BM_Task(id, target, std::move(usePointName)),
      Order(std::move(order)),
      WaitUntilFinish(waitUntilFinish),
      TrackDishProgress(trackDishProgress) {
  // Reads the member, since the parameter has been moved from. This first finish is the baseline
  // CorrectTime compares with.
  if (TrackDishProgress)
    if (const GameModels::IBM_Order* alive = Order.Target())
      finishTime = FinishFromNow(*alive);
}

// Without a deadline the finish is now. Part seconds are cut off: at 1000 with 59.9 s left it
// returns 1059, so results can differ by a second though the deadline stood still.
uint32_t BM_EatOrderTask::FinishFromNow(const GameModels::IBM_Order& order) const {
  const CoreGame::TimeStamp* deadline = order.OrderCompleteTime();
  const int64_t remaining =
      deadline != nullptr
          ? std::chrono::duration_cast<std::chrono::seconds>(deadline->RemainingTime()).count()
          : 0;
  const int64_t finish = static_cast<int64_t>(Now()) + remaining;
  return finish > static_cast<int64_t>(UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(finish);
}

void BM_EatOrderTask::UpdateOrderProgress() {
  // UpdateDishes and CorrectTime dereference the order unchecked and rely on this test.
  if (Order.Target() == nullptr)
    return;
  UpdateDishes();
  if (TrackDishProgress) {
    CorrectTime();
    UpdateProgress();
  }
}

// A portion counts as served once its progress value isn't 0. One token can belong to several
// groups, so it may set both a prop id and a flag; the first match keeps its id and start time.
// Until both food and drink have arrived, each call scans the portions again.
void BM_EatOrderTask::UpdateDishes() {
  if (HasFood && HasDrink)
    return;
  GameModels::IBM_Order& order = *Order.Target();
  const auto& tokens = CoreGameImpl::ClientConfigsAccessor::Instance()->TokensData();
  for (std::size_t i = 0; i < order.OrderPortionsCount(); ++i) {
    auto* portion = dynamic_cast<GameModels::IBM_SubTask*>(order.OrderPortionAt(i));
    if (portion == nullptr || portion->ProgressValue().Value() == 0)
      continue;
    const Token& token = tokens.Find(portion->EntryTypeId());
    for (int raw : token.specificgroupstype()) {
      switch (static_cast<Token::eSpecificGroupType>(raw)) {
        case Token::Prod_Pizza:
          if (FoodPropsTypeId.empty())
            FoodPropsTypeId = "ProdPizza";
          break;
        case Token::Prod_Snacks:
          if (FoodPropsTypeId.empty())
            FoodPropsTypeId = "ProdSnacks";
          break;
        case Token::Prod_Drink:
          if (DrinkPropsTypeId.empty())
            DrinkPropsTypeId = "ProdDrink";
          break;
        case Token::Food:
          if (!HasFood) {
            HasFood = true;
            foodStartTime = Now();
          }
          break;
        case Token::Drink:
          if (!HasDrink) {
            HasDrink = true;
            drinkStartTime = Now();
          }
          break;
        default:
          break;
      }
    }
  }
}

void BM_EatOrderTask::CorrectTime() {
  const uint32_t newFinish = FinishFromNow(*Order.Target());
  // With a stored finish of 1000, a new one of 1002 is ignored and 1003 is taken over.
  if (std::llabs(static_cast<int64_t>(newFinish) - finishTime) <= cTimeCorrectionDelta)
    return;
  const uint32_t now = Now();
  if (foodStartTime != 0)
    foodStartTime = Rescaled(foodStartTime, finishTime, newFinish, now);
  if (drinkStartTime != 0)
    drinkStartTime = Rescaled(drinkStartTime, finishTime, newFinish, now);
  // Replaced last, because Rescaled needs the old finish.
  finishTime = newFinish;
}

// With a start of 1000 and a finish of 1100, a clock of 1025 gives 0.25 and 1110 gives 1.1.
void BM_EatOrderTask::UpdateProgress() {
  const int64_t now = Now();
  if (HasFood)
    FoodProgress = Fraction(now - foodStartTime, static_cast<int64_t>(finishTime) - foodStartTime);
  if (HasDrink)
    DrinkProgress =
        Fraction(now - drinkStartTime, static_cast<int64_t>(finishTime) - drinkStartTime);
}

}  // namespace GameModels::Base::Level::AI::Tasks
