#pragma once
// BM_RewardList: what a config Reward gives, gathered by kind in config
// order (no merging): environment objects and tokens, each with its item id
// and count. Plain and read-only once built.
#include <cstdint>
#include <string>
#include <vector>

#include "config_game/config_reward.pb.h"

namespace GameModels {

class BM_RewardItem {
 public:
  BM_RewardItem(std::string itemTypeId, uint32_t count)
      : itemTypeIdValue(std::move(itemTypeId)), countValue(count) {}
  const std::string& ItemTypeId() const { return itemTypeIdValue; }
  uint32_t Count() const { return countValue; }

 private:
  std::string itemTypeIdValue;
  uint32_t countValue;
};

class BM_RewardList {
 public:
  BM_RewardList() = default;
  explicit BM_RewardList(const config_game::Reward& reward);

  const std::vector<BM_RewardItem>& RewardsEnvObjects() const { return rewardsEnvObjects; }
  const std::vector<BM_RewardItem>& RewardsTokens() const { return rewardsTokens; }
  bool IsEmpty() const { return rewardsEnvObjects.empty() && rewardsTokens.empty(); }

 private:
  std::vector<BM_RewardItem> rewardsEnvObjects;
  std::vector<BM_RewardItem> rewardsTokens;
};

}  // namespace GameModels
