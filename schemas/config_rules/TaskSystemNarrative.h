#pragma once
// Reading narrative stages.
//
// - StageTaskAddress: the group and entry a stage's task is stored under,
//   the stage's own ids or, where empty, the container's defaults.
// - RewardSimpleTokens: the simple tokens a reward sets, in order.
// - IsStageDone: the stage's reward sets simple tokens and all are set; a
//   stage without such tokens is never done and activates again once its
//   task has left the narrative container.
// - IsStageRequirementMet: every required simple token is set.
// - Walk order: the stages in the order the config payload lists them,
//   which the caller passes (the game config accessor keeps it); stages the
//   order does not list follow in ascending id order.
// - StagesForcedBy: the stages whose ForceCompleteByThisToken is among the
//   tokens just set, in walk order.
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "config_game/config_narrative_stages_types.pb.h"

#include "schemas/value_rules/PriceRules.h"

namespace ConfigRules {

struct StageTaskAddressIds {
  std::string GroupTypeID;
  std::string EntryTypeID;
};

StageTaskAddressIds StageTaskAddress(const config_game::ConfigNarrativeStageTypes& config,
                                     const config_game::NarrativeStageType& stage);

std::vector<std::string> RewardSimpleTokens(const config_game::Reward& reward);

bool IsStageDone(const config_game::NarrativeStageType& stage,
                 const ValueRules::IPriceHolder& player);

bool IsStageRequirementMet(const config_game::NarrativeStageType& stage,
                           const ValueRules::IPriceHolder& player);

std::vector<std::string> NarrativeStageWalkOrder(
    const config_game::ConfigNarrativeStageTypes& config,
    std::span<const std::string> payloadOrder);

std::vector<std::string> StagesForcedBy(const config_game::ConfigNarrativeStageTypes& config,
                                        std::span<const std::string> payloadOrder,
                                        const std::set<std::string>& tokensJustSet);

}  // namespace ConfigRules
