#pragma once
// BM_RewardList: the model form of one or more config Rewards: the object,
// token and chest items they give, in one list in order of storing and in
// one list per kind, with the area the reward opens and an emptiness flag.
//
// - AddReward(reward, merge): objects, then tokens, then chests of the
//   reward; with merging an item of an id already stored adds its Count and
//   MaxCount to that item instead of being stored. ExtendAreaTypeId takes
//   the first EnvAreas entry. Units, skills, simple tokens, recipes, actions
//   and labels do not appear.
// - MergeRewardList(other): for a list built by merges: per kind, and then
//   over RewardsAll, an item of an id already held adds the other's Count
//   (MaxCount keeps the first copy's), else a copy (GetCopy) is appended; the
//   typed lists and RewardsAll hold separate copies.
// - IsEmpty: no item with a positive count and no area.
// Only grows. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "model/commerce/BM_Reward.h"
#include "model/commerce/BM_RewardChest.h"
#include "model/commerce/BM_RewardEnvObject.h"
#include "model/commerce/BM_RewardToken.h"

namespace config_game {
class Reward;
}  // namespace config_game

namespace GameModels {

class BM_RewardList {
 public:
  BM_RewardList() = default;
  explicit BM_RewardList(const config_game::Reward& reward);
  // Shares the other list's items.
  BM_RewardList(const BM_RewardList& other) = default;
  BM_RewardList& operator=(const BM_RewardList&) = default;

  const std::vector<std::shared_ptr<BM_Reward>>& RewardsAll() const { return rewardsAll; }
  const std::vector<std::shared_ptr<BM_RewardEnvObject>>& RewardsEnvObjects() const {
    return rewardsEnvObjects;
  }
  const std::vector<std::shared_ptr<BM_RewardToken>>& RewardsTokens() const {
    return rewardsTokens;
  }
  const std::vector<std::shared_ptr<BM_RewardChest>>& RewardsChests() const {
    return rewardsChests;
  }
  const std::string& ExtendAreaTypeId() const { return extendAreaTypeId; }
  bool IsEmpty() const { return isEmpty; }

  void AddReward(const config_game::Reward* reward, bool merge);
  BM_RewardList& MergeRewardList(const BM_RewardList& other);
  void UpdateIsEmpty();

 private:
  template <class T>
  void Store(std::shared_ptr<T> item, std::vector<std::shared_ptr<T>>& typed, bool merge);
  template <class T>
  void MergeTyped(const std::vector<std::shared_ptr<T>>& from,
                  std::vector<std::shared_ptr<T>>& into);

  std::vector<std::shared_ptr<BM_Reward>> rewardsAll;
  std::vector<std::shared_ptr<BM_RewardEnvObject>> rewardsEnvObjects;
  std::vector<std::shared_ptr<BM_RewardToken>> rewardsTokens;
  std::vector<std::shared_ptr<BM_RewardChest>> rewardsChests;
  std::string extendAreaTypeId;
  bool isEmpty = true;
};

}  // namespace GameModels
