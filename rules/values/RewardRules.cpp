/*
 * Prunes a reward in place to one weighted pick from its one-of group, and tests whether a reward
 * holds nothing. The pick takes two passes: the first collects the positions and weights of the
 * marked tokens, the second compacts the token list around the position drawn. The checks that
 * throw come before the second pass, so a failed draw leaves the list untouched.
 */
#include "rules/values/RewardRules.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Exceptions.h"
#include "engine/platform/Random.h"
#include "rules/tasks/TaskSystemWeightedDraw.h"

namespace ValueRules {

void ApplyOneOfChoice(config_game::Reward& reward, Engine::IRandom& random) {
  std::vector<int> group;
  std::vector<uint32_t> weights;
  for (int i = 0; i < reward.tokens_size(); ++i) {
    if (reward.tokens(i).strategytypeid() == kOneOfStrategyTypeID) {
      group.push_back(i);
      weights.push_back(reward.tokens(i).strategylikelihood());
    }
  }
  if (group.empty())
    return;
  const std::optional<std::size_t> drawn = ConfigRules::WeightedDraw(weights, random);
  if (!drawn) {
    throw CoreGame::InvalidOperationException(
        "The reward's OneOf tokens all have likelihood 0: none can be kept.");
  }
  // The draw indexes the group, not the token list: with marked tokens at 1 and 3, a draw of 1
  // keeps token 3.
  const int kept = group[*drawn];

  auto* tokens = reward.mutable_tokens();
  int write = 0;
  for (int read = 0; read < tokens->size(); ++read) {
    const bool marked = tokens->Get(read).strategytypeid() == kOneOfStrategyTypeID;
    if (marked && read != kept)
      continue;
    // Slots from write up to read hold only dropped entries, so the swap keeps the order of the
    // kept ones: A, X, Y, B with Y drawn becomes A, Y, B, X, and the loop below cuts off X.
    if (write != read)
      tokens->SwapElements(write, read);
    ++write;
  }
  while (tokens->size() > write)
    tokens->RemoveLast();
}

bool IsRewardEmpty(const config_game::Reward* reward) {
  if (reward == nullptr)
    return true;
  return reward->tokens().empty() && reward->units().empty() && reward->chests().empty() &&
         reward->skills().empty() && reward->envobjects().empty() &&
         reward->simpletokens().empty() && reward->envareas().empty() &&
         reward->recipes().empty() && reward->actions().empty() && reward->labels().empty();
}

}  // namespace ValueRules
