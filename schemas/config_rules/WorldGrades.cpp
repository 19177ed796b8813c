/*
 * Works out the level a player reaches by stepping through consecutively numbered grades, without
 * changing the player. Account grades are read from the config's map through a stored pointer,
 * while beauty and flow grades go through indexes pointing into their messages. All three configs
 * must therefore outlive a WorldGrades object.
 */
#include "schemas/config_rules/WorldGrades.h"

#include <limits>

#include "core/Exceptions.h"
#include "core/helpers/StandardContainersExtension.h"
#include "schemas/config_rules/TaskSystemGroups.h"

namespace ConfigRules {

WorldGrades::WorldGrades(const config_game::ConfigLevelGradeTypes& account,
                         const config_game::ConfigBeautyLevelGradeTypes& beauty,
                         const config_game::ConfigFlowGradeTypes& flow)
    : account_(&account),
      beauty_(beauty.beautylevelgrades(),
              [](const config_game::BeautyLevelGradeEntry& g) { return g.beautylevelgradeid(); }),
      flow_(flow.flowgrades(),
            [](const config_game::FlowGradeEntry& g) { return g.flowgradetypeid(); }) {}

const config_game::LevelGradeEntry& WorldGrades::FindAccountGrade(uint32_t level) const {
  return CoreGame::StandardContainersExtension::Find(account_->levelgrades(), level);
}

bool IsAccountConditionMet(const config_game::LevelGradeEntry& grade,
                           const ValueRules::IPriceHolder& player) {
  // An unset condition would read as an empty one and pass the token loop, so it is refused here.
  if (!grade.has_requiredcondition())
    return false;
  const auto& condition = grade.requiredcondition();
  // While the gate tokens are not all set the price does not apply, which makes the condition met
  // rather than blocked.
  if (!condition.ispricenonzerorequredsimpletokens().empty() &&
      !AreSimpleTokensSet(condition.ispricenonzerorequredsimpletokens(), player)) {
    return true;
  }
  for (const auto& token : condition.tokens()) {
    if (player.TokenCount(token.tokentypeid()) < token.count())
      return false;
  }
  return true;
}

uint32_t WorldGrades::AccountLevelAfter(uint32_t level,
                                        const ValueRules::IPriceHolder& player) const {
  const auto& grades = account_->levelgrades();
  // The bound keeps level + 1 from wrapping round to grade 0. Balances are compared but not spent,
  // so one holding can pass several grades: from level 0, with grades needing 50, 80 and 120 of a
  // token, a balance of 100 reaches level 2.
  while (level < std::numeric_limits<uint32_t>::max()) {
    auto next = grades.find(level + 1);
    if (next == grades.end() || !IsAccountConditionMet(next->second, player))
      break;
    ++level;
  }
  return level;
}

uint32_t WorldGrades::BeautyLevelAfter(uint32_t level, uint64_t beauty) const {
  while (level < std::numeric_limits<uint32_t>::max()) {
    const auto* next = beauty_.TryFind(level + 1);
    // A gap in the numbering ends the climb just as an unmet grade does.
    if (next == nullptr || beauty < next->requiredbeauty())
      break;
    ++level;
  }
  return level;
}

uint32_t WorldGrades::FlowLevelAfter(uint32_t level, const ValueRules::IPriceHolder& player) const {
  uint32_t reached = level;
  // The scan position n runs ahead of the result. From level 2, with grade 3 unmet, grade 4 met
  // and grade 5 missing, it returns 4.
  for (uint32_t n = level; n < std::numeric_limits<uint32_t>::max();) {
    const auto* grade = flow_.TryFind(++n);
    if (grade == nullptr)
      break;
    if (AreSimpleTokensSet(grade->requiredsimpletokens(), player))
      reached = n;
  }
  return reached;
}

}  // namespace ConfigRules
