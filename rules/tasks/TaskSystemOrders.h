#pragma once
// Reading order types when an order is built.
//
// - MakeOrderTypeIndex: keyed by OrderTypeID; a repeated id fails.
// - ChooseOrderTypeId: one element of OrderTypeIDs, uniformly by position
//   (an id listed twice is twice as likely); an empty list raises
//   ArgumentOutOfRangeException.
// - OrderTips: the order's tips at a beauty grade's Tips percentage: per
//   portion, its RewardForRecipe multiplied (HandlersUtils::MultiplyReward,
//   every part of it) by m = (float)(Tips / 100.0) x (float)RequiredCount,
//   the quotient in double precision and the factor in single; the products
//   summed with HandlersUtils::AccumulateReward (tokens by id in order of
//   first appearance, a token whose tips come to 0 kept with count 0).
//   Satisfied portions count as well.
// - PickSimulatedOrderType: the order type of a customer who belongs to no
//   task: an entry drawn by weight from the pool list of "Visitors" /
//   "Regular", then one of its first sub-task's OrderTypeIDs uniformly.
//   Nothing when the weights sum to 0; a missing pool list raises the pool
//   lookup error, a first sub-task that is no order InvalidOperationException.
#include <cstdint>
#include <optional>
#include <string>

#include "config_game/config_order_types.pb.h"
#include "config_game/config_reward.pb.h"
#include "config_game/config_task_system.pb.h"
#include "config_game/config_tasks.pb.h"
#include "pdata/orders.pb.h"

#include "schemas/config_rules/TaskSystemKeyedIndex.h"

namespace Engine {
class IRandom;
}

namespace ConfigRules {

using OrderTypeIndex = TaskSystemKeyedIndex<std::string, config_game::OrderType>;

OrderTypeIndex MakeOrderTypeIndex(const config_game::ConfigOrderTypes& config);

const std::string& ChooseOrderTypeId(const config_game::SubTaskDetails_Order& order,
                                     Engine::IRandom& random);

// The factor of one portion's tips.
float OrderTipsMultiplier(uint32_t tipsPercent, uint32_t requiredCount);

config_game::Reward OrderTips(const pdata::OrderEntry& order, uint32_t tipsPercent);

inline constexpr const char* kVisitorsGroupTypeId = "Visitors";
inline constexpr const char* kRegularEntryTypeId = "Regular";

std::optional<std::string> PickSimulatedOrderType(const config_game::TaskSystemPool& pool,
                                                  Engine::IRandom& random);

}  // namespace ConfigRules
