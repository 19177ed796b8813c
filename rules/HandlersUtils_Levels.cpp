/*
 * Pays the rewards for levels already reached and applies what comes with them. For account,
 * beauty, flow and event, a RewardedLvlUp call moves a rewarded counter one step towards the level
 * it trails and pays through AddReward, so several levels gained at once need several calls.
 * RewardedLvlUp_Flow_FakeServ instead renews the tasks for the current flow grade, and
 * UpdateAllRewardLevels settles the three Stats counters in one go. AddReward can raise levels
 * itself, so a counter may trail again after a payment.
 */
#include <string>

#include "config_game/config_beauty_level_grades.pb.h"
#include "config_game/config_events_types.pb.h"
#include "config_game/config_flow_grades.pb.h"
#include "config_game/config_game_progress.pb.h"
#include "config_game/config_level_grades.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/task_system.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "rules/HandlersUtils.h"
#include "rules/RulesSupport.h"
#include "shell/analytics/LESpendEarnDetails.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

using CoreGame::LESpendEarnDetails;

bool IsNamed(const tavrel::LevelUpRequest& request,
             const std::string& groupTypeId,
             const std::string& entryTypeId,
             uint32_t taskInvId) {
  // All three ids must match, so an equal taskinvid in another group or entry does not count. A
  // request that names nothing makes DropUnnamedTasks remove every running task.
  for (const auto& task : request.nonrefreshabletasks()) {
    if (task.grouptypeid() == groupTypeId && task.groupentrytypeid() == entryTypeId &&
        task.taskinvid() == taskInvId)
      return true;
  }
  return false;
}

// Drops every running task the request does not name, at once and without
// cleaning up their dishes.
void DropUnnamedTasks(pdata::TaskSystemProgress& system, const tavrel::LevelUpRequest& request) {
  for (auto& group : *system.mutable_groupsdata()) {
    for (auto& entry : *group.mutable_groupentries()) {
      if (!entry.has_tasksprogress())
        continue;
      auto& tasks = *entry.mutable_tasksprogress()->mutable_runningtasks();
      // The index moves only when a task is kept: after an erase the next task slides into the
      // same slot.
      for (int i = 0; i < tasks.size();) {
        if (IsNamed(request, group.grouptypeid(), entry.entrytypeid(), tasks.Get(i).taskinvid()))
          ++i;
        else
          tasks.erase(tasks.begin() + i);
      }
    }
  }
}

template <class Grade>
const config_game::Reward* RewardOf(const Grade& grade) {
  return grade.has_reward() ? &grade.reward() : nullptr;
}

}  // namespace

bool HandlersUtils::RewardedLvlUp_Account(pdata::PDataGameBase& basePdata,
                                          const tavrel::LevelUpRequest& /*request*/) {
  // Reading through stats() does not create absent Stats: both levels then read 0 and the call
  // returns false. With level 4 and rewarded level 2, this call pays grade 3 and the next one pays
  // grade 4.
  if (basePdata.stats().rewardedaccountlevel() >= basePdata.stats().accountlevel())
    return false;
  pdata::Stats& stats = *basePdata.mutable_stats();
  // The counter moves before the grade is looked up, so a level without a grade entry returns
  // false and the next call goes on to the level after it.
  stats.set_rewardedaccountlevel(stats.rewardedaccountlevel() + 1);
  const config_game::LevelGradeEntry* grade =
      RulesSupport::Configs().AccountLevelingGrades().TryFind(stats.rewardedaccountlevel());
  if (grade == nullptr)
    return false;
  const LESpendEarnDetails details(LESpendEarnDetails::ecat_level_up,
                                   {stats.rewardedaccountlevel()});
  AddReward(basePdata, RewardOf(*grade), &details, false);
  return true;
}

