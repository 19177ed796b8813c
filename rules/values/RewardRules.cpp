#include "rules/values/RewardRules.h"

#include <cstdint>
#include <vector>

#include "engine/Random.h"

namespace ValueRules {

void ApplyOneOfChoice(config_game::Reward& reward, Engine::IRandom& random) {
  std::vector<int> group;
  uint64_t totalWeight = 0;
  for (int i = 0; i < reward.tokens_size(); ++i) {
    if (reward.tokens(i).strategytypeid() == kOneOfStrategyTypeID) {
      group.push_back(i);
      totalWeight += reward.tokens(i).strategylikelihood();
    }
  }
  if (group.empty())
    return;

  int kept = group.front();
  if (totalWeight == 0) {
    kept = group[static_cast<size_t>(random.Range(0, static_cast<int32_t>(group.size())))];
  } else {
    const uint64_t roll =
        static_cast<uint64_t>(random.Range64(0, static_cast<int64_t>(totalWeight)));
    uint64_t upTo = 0;
    for (int i : group) {
      upTo += reward.tokens(i).strategylikelihood();
      if (roll < upTo) {
        kept = i;
        break;
      }
    }
  }

  auto* tokens = reward.mutable_tokens();
  int write = 0;
  for (int read = 0; read < tokens->size(); ++read) {
    const bool marked = tokens->Get(read).strategytypeid() == kOneOfStrategyTypeID;
    if (marked && read != kept)
      continue;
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
