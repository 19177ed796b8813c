/*
 * Draws the contents of a chest and lists what it could give. ChestTables supplies the config
 * lookups and the stored group order, and the free functions do the work on one chest type. Draws
 * and listings both take their groups from RewardGroupWalkOrder, so they agree on the order.
 * Results depend on the sequence of calls made to the random source, so adding, removing or
 * reordering calls changes the contents.
 */
#include "rules/commerce/ChestContents.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>

#include "core/Exceptions.h"
#include "core/helpers/StandardContainersExtension.h"
#include "engine/platform/Random.h"

namespace ConfigRules {

std::vector<uint32_t> RewardGroupWalkOrder(const config_game::ChestType& chestType,
                                           std::span<const uint32_t> payloadOrder) {
  const auto& groups = chestType.rewardgroups();
  std::vector<uint32_t> order;
  order.reserve(groups.size());
  std::unordered_set<uint32_t> listed;
  for (uint32_t key : payloadOrder) {
    // Skips keys the map lacks and repeats. With map keys 1, 2, 5, 9 and payload order 5, 2, 5, 7,
    // this loop gives 5, 2 and the step below appends 1, 9.
    if (groups.find(key) != groups.end() && listed.insert(key).second)
      order.push_back(key);
  }
  if (order.size() < static_cast<std::size_t>(groups.size())) {
    std::vector<uint32_t> rest;
    for (const auto& [key, group] : groups) {
      if (listed.count(key) == 0)
        rest.push_back(key);
    }
    // Map iteration order is unspecified, so sorting is what makes the tail repeatable.
    std::sort(rest.begin(), rest.end());
    order.insert(order.end(), rest.begin(), rest.end());
  }
  return order;
}

config_game::RewardList DrawChestContents(const config_game::ChestType& chestType,
                                          std::span<const uint32_t> payloadOrder,
                                          const RewardGroupLookup& findGroup,
                                          Engine::IRandom& random) {
  config_game::RewardList contents;
  for (const auto& reward : chestType.guaranteedreward())
    *contents.add_rewards() = reward;

  const std::vector<uint32_t> walk = RewardGroupWalkOrder(chestType, payloadOrder);
  // Ticket ranges: group key and the first ticket after its own.
  std::vector<std::pair<uint32_t, uint64_t>> tickets;
  tickets.reserve(walk.size());
  for (const auto& roll : chestType.rolls()) {
    tickets.clear();
    uint64_t total = 0;
    for (uint32_t key : walk) {
      if (key < roll.startfromgrouptypeid())
        continue;
      // The walk holds only keys of this map, so at() finds each one.
      const uint32_t likelihood = chestType.rewardgroups().at(key).likelihood();
      if (likelihood == 0)
        continue;
      // Running totals serve as range ends. Likelihoods 5, 0 and 3 store ends 5 and 8: tickets 0
      // to 4 name the first group, 5 to 7 the third, and the second gets none.
      total += likelihood;
      tickets.emplace_back(key, total);
    }
    // Leaves before touching the random source, so a roll without tickets uses up no draws.
    if (total == 0)
      continue;
    for (uint32_t draw = 0; draw < roll.rollcount(); ++draw) {
      const auto ticket = static_cast<uint64_t>(random.Range64(0, static_cast<int64_t>(total)));
      // The ends rise strictly, so the first end above the ticket marks its group; ticket 5 with
      // ends 5 and 8 goes to the second range.
      const auto named = std::find_if(tickets.begin(), tickets.end(),
                                      [ticket](const auto& t) { return ticket < t.second; });
      // A source that returns a ticket at or past the total falls to the last group.
      const uint32_t groupKey = named == tickets.end() ? tickets.back().first : named->first;
      const auto& lots = findGroup(groupKey).lots();
      if (lots.empty()) {
        throw CoreGame::InvalidOperationException("Reward group " + std::to_string(groupKey) +
                                                  " has no rewards to draw.");
      }
      const int pick = random.Range(0, lots.size());
      // The clamp keeps an out-of-range pick inside the lots; the check above guarantees at least
      // one.
      config_game::Reward* drawn = contents.add_rewards();
      *drawn = lots.Get(std::clamp(pick, 0, lots.size() - 1));
      // Set after the copy, which would otherwise overwrite it with the lot's own value.
      drawn->set_rewardgrouptypeid(groupKey);
    }
  }
  return contents;
}

ChestTables::ChestTables(const config_game::ConfigChestTypes& config,
                         std::unordered_map<uint32_t, std::vector<uint32_t>> groupOrders)
    : config_(&config), orders_(std::move(groupOrders)) {}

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

std::vector<uint32_t> ChestTables::GroupOrder(uint32_t chestTypeId) const {
  auto it = orders_.find(chestTypeId);
  // A chest type without a stored order passes an empty span, so all its keys come out ascending.
  // The span only views the stored vector; the result is a separate copy.
  return RewardGroupWalkOrder(
      FindChestType(chestTypeId),
      it == orders_.end() ? std::span<const uint32_t>() : std::span<const uint32_t>(it->second));
}

config_game::RewardList ChestTables::DrawChestContents(uint32_t chestTypeId,
                                                       Engine::IRandom& random) const {
  const std::vector<uint32_t> order = GroupOrder(chestTypeId);
  // The namespace is spelled out because the plain name would find this member function instead.
  return ConfigRules::DrawChestContents(
      FindChestType(chestTypeId), order,
      [this](uint32_t key) -> const config_game::RewardGroupType& {
        return FindRewardGroupType(key);
      },
      random);
}

// The pointers lead into the config and hold only while it lives unchanged. A reward listed twice
// appears twice.
std::vector<const config_game::Reward*> ChestTables::PossibleRewards(uint32_t chestTypeId) const {
  const config_game::ChestType& chestType = FindChestType(chestTypeId);
  std::vector<const config_game::Reward*> rewards;
  for (const auto& reward : chestType.guaranteedreward())
    rewards.push_back(&reward);
  for (uint32_t key : GroupOrder(chestTypeId)) {
    // Uses the lookup that returns null, so a missing group is skipped here, while a draw that
    // lands on it raises.
    const config_game::RewardGroupType* group = TryFindRewardGroupType(key);
    if (group == nullptr)
      continue;
    for (const auto& reward : group->lots())
      rewards.push_back(&reward);
  }
  return rewards;
}

}  // namespace ConfigRules
