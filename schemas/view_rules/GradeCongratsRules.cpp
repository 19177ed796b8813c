/*
 * Works out what a rise in level has to show: the account levels to announce, the decorations or
 * territory a grade unlocks, and the progress and rewards of a flow grade. Lookups by level treat
 * a missing entry as nothing to show, while FindAbility throws. The result of FlowGradeOf, null
 * included, can go straight into FlowLevelProgressPercent and FlowLevelRewards.
 */
#include "schemas/view_rules/GradeCongratsRules.h"

#include <algorithm>

#include "core/Exceptions.h"

namespace ViewRules {

LevelRange AccountLevelsToAnnounce(uint32_t previousLevel, uint32_t newLevel) {
  // A rise from 3 to 6 gives the range 4 to 6, a Count of 3. An equal or lower new level gives the
  // default range 1 to 0, whose Count is 0.
  if (newLevel <= previousLevel)
    return {};
  return {uint64_t{previousLevel} + 1, newLevel};
}

std::vector<std::string> AccountGradeDecorations(
    const client_view_data::ViewData_LevelGrade& grades,
    uint32_t level) {
  auto it = grades.levels().find(level);
  if (it == grades.levels().end())
    return {};
  const auto& ids = it->second.unlockeddecorationobject();
  return {ids.begin(), ids.end()};
}

PopupSlotsSplit PopupSlots(const std::vector<std::string>& ids, std::size_t slots) {
  PopupSlotsSplit split;
  // Capping at the list's size keeps the end iterator in range and the subtraction below from
  // wrapping: five ids in three slots give three shown and two others.
  const std::size_t shown = std::min(slots, ids.size());
  split.Shown.assign(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(shown));
  split.Others = ids.size() - shown;
  return split;
}

bool ShowsNewTerritory(const client_view_data::ViewData_BeautyGrade& grades, uint32_t level) {
  auto it = grades.beautygrades().find(level);
  return it != grades.beautygrades().end() && it->second.isunlocknewterritory();
}

const client_view_data::ViewData_FlowGrade* FlowGradeOf(
    const client_view_data::ViewDataFlowGradesCollection& grades,
    uint32_t flowLevel) {
  auto it = grades.flowgrades().find(flowLevel);
  return it == grades.flowgrades().end() ? nullptr : &it->second;
}

float FlowLevelProgressPercent(const client_view_data::ViewData_FlowGrade* grade) {
  return grade != nullptr ? 0.0f : 1.0f;
}

config_game::Reward FlowLevelRewards(const client_view_data::ViewData_FlowGrade* grade) {
  config_game::Reward reward;
  if (grade == nullptr)
    return reward;
  for (const auto& id : grade->unlockedenvobject())
    reward.add_envobjects()->set_envobjtypeid(id);
  return reward;
}

const client_view_data::ViewData_AbilityInfo& FindAbility(
    const client_view_data::ViewData_Abilities& abilities,
    std::string_view abilityId) {
  auto it = abilities.abilities().find(std::string(abilityId));
  if (it == abilities.abilities().end()) {
    throw CoreGame::NullReferenceException("Element with " + std::string(abilityId) +
                                           " not found.");
  }
  return it->second;
}

}  // namespace ViewRules