bool HandlersUtils::RewardedLvlUp_Beauty(pdata::PDataGameBase& basePdata,
                                         const tavrel::LevelUpRequest& /*request*/) {
  if (basePdata.stats().rewardedbeautylevel() >= basePdata.stats().beautylevel())
    return false;
  pdata::Stats& stats = *basePdata.mutable_stats();
  stats.set_rewardedbeautylevel(stats.rewardedbeautylevel() + 1);
  const config_game::BeautyLevelGradeEntry* grade =
      RulesSupport::Configs().BeautyLevelingGrades().TryFind(stats.rewardedbeautylevel());
  if (grade == nullptr)
    return false;
  const LESpendEarnDetails details(LESpendEarnDetails::ecat_beauty_level_up,
                                   {stats.rewardedbeautylevel()});
  AddReward(basePdata, RewardOf(*grade), &details, false);
  // The grade of the level reached sets the tips and the energy maximum.
  RegenerateAllTasksTips(basePdata);
  RefreshEnergy(basePdata, true);
  return true;
}

bool HandlersUtils::RewardedLvlUp_Flow(pdata::PDataGameBase& basePdata,
                                       const tavrel::LevelUpRequest& request) {
  if (basePdata.stats().rewardedflowlevel() >= basePdata.stats().flowlevel())
    return false;
  pdata::Stats& stats = *basePdata.mutable_stats();
  // With flowlevel 5 and rewardedflowlevel 2, this call moves the counter to 3, looks up grade 5
  // and puts 3 in the earn details. UpdateAllRewardLevels differs: it pays each level's own grade.
  stats.set_rewardedflowlevel(stats.rewardedflowlevel() + 1);
  // The grade of the level reached, however far the rewards lag behind.
  const config_game::FlowGradeEntry* grade =
      RulesSupport::Configs().FlowLevelingGrades().TryFind(stats.flowlevel());
  if (grade == nullptr)
    return false;
  FillEnergyToMax(basePdata);
  if (grade->has_reward()) {
    const LESpendEarnDetails details(LESpendEarnDetails::ecat_flow_level_up,
                                     {basePdata.stats().rewardedflowlevel()});
    AddReward(basePdata, &grade->reward(), &details, false);
  }
  if (!basePdata.has_energy())
    throw CoreGame::NullReferenceException("A flow level-up needs the player data's Energy.");
  basePdata.mutable_energy()->set_generationindex(0);
  // Both task systems are cut down to the tasks the request names; a null result from the lookup
  // is skipped.
  for (uint32_t container : std::initializer_list<uint32_t>{
           pdata::TaskContainerType_Visitors, pdata::TaskContainerType_PhoneMissions}) {
    if (pdata::TaskSystemProgress* system = GetTaskSystemByType(container, basePdata))
      DropUnnamedTasks(*system, request);
  }
  return true;
}

bool HandlersUtils::RewardedLvlUp_Event(pdata::PDataGameBase& basePdata,
                                        const tavrel::LevelUpRequest& /*request*/) {
  pdata::ActiveEvent* active = FindActiveEvent(basePdata);
  if (active == nullptr)
    return false;
  const config_game::EventType* eventType =
      RulesSupport::Configs().Events().TryFind(active->eventtypeid());
  if (eventType == nullptr)
    return false;
  const int64_t rewarded = active->rewardedstagelevel();
  // Stages are indexed from 0, so size minus 1 is the last one: with 3 stages, a rewarded stage of
  // 2 ends the climb. An event with no stages gives a bound of -1, which the signed 64-bit types
  // keep from wrapping to a huge number.
  if (rewarded >= active->stagelevel() || rewarded >= int64_t{eventType->stagetypes_size()} - 1)
    return false;  // not reached yet, or no stage follows
  active->set_rewardedstagelevel(active->rewardedstagelevel() + 1);
  const config_game::StageType& stage =
      eventType->stagetypes(static_cast<int>(active->rewardedstagelevel()));
  if (stage.has_reward()) {
    const LESpendEarnDetails details(LESpendEarnDetails::ecat_event_level_up,
                                     {active->eventtypeid(), active->rewardedstagelevel()});
    AddReward(basePdata, &stage.reward(), &details, false);
  }
  return true;
}

