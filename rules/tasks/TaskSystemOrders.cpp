/*
 * Draws order types at random and works out an order's tips. PickSimulatedOrderType makes a
 * weighted draw of a pool entry and then lets ChooseOrderTypeId draw among that entry's ids; both
 * use the same random source, so the order of the draws affects the result. OrderTips scales
 * portion rewards by OrderTipsMultiplier and sums them.
 */
#include "rules/tasks/TaskSystemOrders.h"

#include "core/Exceptions.h"
#include "engine/platform/Random.h"
#include "rules/HandlersUtils.h"
#include "rules/tasks/TaskSystemWeightedDraw.h"
#include "schemas/config_rules/TaskSystemGroups.h"

namespace ConfigRules {

OrderTypeIndex MakeOrderTypeIndex(const config_game::ConfigOrderTypes& config) {
  return OrderTypeIndex(config.ordertypes(),
                        [](const config_game::OrderType& t) { return t.ordertypeid(); });
}

const std::string& ChooseOrderTypeId(const config_game::SubTaskDetails_Order& order,
                                     Engine::IRandom& random) {
  if (order.ordertypeids().empty()) {
    throw CoreGame::ArgumentOutOfRangeException("OrderTypeIDs",
                                                "An order sub-task names no order type.");
  }
  // Relies on Range leaving out its upper bound, as the list size itself is no valid index.
  const int32_t index = random.Range(0, order.ordertypeids_size());
  return order.ordertypeids(index);
}

float OrderTipsMultiplier(uint32_t tipsPercent, uint32_t requiredCount) {
  // Dividing by 100.0 keeps the fraction that integer division would drop: 15 percent and count 3
  // give about 0.45, not 0.
  return static_cast<float>(tipsPercent / 100.0) * static_cast<float>(requiredCount);
}

config_game::Reward OrderTips(const pdata::OrderEntry& order, uint32_t tipsPercent) {
  using CoreGameImpl::Requests::Handlers::HandlersUtils;
  config_game::Reward tips;
  for (const auto& portion : order.ordertasks()) {
    const float m = OrderTipsMultiplier(tipsPercent, portion.requiredcount());
    HandlersUtils::AccumulateReward(tips,
                                    HandlersUtils::MultiplyReward(portion.rewardforrecipe(), m));
  }
  return tips;
}

std::optional<std::string> PickSimulatedOrderType(const config_game::TaskSystemPool& pool,
                                                  Engine::IRandom& random) {
  const auto& list = GetPoolList(pool, kVisitorsGroupTypeId, kRegularEntryTypeId);
  const auto drawn = DrawTaskEntry(list.tasks(), random);
  if (!drawn)
    return std::nullopt;
  const auto& entry = list.tasks(static_cast<int>(*drawn));
  // The emptiness test must come first, since subtasks(0) needs an element.
  if (entry.subtasks().empty() || !entry.subtasks(0).has_order()) {
    throw CoreGame::InvalidOperationException(
        "The first sub-task of a visitor task entry is not an order.");
  }
  return ChooseOrderTypeId(entry.subtasks(0).order(), random);
}

}  // namespace ConfigRules
