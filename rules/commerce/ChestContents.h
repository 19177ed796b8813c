#pragma once
// Reading the chest config ("chests", config id 7): chest types and the
// shared reward groups, both keyed by their uint32 map keys, and the draw of
// a chest's contents.
//
// DrawChestContents builds the contents as a RewardList:
//   1. every GuaranteedReward entry, in order;
//   2. then each roll in order: the chest type's RewardGroups whose key is at
//      least the roll's StartFromGroupTypeID take part, each with Likelihood
//      chances; RollCount independent draws each pick one chance uniformly
//      (naming a group), then one of that group's Lots uniformly, copy it,
//      set its RewardGroupTypeID to the group's key and append it. A roll in
//      which no group takes part adds nothing.
// Taking-part groups are walked in ascending key order, so one random
// sequence always gives the same contents.
//
// Broken data gives a clear error instead of a draw: taking-part groups whose
// Likelihood values sum to 0, or a drawn group with no rewards, raise
// CoreGame::InvalidOperationException; a drawn group missing from
// RewardGroupTypes raises NullReferenceException "Element with <id> not
// found.". Nothing is returned then, and the random source is only asked for
// draws that can be made.
#include <cstdint>
#include <vector>

#include "config_game/config_chest_types.pb.h"
#include "config_game/config_reward.pb.h"

namespace Engine {
class IRandom;
}

namespace ConfigRules {

class ChestTables {
 public:
  // Points into `config`, which outlives the tables.
  explicit ChestTables(const config_game::ConfigChestTypes& config) : config_(&config) {}

  const config_game::ChestType& FindChestType(uint32_t chestTypeId) const;
  const config_game::ChestType* TryFindChestType(uint32_t chestTypeId) const;
  const config_game::RewardGroupType& FindRewardGroupType(uint32_t rewardGroupTypeId) const;
  const config_game::RewardGroupType* TryFindRewardGroupType(uint32_t rewardGroupTypeId) const;

  config_game::RewardList DrawChestContents(const config_game::ChestType& chestType,
                                            Engine::IRandom& random) const;

  // What a chest of the type may give: the guaranteed rewards, then the
  // rewards of every group its RewardGroups name (ascending key), whether a
  // roll reaches the group or not. Groups missing from RewardGroupTypes add
  // nothing. Adding up like items is left to the caller.
  std::vector<const config_game::Reward*> PossibleRewards(
      const config_game::ChestType& chestType) const;

 private:
  const config_game::ConfigChestTypes* config_;
};

}  // namespace ConfigRules
