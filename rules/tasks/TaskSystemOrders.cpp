#include "rules/tasks/TaskSystemOrders.h"

#include <cmath>
#include <limits>

#include "core/Exceptions.h"
#include "engine/Random.h"
#include "schemas/config_rules/TaskSystemGroups.h"
#include "rules/tasks/TaskSystemWeightedDraw.h"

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
  const int32_t index = random.Range(0, order.ordertypeids_size());
  return order.ordertypeids(index);
}

uint32_t PortionTipsCount(uint32_t rewardCount, uint32_t tipsPercent, uint32_t counts) {
  const float factor = static_cast<float>(tipsPercent) / 100.0f * static_cast<float>(counts);
  const float tips = static_cast<float>(rewardCount) * factor;
  // Truncation toward zero; hold out-of-range products at the largest count.
  if (!(tips < 4294967296.0f))
    return std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(tips);
}

config_game::Reward OrderTips(std::span<const OrderPortionValue> portions, uint32_t tipsPercent) {
  config_game::Reward tips;
  for (const auto& portion : portions) {
    if (portion.RewardForRecipe == nullptr)
      continue;
    for (const auto& token : portion.RewardForRecipe->tokens()) {
      const uint32_t add = PortionTipsCount(token.count(), tipsPercent, portion.Counts);
      config_game::TokenRewardEntry* sum = nullptr;
      for (auto& existing : *tips.mutable_tokens()) {
        if (existing.tokentypeid() == token.tokentypeid())
          sum = &existing;
      }
      if (sum == nullptr) {
        sum = tips.add_tokens();
        sum->set_tokentypeid(token.tokentypeid());
      }
      const uint64_t total = static_cast<uint64_t>(sum->count()) + add;
      sum->set_count(total > std::numeric_limits<uint32_t>::max()
                         ? std::numeric_limits<uint32_t>::max()
                         : static_cast<uint32_t>(total));
    }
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
  if (entry.subtasks().empty() || !entry.subtasks(0).has_order()) {
    throw CoreGame::InvalidOperationException(
        "The first sub-task of a visitor task entry is not an order.");
  }
  return ChooseOrderTypeId(entry.subtasks(0).order(), random);
}

}  // namespace ConfigRules
