/*
 * Looks up progress states, presets and device tiers in config messages, keeping no state of its
 * own. A narrative stage resolves in two steps, from stage id to number and from number to linear
 * state, and a named specific state can stand in when either step fails. States are returned as
 * pointers or references to the caller's config, which must outlive them.
 */
#include "schemas/config_rules/WorldProgress.h"

#include <algorithm>

#include "core/Exceptions.h"
#include "core/helpers/StandardContainersExtension.h"

namespace ConfigRules {

const config_game::GameProgressState* StateForNarrativeStage(
    const config_game::ConfigGameProgressTypes& progress,
    const config_game::ConfigGameProgressByNarrativeStageTypes& byStage,
    const std::string& stageId) {
  const auto& numbers = byStage.gameprogressbynarrativestages();
  auto number = numbers.find(stageId);
  if (number == numbers.end())
    return nullptr;
  auto state = progress.lineargameprogressstates().find(number->second);
  return state == progress.lineargameprogressstates().end() ? nullptr : &state->second;
}

const config_game::GameProgressState& StateForNarrativeStageOrCustom(
    const config_game::ConfigGameProgressTypes& progress,
    const config_game::ConfigGameProgressByNarrativeStageTypes& byStage,
    const std::string& stageId,
    const std::string& customStateName) {
  // The stage's own state wins; the custom name matters only when this finds nothing, so a bad
  // name goes unnoticed while the stage resolves.
  if (const auto* state = StateForNarrativeStage(progress, byStage, stageId))
    return *state;
  auto custom = progress.specificgameprogressstates().find(customStateName);
  // An empty name is refused even if the map holds an entry under the empty key.
  if (customStateName.empty() || custom == progress.specificgameprogressstates().end()) {
    throw CoreGame::NullReferenceException("Specific game progress not found!");
  }
  return custom->second;
}

const config_game::GameProgressState& SpecificState(
    const config_game::ConfigGameProgressTypes& progress,
    const std::string& name) {
  return CoreGame::StandardContainersExtension::Find(progress.specificgameprogressstates(), name);
}

PresetIndex MakePresetIndex(const config_game::ConfigPresetTypes& config) {
  return PresetIndex(config.presettypes(),
                     [](const config_game::PresetType& p) { return p.presettypeid(); });
}

std::optional<uint32_t> GraphicTierFor(const config_game::ConfigGraphicTiers& config,
                                       const std::string& deviceModel) {
  for (const auto& tier : config.graphictiers()) {
    if (std::find(tier.devicemodels().begin(), tier.devicemodels().end(), deviceModel) !=
        tier.devicemodels().end()) {
      return tier.tierid();
    }
  }
  return std::nullopt;
}

uint32_t QualityPresetIndex(const config_game::ConfigGraphicTiers& config,
                            const std::string& deviceModel,
                            std::optional<uint32_t> savedIndex) {
  // A listed device overrides the saved index: tier 2 with a saved 0 gives 2. The test is on the
  // optional and not on the number, so tier 0 also counts as found.
  if (const auto tier = GraphicTierFor(config, deviceModel))
    return *tier;
  return savedIndex.value_or(0);
}

}  // namespace ConfigRules
