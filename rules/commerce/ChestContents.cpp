#include "rules/commerce/ChestContents.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "core/Exceptions.h"
#include "core/helpers/StandardContainersExtension.h"
#include "engine/Random.h"
#include "rules/tasks/TaskSystemWeightedDraw.h"

namespace ConfigRules {

namespace {

using GroupWeights = std::vector<std::pair<uint32_t, uint32_t>>;  // key, Likelihood

GroupWeights SortedGroups(const config_game::ChestType& chestType) {
  GroupWeights groups;
  groups.reserve(chestType.rewardgroups().size());
  for (const auto& [key, group] : chestType.rewardgroups())
    groups.emplace_back(key, group.likelihood());
  std::sort(groups.begin(), groups.end());
  return groups;
}

}  // namespace

const config_game::ChestType& ChestTables::FindChestType(uint32_t chestTypeId) const {
  return CoreGame::StandardContainersExtension::Find(config_->chesttypes(), chestTypeId);
}

const config_game::ChestType* ChestTables::TryFindChestType(uint32_t chestTypeId) const {
  auto it = config_->chesttypes().find(chestTypeId);
  return it == config_->chesttypes().end() ? nullptr : &it->second;
}

const config_game::RewardGroupType& ChestTables::FindRewardGroupType(
    uint32_t rewardGroupTypeId) const {
  return CoreGame::StandardContainersExtension::Find(config_->rewardgrouptypes(),
                                                     rewardGroupTypeId);
}

const config_game::RewardGroupType* ChestTables::TryFindRewardGroupType(
    uint32_t rewardGroupTypeId) const {
  auto it = config_->rewardgrouptypes().find(rewardGroupTypeId);
  return it == config_->rewardgrouptypes().end() ? nullptr : &it->second;
}

config_game::RewardList ChestTables::DrawChestContents(const config_game::ChestType& chestType,
                                                       Engine::IRandom& random) const {
  config_game::RewardList contents;
  for (const auto& reward : chestType.guaranteedreward())
    *contents.add_rewards() = reward;

  const GroupWeights all = SortedGroups(chestType);
  std::vector<uint32_t> keys;
  std::vector<uint32_t> weights;
  keys.reserve(all.size());
  weights.reserve(all.size());
  for (const auto& roll : chestType.rolls()) {
    keys.clear();
    weights.clear();
    for (const auto& [key, likelihood] : all) {
      if (key < roll.startfromgrouptypeid())
        continue;
      keys.push_back(key);
      weights.push_back(likelihood);
    }
    if (keys.empty())
      continue;
    for (uint32_t draw = 0; draw < roll.rollcount(); ++draw) {
      const std::optional<std::size_t> drawnGroup = WeightedDraw(weights, random);
      if (!drawnGroup) {
        throw CoreGame::InvalidOperationException(
            "Chest roll from reward group " + std::to_string(roll.startfromgrouptypeid()) +
            " has no chances: every taking-part group has Likelihood 0.");
      }
      const uint32_t groupKey = keys[*drawnGroup];
      const auto& lots = FindRewardGroupType(groupKey).lots();
      if (lots.empty()) {
        throw CoreGame::InvalidOperationException("Reward group " + std::to_string(groupKey) +
                                                  " has no rewards to draw.");
      }
      const int pick = random.Range(0, lots.size());
      config_game::Reward* drawn = contents.add_rewards();
      *drawn = lots.Get(std::clamp(pick, 0, lots.size() - 1));
      drawn->set_rewardgrouptypeid(groupKey);
    }
  }
  return contents;
}

std::vector<const config_game::Reward*> ChestTables::PossibleRewards(
    const config_game::ChestType& chestType) const {
  std::vector<const config_game::Reward*> rewards;
  for (const auto& reward : chestType.guaranteedreward())
    rewards.push_back(&reward);
  for (const auto& [key, weight] : SortedGroups(chestType)) {
    const config_game::RewardGroupType* group = TryFindRewardGroupType(key);
    if (group == nullptr)
      continue;
    for (const auto& reward : group->lots())
      rewards.push_back(&reward);
  }
  return rewards;
}

}  // namespace ConfigRules
