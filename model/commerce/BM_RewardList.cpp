#include "model/commerce/BM_RewardList.h"

namespace GameModels {

BM_RewardList::BM_RewardList(const config_game::Reward& reward) {
  rewardsEnvObjects.reserve(static_cast<size_t>(reward.envobjects_size()));
  for (const config_game::EnvObjRewardEntry& entry : reward.envobjects())
    rewardsEnvObjects.emplace_back(entry.envobjtypeid(), entry.count());
  rewardsTokens.reserve(static_cast<size_t>(reward.tokens_size()));
  for (const config_game::TokenRewardEntry& entry : reward.tokens())
    rewardsTokens.emplace_back(entry.tokentypeid(), entry.count());
}

}  // namespace GameModels
