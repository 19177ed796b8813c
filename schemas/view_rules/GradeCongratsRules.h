#pragma once
// What level grades announce, and the ability views.
// - AccountLevelsToAnnounce: a rise of the rewarded account level queues
//   every level from the previous value plus one to the new one, each
//   looked up with its own key; a range, so a corrupt jump costs nothing.
// - AccountGradeDecorations: the UnlockedDecorationObject ids of the
//   level's account grade; empty without an entry (nothing to announce).
//   PopupSlots splits them into those shown and the count of the others.
// - ShowsNewTerritory: IsUnlockNewTerritory of the beauty grade of the new
//   level; false without an entry.
// - FlowGradeOf: the flow grade of the flow level, or nullptr.
//   FlowLevelProgressPercent is 0 with an entry and 1 without one;
//   FlowLevelRewards is one env-object entry per UnlockedEnvObject id, in
//   order, only the type id set.
// - FindAbility: required; missing: "Element with {0} not found.".
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client_view_data/view_data_abilitiesproto.pb.h"
#include "client_view_data/view_data_beaty_grades.pb.h"
#include "client_view_data/view_data_flow_grades.pb.h"
#include "client_view_data/view_data_level_grades.pb.h"
#include "config_game/config_reward.pb.h"

namespace ViewRules {

struct LevelRange {
  uint64_t First = 1;
  uint64_t Last = 0;  // empty when Last < First
  uint64_t Count() const { return Last >= First ? Last - First + 1 : 0; }
};

LevelRange AccountLevelsToAnnounce(uint32_t previousLevel, uint32_t newLevel);

std::vector<std::string> AccountGradeDecorations(
    const client_view_data::ViewData_LevelGrade& grades,
    uint32_t level);

struct PopupSlotsSplit {
  std::vector<std::string> Shown;
  std::size_t Others = 0;  // counted under "c_common_plus_others"
};
PopupSlotsSplit PopupSlots(const std::vector<std::string>& ids, std::size_t slots);

bool ShowsNewTerritory(const client_view_data::ViewData_BeautyGrade& grades, uint32_t level);

const client_view_data::ViewData_FlowGrade* FlowGradeOf(
    const client_view_data::ViewDataFlowGradesCollection& grades,
    uint32_t flowLevel);
float FlowLevelProgressPercent(const client_view_data::ViewData_FlowGrade* grade);
config_game::Reward FlowLevelRewards(const client_view_data::ViewData_FlowGrade* grade);

const client_view_data::ViewData_AbilityInfo& FindAbility(
    const client_view_data::ViewData_Abilities& abilities,
    std::string_view abilityId);

}  // namespace ViewRules
