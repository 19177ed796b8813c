#pragma once
// Reading account, beauty and flow grades, numbered 0, 1, 2 ... by level.
//
// - WorldGrades: beauty grades by BeautyLevelGradeID and flow grades by
//   FlowGradeTypeID, both filled in list order (a repeated id raises
//   DuplicateKeyException); account grades come keyed in their map. Find*
//   raise NullReferenceException for a missing level.
// - IsAccountConditionMet: every token entry of RequiredCondition held in at
//   least its Count; met at once without entries, and while a listed
//   simple token of the price is not set; an absent condition is never met.
// - AccountLevelAfter / BeautyLevelAfter: the level rises one step while the
//   next grade exists and is met; it never falls.
// - FlowLevelAfter: visits the grades after the level up to the first
//   missing number and takes the highest one whose simple tokens are all
//   set; a grade in between whose tokens are not set does not stop it.
// - HasNextLevel: level + 1 is below the number of grades.
#include <cstdint>

#include "config_game/config_beauty_level_grades.pb.h"
#include "config_game/config_flow_grades.pb.h"
#include "config_game/config_level_grades.pb.h"

#include "schemas/config_rules/TaskSystemKeyedIndex.h"
#include "schemas/value_rules/PriceRules.h"

namespace ConfigRules {

class WorldGrades {
 public:
  WorldGrades(const config_game::ConfigLevelGradeTypes& account,
              const config_game::ConfigBeautyLevelGradeTypes& beauty,
              const config_game::ConfigFlowGradeTypes& flow);

  const config_game::LevelGradeEntry& FindAccountGrade(uint32_t level) const;
  const config_game::BeautyLevelGradeEntry& FindBeautyGrade(uint32_t level) const {
    return beauty_.Find(level);
  }
  const config_game::FlowGradeEntry& FindFlowGrade(uint32_t level) const {
    return flow_.Find(level);
  }

  uint32_t AccountLevelAfter(uint32_t level, const ValueRules::IPriceHolder& player) const;
  uint32_t BeautyLevelAfter(uint32_t level, uint64_t beauty) const;
  uint32_t FlowLevelAfter(uint32_t level, const ValueRules::IPriceHolder& player) const;

  bool HasNextAccountLevel(uint32_t level) const {
    return NextBelow(level, account_->levelgrades().size());
  }
  bool HasNextBeautyLevel(uint32_t level) const { return NextBelow(level, beauty_.Size()); }
  bool HasNextFlowLevel(uint32_t level) const { return NextBelow(level, flow_.Size()); }

 private:
  static bool NextBelow(uint32_t level, std::size_t count) {
    return static_cast<uint64_t>(level) + 1 < count;
  }

  const config_game::ConfigLevelGradeTypes* account_;
  TaskSystemKeyedIndex<uint32_t, config_game::BeautyLevelGradeEntry> beauty_;
  TaskSystemKeyedIndex<uint32_t, config_game::FlowGradeEntry> flow_;
};

bool IsAccountConditionMet(const config_game::LevelGradeEntry& grade,
                           const ValueRules::IPriceHolder& player);

}  // namespace ConfigRules
