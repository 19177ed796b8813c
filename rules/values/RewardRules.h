#pragma once
// Rules on Reward values that do not depend on player data.
// - One-of group: the token entries whose StrategyTypeID is "OneOf". When a
//   task takes its reward from a config entry, exactly one of them stays,
//   drawn with probability proportional to StrategyLikelihood (an entry of
//   weight 0 never stays while the group has weight); the others are removed
//   and every other entry keeps its place. A group whose weights are all 0
//   has nothing to draw: CoreGame::InvalidOperationException, the reward
//   unchanged.
// - A reward is empty when it is absent or all ten lists are empty;
//   RewardGroupTypeID does not count, labels and actions do.
#include <string_view>

#include "config_game/config_reward.pb.h"

namespace Engine {
class IRandom;
}

namespace ValueRules {

inline constexpr std::string_view kOneOfStrategyTypeID = "OneOf";

// Draws from `random` only when the reward has a one-of group.
void ApplyOneOfChoice(config_game::Reward& reward, Engine::IRandom& random);

bool IsRewardEmpty(const config_game::Reward* reward);

}  // namespace ValueRules
