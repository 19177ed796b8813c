#include "schemas/config_rules/TaskSystemNarrative.h"

#include <algorithm>

#include "schemas/config_rules/TaskSystemGroups.h"

namespace ConfigRules {

StageTaskAddressIds StageTaskAddress(const config_game::ConfigNarrativeStageTypes& config,
                                     const config_game::NarrativeStageType& stage) {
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

std::vector<std::string> StagesForcedBy(const config_game::ConfigNarrativeStageTypes& config,
                                        const std::set<std::string>& tokensJustSet) {
  std::vector<std::string> stages;
  for (const auto& [id, stage] : config.narrativestagetypes()) {
    const auto& token = stage.forcecompletebythistoken();
    if (!token.empty() && tokensJustSet.count(token) > 0)
      stages.push_back(id);
  }
  std::sort(stages.begin(), stages.end());
  return stages;
}

}  // namespace ConfigRules
