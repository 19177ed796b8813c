#include <vector>

#include "config_game/config_chest_types.pb.h"

#include "rules/HandlersUtils.h"
#include "rules/RulesSupport.h"
#include "rules/commerce/ChestContents.h"

namespace CoreGameImpl::Requests::Handlers {

config_game::RewardList HandlersUtils::GenerateChestReward(uint32_t chestTypeId) {
  const GameConfigsAccessor& configs = RulesSupport::Configs();
  const config_game::ChestType& chestType = configs.ChestTypes().Find(chestTypeId);
  // The back end walks the groups as the payload lists them; the accessor
  // keeps that order.
  std::vector<uint32_t> order;
  for (const auto& [key, group] : configs.ChestRewardGroups(chestTypeId))
    order.push_back(key);
  return ConfigRules::DrawChestContents(
      chestType, order,
      [&configs](uint32_t key) -> const config_game::RewardGroupType& {
        return configs.ChestRewardGroupTypes().Find(key);
      },
      Rnd());
}

}  // namespace CoreGameImpl::Requests::Handlers
