/*
 * Derives a narrative stage's address, completion and requirements from the config and the
 * player's simple tokens, with no progress record of its own. Whether a stage is done is read back
 * from the tokens its reward sets. The search for forced stages runs over the walk order, so both
 * list stages in the same sequence.
 */
#include "schemas/config_rules/TaskSystemNarrative.h"

#include <algorithm>
#include <unordered_set>

#include "schemas/config_rules/TaskSystemGroups.h"

namespace ConfigRules {

StageTaskAddressIds StageTaskAddress(const config_game::ConfigNarrativeStageTypes& config,
                                     const config_game::NarrativeStageType& stage) {
  // Each id falls back separately: a stage that names only its group keeps that group and takes
  // the default entry.
  return {
      stage.taskgrouptypeid().empty() ? config.defaulttaskgrouptypeid() : stage.taskgrouptypeid(),
      stage.taskentrytypeid().empty() ? config.defaulttaskentrytypeid() : stage.taskentrytypeid()};
}

std::vector<std::string> RewardSimpleTokens(const config_game::Reward& reward) {
  std::vector<std::string> tokens;
  for (const auto& entry : reward.simpletokens())
    tokens.push_back(entry.simpletokentypeid());
  return tokens;
}

bool IsStageDone(const config_game::NarrativeStageType& stage,
                 const ValueRules::IPriceHolder& player) {
  const auto& tokens = stage.reward().simpletokens();
  // std::all_of is true for an empty range, so without this test a stage that sets no tokens would
  // count as done.
  if (tokens.empty())
    return false;
  return std::all_of(tokens.begin(), tokens.end(),
                     [&](const config_game::SimpleTokenRewardEntry& t) {
                       return player.IsSimpleTokenSet(t.simpletokentypeid());
                     });
}

bool IsStageRequirementMet(const config_game::NarrativeStageType& stage,
                           const ValueRules::IPriceHolder& player) {
  return AreSimpleTokensSet(stage.requiredsimpletokens(), player);
}

std::vector<std::string> NarrativeStageWalkOrder(
    const config_game::ConfigNarrativeStageTypes& config,
    std::span<const std::string> payloadOrder) {
  const auto& stages = config.narrativestagetypes();
  std::vector<std::string> order;
  order.reserve(stages.size());
  std::unordered_set<std::string> listed;
  for (const std::string& id : payloadOrder) {
    // Unknown ids are skipped and a repeated id keeps its first place. For stages a, b, c, d and
    // payload order c, x, c, a, this loop gives c, a, and the step below appends b, d.
    if (stages.find(id) != stages.end() && listed.insert(id).second)
      order.push_back(id);
  }
  if (order.size() < static_cast<std::size_t>(stages.size())) {
    std::vector<std::string> rest;
    for (const auto& [id, stage] : stages) {
      if (listed.count(id) == 0)
        rest.push_back(id);
    }
    // Protobuf maps iterate in no defined order, so the leftovers are sorted to give the same walk
    // every time.
    std::sort(rest.begin(), rest.end());
    order.insert(order.end(), rest.begin(), rest.end());
  }
  return order;
}

std::vector<std::string> StagesForcedBy(const config_game::ConfigNarrativeStageTypes& config,
                                        std::span<const std::string> payloadOrder,
                                        const std::set<std::string>& tokensJustSet) {
  std::vector<std::string> forced;
  for (const std::string& id : NarrativeStageWalkOrder(config, payloadOrder)) {
    // at() cannot miss here, since the walk order holds only ids found in this map.
    const auto& token = config.narrativestagetypes().at(id).forcecompletebythistoken();
    if (!token.empty() && tokensJustSet.count(token) > 0)
      forced.push_back(id);
  }
  return forced;
}

}  // namespace ConfigRules
