#pragma once
// Reading order types when an order is built.
//
// - MakeOrderTypeIndex: keyed by OrderTypeID; a repeated id fails.
// - ChooseOrderTypeId: one element of OrderTypeIDs, uniformly by position
//   (an id listed twice is twice as likely); an empty list raises
//   ArgumentOutOfRangeException.
// - OrderTips: the sum over the portions of the dish reward's token counts,
//   each multiplied by (Tips / 100 x Counts) in single precision and
//   truncated toward zero; token types in order of first appearance, and a
//   token whose tips come to 0 is kept with count 0.
// - PickSimulatedOrderType: the order type of a customer who belongs to no
//   task: an entry drawn by weight from the pool list of "Visitors" /
//   "Regular", then one of its first sub-task's OrderTypeIDs uniformly.
//   Nothing when the weights sum to 0; a missing pool list raises the pool
//   lookup error, a first sub-task that is no order InvalidOperationException.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "config_game/config_order_types.pb.h"
#include "config_game/config_reward.pb.h"
#include "config_game/config_task_system.pb.h"
#include "config_game/config_tasks.pb.h"

#include "schemas/config_rules/TaskSystemKeyedIndex.h"

namespace Engine {
class IRandom;
}

namespace ConfigRules {

using OrderTypeIndex = TaskSystemKeyedIndex<std::string, config_game::OrderType>;

OrderTypeIndex MakeOrderTypeIndex(const config_game::ConfigOrderTypes& config);

const std::string& ChooseOrderTypeId(const config_game::SubTaskDetails_Order& order,
                                     Engine::IRandom& random);

struct OrderPortionValue {
  // The reward of one served unit of the dish.
  const config_game::Reward* RewardForRecipe = nullptr;
  uint32_t Counts = 0;
};

// One portion's tips count: count x (tips / 100 x counts), single precision.
uint32_t PortionTipsCount(uint32_t rewardCount, uint32_t tipsPercent, uint32_t counts);

config_game::Reward OrderTips(std::span<const OrderPortionValue> portions, uint32_t tipsPercent);

inline constexpr const char* kVisitorsGroupTypeId = "Visitors";
inline constexpr const char* kRegularEntryTypeId = "Regular";

std::optional<std::string> PickSimulatedOrderType(const config_game::TaskSystemPool& pool,
                                                  Engine::IRandom& random);

}  // namespace ConfigRules