// Does not touch rewardedflowlevel and does not call AddReward. Visitor tasks the request does not
// name are dropped, then new ones are generated from the grade's default energy queue. Phone tasks
// are regenerated only if the grade has a generator for them.
bool HandlersUtils::RewardedLvlUp_Flow_FakeServ(pdata::PDataGameBase& basePdata,
                                                const tavrel::LevelUpRequest& request) {
  const config_game::FlowGradeEntry* grade =
      RulesSupport::Configs().FlowLevelingGrades().TryFind(basePdata.stats().flowlevel());
  if (grade == nullptr)
    return false;
  if (!basePdata.has_visitortasksprogress()) {
    throw CoreGame::NullReferenceException(
        "A flow level-up in the server role needs the visitor task system.");
  }
  DropUnnamedTasks(*basePdata.mutable_visitortasksprogress(), request);
  const config_game::TaskSystemPool* pool = grade->has_taskspool() ? &grade->taskspool() : nullptr;
  GenerateTasks_EnegryQueue(TaskSystemSlotOf(pdata::TaskContainerType_Visitors, basePdata),
                            &grade->visitortasksgenerator().defaultenergygenerationqueue(), pool,
                            pdata::TaskSourceType_Regular, basePdata);
  if (grade->has_phonetasksgenerator()) {
    // Creates the phone task system if it is absent, before its slot is asked for.
    basePdata.mutable_phonetasksprogress();
    RegenerateTasks(basePdata, TaskSystemSlotOf(pdata::TaskContainerType_PhoneMissions, basePdata),
                    &grade->phonetasksgenerator(), request.nonrefreshabletasks());
  }
  return true;
}

void HandlersUtils::UpdateAllRewardLevels(pdata::PDataGameBase& basePdata) {
  const GameConfigsAccessor& configs = RulesSupport::Configs();
  // The bound is read again on every step: a reward that raises the level
  // extends the walk.
  for (uint32_t key = basePdata.stats().rewardedaccountlevel() + 1;
       key <= basePdata.stats().accountlevel(); ++key)
    AddReward(basePdata, RewardOf(configs.AccountLevelingGrades().Find(key)), nullptr, false);
  // The loop leaves the stored counter alone, so it is set here to the level as it stands after
  // the last reward. With level 4 and rewarded level 2, if paying grade 3 lifts the level to 5,
  // then grades 3, 4 and 5 are paid and 5 is stored.
  basePdata.mutable_stats()->set_rewardedaccountlevel(basePdata.stats().accountlevel());

  for (uint32_t key = basePdata.stats().rewardedflowlevel() + 1;
       key <= basePdata.stats().flowlevel(); ++key)
    AddReward(basePdata, RewardOf(configs.FlowLevelingGrades().Find(key)), nullptr, false);
  basePdata.mutable_stats()->set_rewardedflowlevel(basePdata.stats().flowlevel());

  for (uint32_t key = basePdata.stats().rewardedbeautylevel() + 1;
       key <= basePdata.stats().beautylevel(); ++key)
    AddReward(basePdata, RewardOf(configs.BeautyLevelingGrades().Find(key)), nullptr, false);
  basePdata.mutable_stats()->set_rewardedbeautylevel(basePdata.stats().beautylevel());
}

// Areas are opened with their object presets first, then the reward is added as initial, which
// makes AddReward skip its own level updates. They run here instead, once flowlevel holds the
// configured value.
void HandlersUtils::ApplyGameProgress(pdata::PDataGameBase& basePdata,
                                      const config_game::GameProgressState& gameProgressData) {
  for (const auto& preset : gameProgressData.envobjectspresets())
    OpenEnvironmentArea(basePdata, preset.envareatypeid(), preset.envobjectspresettypeid());
  AddReward(basePdata, RewardOf(gameProgressData), nullptr, true);
  // A flowgradetypeid of 0 means no preset level, and no level update runs. Otherwise
  // UpdateFlowLevel starts from the level set here and can only raise it.
  if (gameProgressData.flowgradetypeid() != 0) {
    basePdata.mutable_stats()->set_flowlevel(gameProgressData.flowgradetypeid());
    UpdateAccountLevel(basePdata);
    UpdateFlowLevel(basePdata);
  }
}

}  // namespace CoreGameImpl::Requests::Handlers
