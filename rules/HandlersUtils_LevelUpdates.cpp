/*
 * Raises the account, flow and event stage levels from the current player data, and looks up the
 * grade entry for a level. Account levels climb one grade at a time and stop at the first unmet
 * condition, whereas the flow level can jump over grades whose tokens are missing. No reward is
 * paid for a level gained here; the RewardedLvlUp methods and UpdateAllRewardLevels do that by
 * comparing each level with its rewarded counterpart.
 */
#include <optional>

#include "config_game/config_beauty_level_grades.pb.h"
#include "config_game/config_flow_grades.pb.h"
#include "config_game/config_level_grades.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/task_system.pb.h"

#include "rules/HandlersUtils.h"
#include "rules/PDataPriceHolder.h"
#include "rules/RulesSupport.h"
#include "rules/commerce/EventRules.h"
#include "rules/tokens/SimpleTokensChecker.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

const config_game::Price* ConditionOf(const config_game::LevelGradeEntry& grade) {
  return grade.has_requiredcondition() ? &grade.requiredcondition() : nullptr;
}

}  // namespace

void HandlersUtils::UpdateAccountLevel(pdata::PDataGameBase& basePdata) {
  pdata::Stats& stats = *basePdata.mutable_stats();
  const auto& grades = RulesSupport::Configs().AccountLevelingGrades();
  while (true) {
    const config_game::LevelGradeEntry* next = grades.TryFind(stats.accountlevel() + 1);
    // The condition is tested but not paid, so one balance can satisfy several grades in a row.
    if (next == nullptr || !CanBuy(basePdata, ConditionOf(*next)))
      break;
    stats.set_accountlevel(stats.accountlevel() + 1);
    // Runs once per level gained: a climb from 3 to 5 reports a progress of 1 twice.
    UpdateSubTaskProgress(basePdata, pdata::SubTaskTypeGetAccountLevel, "", 1, false);
  }
}

void HandlersUtils::UpdateFlowLevel(pdata::PDataGameBase& basePdata) {
  pdata::Stats& stats = *basePdata.mutable_stats();
  const auto& grades = RulesSupport::Configs().FlowLevelingGrades();
  SimpleTokensChecker checker(basePdata.has_simpletokens() ? &basePdata.simpletokens() : nullptr);
  // Stays empty when no later grade qualifies, which leaves the level alone. From level 2, with
  // grades 3, 4 and 5 in the table and only 4 lacking a token, the walk ends with 5. The key is
  // 64-bit because a 32-bit one could never pass UINT32_MAX and end the loop.
  std::optional<uint32_t> reached;
  // Walks on past grades whose tokens are missing; stops at the first gap.
  for (uint64_t key = uint64_t{stats.flowlevel()} + 1; key <= UINT32_MAX; ++key) {
    const config_game::FlowGradeEntry* grade = grades.TryFind(static_cast<uint32_t>(key));
    if (grade == nullptr)
      break;
    if (checker.IsAllTrue(grade->requiredsimpletokens()))
      reached = static_cast<uint32_t>(key);
  }
  if (reached)
    stats.set_flowlevel(*reached);
}

const config_game::LevelGradeEntry& HandlersUtils::GetAccountLevelGradeInfo(
    const pdata::PDataGameBase& basePdata) {
  // A player without Stats is read as level 0, here and in the two getters below.
  return RulesSupport::Configs().AccountLevelingGrades().Find(
      basePdata.has_stats() ? basePdata.stats().accountlevel() : 0);
}

const config_game::FlowGradeEntry& HandlersUtils::GetFlowLevelGradeInfo(
    const pdata::PDataGameBase& basePdata) {
  return RulesSupport::Configs().FlowLevelingGrades().Find(
      basePdata.has_stats() ? basePdata.stats().flowlevel() : 0);
}

const config_game::BeautyLevelGradeEntry& HandlersUtils::GetBeautyLevelGradeInfo(
    const pdata::PDataGameBase& basePdata) {
  return RulesSupport::Configs().BeautyLevelingGrades().Find(
      basePdata.has_stats() ? basePdata.stats().beautylevel() : 0);
}

pdata::ActiveEvent* HandlersUtils::FindActiveEvent(pdata::PDataGameBase& basePdata) {
  if (!basePdata.has_eventsprogress())
    return nullptr;
  for (auto& event : *basePdata.mutable_eventsprogress()->mutable_activeevents()) {
    // An event whose finishtime equals the current time is already over. The first unfinished
    // event in list order is taken.
    if (event.finishtime() > CurrentUtcTime())
      return &event;
  }
  return nullptr;
}

void HandlersUtils::UpdateEventStage(pdata::PDataGameBase& basePdata) {
  pdata::ActiveEvent* event = FindActiveEvent(basePdata);
  if (event == nullptr)
    return;
  const config_game::EventType* type =
      RulesSupport::Configs().Events().TryFind(event->eventtypeid());
  if (type == nullptr)
    return;
  event->set_stagelevel(
      ConfigRules::RaisedStageLevel(*type, event->stagelevel(), PDataPriceHolder(basePdata)));
}

}  // namespace CoreGameImpl::Requests::Handlers
