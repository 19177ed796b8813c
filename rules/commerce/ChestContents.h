#pragma once
// Reading the chest config ("chests", config id 7): chest types and the
// shared reward groups, both keyed by their uint32 map keys, and the draw of
// a chest's contents.
//
// DrawChestContents builds the contents as a RewardList:
//   1. every GuaranteedReward entry, in order;
//   2. then each roll in order: a ticket table over the chest type's
//      RewardGroups, walked in the config's own entry order, leaving out
//      groups whose key is below the roll's StartFromGroupTypeID; each group
//      holds Likelihood consecutive tickets. RollCount times: with no tickets
//      nothing happens; otherwise one ticket is drawn uniformly from
//      [0, tickets) and then one lot of the named group uniformly from
//      [0, lots); the lot is copied with its RewardGroupTypeID set to the
//      group's key and appended.
// The walk order decides which group a ticket names, so it follows the
// back end: the order in which the chest type's RewardGroups entries stand
// in the config payload, which the caller passes (the game config accessor
// keeps it). Keys the order does not list (a table built from a message
// alone) follow in ascending key order.
//
// A drawn group missing from RewardGroupTypes raises NullReferenceException
// "Element with <id> not found."; a drawn group with no lots raises
// CoreGame::InvalidOperationException. Nothing is returned then.
#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

#include "config_game/config_chest_types.pb.h"
#include "config_game/config_reward.pb.h"

namespace Engine {
class IRandom;
}

namespace ConfigRules {

// The keys of `chestType`'s RewardGroups: those of `payloadOrder` that the
// map holds, in that order, then any others ascending.
std::vector<uint32_t> RewardGroupWalkOrder(const config_game::ChestType& chestType,
                                           std::span<const uint32_t> payloadOrder);

// Finds a reward group type by key; raises for a missing one.
using RewardGroupLookup = std::function<const config_game::RewardGroupType&(uint32_t)>;

config_game::RewardList DrawChestContents(const config_game::ChestType& chestType,
                                          std::span<const uint32_t> payloadOrder,
                                          const RewardGroupLookup& findGroup,
                                          Engine::IRandom& random);

class ChestTables {
 public:
  // Points into `config`, which outlives the tables. `groupOrders`: chest
  // type id -> the keys of its RewardGroups in payload order; a chest type
  // it lacks walks its groups in ascending key order.
  explicit ChestTables(const config_game::ConfigChestTypes& config,
                       std::unordered_map<uint32_t, std::vector<uint32_t>> groupOrders = {});

  const config_game::ChestType& FindChestType(uint32_t chestTypeId) const;
  const config_game::ChestType* TryFindChestType(uint32_t chestTypeId) const;
  const config_game::RewardGroupType& FindRewardGroupType(uint32_t rewardGroupTypeId) const;
  const config_game::RewardGroupType* TryFindRewardGroupType(uint32_t rewardGroupTypeId) const;

  // The walk order of a chest type's groups (see RewardGroupWalkOrder).
  std::vector<uint32_t> GroupOrder(uint32_t chestTypeId) const;

  config_game::RewardList DrawChestContents(uint32_t chestTypeId, Engine::IRandom& random) const;

  // What a chest of the type may give: the guaranteed rewards, then the
  // rewards of every group its RewardGroups name (in walk order), whether a
  // roll reaches the group or not. Groups missing from RewardGroupTypes add
  // nothing. Adding up like items is left to the caller.
  std::vector<const config_game::Reward*> PossibleRewards(uint32_t chestTypeId) const;

 private:
  const config_game::ConfigChestTypes* config_;
  std::unordered_map<uint32_t, std::vector<uint32_t>> orders_;
};

}  // namespace ConfigRules
