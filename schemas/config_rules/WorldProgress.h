#pragma once
// Reading game-progress states, object presets and graphic tiers.
//
// - StateForNarrativeStage: the linear state the stage is played from, or
//   nullptr when the stage has no number or the number no state.
//   StateForNarrativeStageOrCustom falls back to the named custom state and
//   raises NullReferenceException "Specific game progress not found!" when
//   that name is empty or unknown.
// - SpecificState: by name; a missing name raises the Find error.
// - MakePresetIndex: keyed by PresetTypeID; a repeated id fails.
// - GraphicTierFor: the TierID of the first tier listing the device model
//   (exact, case-sensitive), or nothing. QualityPresetIndex falls back to the
//   saved preset index, and to 0 when none is saved.
#include <cstdint>
#include <optional>
#include <string>

#include "config_game/config_game_progress.pb.h"
#include "config_game/config_game_progress_by_narrative_stages.pb.h"
#include "config_game/config_graphic_tiers.pb.h"
#include "config_game/config_presets.pb.h"

#include "schemas/config_rules/TaskSystemKeyedIndex.h"

namespace ConfigRules {

inline constexpr const char* kCompletedGameStateName = "completed_game";

const config_game::GameProgressState* StateForNarrativeStage(
    const config_game::ConfigGameProgressTypes& progress,
    const config_game::ConfigGameProgressByNarrativeStageTypes& byStage,
    const std::string& stageId);

const config_game::GameProgressState& StateForNarrativeStageOrCustom(
    const config_game::ConfigGameProgressTypes& progress,
    const config_game::ConfigGameProgressByNarrativeStageTypes& byStage,
    const std::string& stageId,
    const std::string& customStateName);

const config_game::GameProgressState& SpecificState(
    const config_game::ConfigGameProgressTypes& progress,
    const std::string& name);

using PresetIndex = TaskSystemKeyedIndex<std::string, config_game::PresetType>;

PresetIndex MakePresetIndex(const config_game::ConfigPresetTypes& config);

std::optional<uint32_t> GraphicTierFor(const config_game::ConfigGraphicTiers& config,
                                       const std::string& deviceModel);

uint32_t QualityPresetIndex(const config_game::ConfigGraphicTiers& config,
                            const std::string& deviceModel,
                            std::optional<uint32_t> savedIndex);

}  // namespace ConfigRules
