/*
 * Works out the earliest moment at which the player's tasks or energy need a refresh.
 * CalcTasksMinRefreshTime starts from kNever and hands one running minimum by reference through
 * checks for energy, the task systems and passive revenue, and each check can only lower it, so
 * their order does not matter. The times are absolute seconds, not durations. The helpers read the
 * player data and change nothing in it.
 */
#include <algorithm>
#include <limits>

#include "config_game/config_game.pb.h"
#include "config_game/config_task_template_types.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/task_system.pb.h"

#include "core/timing/TimeData.h"
#include "rules/HandlersUtils.h"
#include "rules/RulesSupport.h"
#include "rules/tasks/TaskSystemTemplateTime.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

// The largest value is the neutral start for a minimum: a source with nothing scheduled returns it
// and so never wins over a real time.
constexpr uint32_t kNever = std::numeric_limits<uint32_t>::max();

void Lower(uint32_t& minTime, uint32_t candidate) {
  minTime = std::min(minTime, candidate);
}

// A protobuf getter returns a default instance for an unset message, so its address alone cannot
// show absence; the has flag turns that case into nullptr.
const pdata::TaskSystemProgress* Present(bool has, const pdata::TaskSystemProgress& system) {
  return has ? &system : nullptr;
}

}  // namespace

uint32_t HandlersUtils::CalcTasksMinRefreshTime(const pdata::PDataGameBase& basePdata) {
  uint32_t minTime = kNever;
  CheckEnergyRefreshTime(basePdata, minTime);
  CheckNearestRefreshTime(
      Present(basePdata.has_narrativetasksprogress(), basePdata.narrativetasksprogress()), minTime);
  CheckNearestRefreshTime(
      Present(basePdata.has_regulartasksprogress(), basePdata.regulartasksprogress()), minTime);
  CheckNearestRefreshTime(
      Present(basePdata.has_phonetasksprogress(), basePdata.phonetasksprogress()), minTime);
  CheckMinRefreshTimeForPassiveRevenue(basePdata, minTime);
  if (basePdata.has_eventsprogress()) {
    const pdata::EventsProgress& events = basePdata.eventsprogress();
    CheckNearestRefreshTime(Present(events.has_tasksystemprogress(), events.tasksystemprogress()),
                            minTime);
  }
  return minTime;
}

void HandlersUtils::CheckEnergyRefreshTime(const pdata::PDataGameBase& basePdata,
                                           uint32_t& minTime) {
  // A start time of 0 means that no restore is running. Otherwise the candidate is the start plus
  // the configured restore time: 1000 and 300 give 1300.
  if (!basePdata.has_energy() || basePdata.energy().startrestoretime() == 0)
    return;
  const uint32_t restoreTime = RulesSupport::GlobalSettings().energysettings().energyrestoretime();
  Lower(minTime, basePdata.energy().startrestoretime() + restoreTime);
}

void HandlersUtils::CheckNearestRefreshTime(const pdata::TaskSystemProgress* taskSystemProgress,
                                            uint32_t& minTime) {
  if (taskSystemProgress == nullptr)
    return;
  for (const auto& group : taskSystemProgress->groupsdata()) {
    for (const auto& entry : group.groupentries()) {
      // The pointer type selects the overload below, which handles a single entry's tasks instead
      // of a whole system.
      if (entry.has_tasksprogress())
        CheckNearestRefreshTime(&entry.tasksprogress(), minTime);
    }
  }
}

void HandlersUtils::CheckNearestRefreshTime(const pdata::TasksProgress* tasksProgress,
                                            uint32_t& minTime) {
  Lower(minTime,
        std::min(GetNearestSpawnTime(tasksProgress), GetMinRemainingTaskTime(tasksProgress)));
}

void HandlersUtils::CheckMinRefreshTimeForPassiveRevenue(const pdata::PDataGameBase& basePdata,
                                                         uint32_t& minTime) {
  // Visitor tasks enter the calculation only here, through their last charge; their spawn and
  // finish times are not looked at.
  const pdata::TaskSystemProgress* charged[] = {
      Present(basePdata.has_visitortasksprogress(), basePdata.visitortasksprogress()),
      Present(basePdata.has_regulartasksprogress(), basePdata.regulartasksprogress())};
  // The later of the two systems' charges counts, so a fresh charge in either one pushes the
  // passive revenue moment back.
  Lower(minTime, GetLastChargeTime(charged) + cPassiveRevenueDelay);
}

uint32_t HandlersUtils::GetLastChargeTime(
    std::span<const pdata::TaskSystemProgress* const> taskSystemProgresses) {
  uint32_t last = 0;
  for (const pdata::TaskSystemProgress* system : taskSystemProgresses)
    last = std::max(last, GetLastChargeTime(system));
  return last;
}

// Yields the latest charge over the system's entries, or 0 when the system is absent or no entry
// has a cache.
uint32_t HandlersUtils::GetLastChargeTime(const pdata::TaskSystemProgress* taskSystemProgress) {
  uint32_t last = 0;
  if (taskSystemProgress == nullptr)
    return last;
  for (const auto& group : taskSystemProgress->groupsdata()) {
    for (const auto& entry : group.groupentries()) {
      if (entry.has_tasksprogress() && entry.tasksprogress().has_cache())
        last = std::max(last, entry.tasksprogress().cache().lastchargetime());
    }
  }
  return last;
}

uint32_t HandlersUtils::GetNearestSpawnTime(const pdata::TasksProgress* tasksProgress) {
  // Without a cached template there is nothing to predict a spawn from, so the entry contributes
  // only the finish times of its running tasks.
  if (tasksProgress == nullptr || !tasksProgress->has_cache() ||
      tasksProgress->cache().templatetypeid().empty())
    return kNever;
  const pdata::TaskTemplateCache& cache = tasksProgress->cache();
  const config_game::TaskTemplateType& taskTemplate =
      RulesSupport::Configs().TasksGeneratingTemplates().Find(cache.templatetypeid());
  // Outside request handling: the server's clock, not the rule clock.
  return ConfigRules::RulesSpawnPrediction(
      &taskTemplate, {cache.lastchargetime(), cache.initialdeltatime()},
      static_cast<uint32_t>(tasksProgress->runningtasks_size()),
      CoreGame::TimeData::ServerUnixTimeNow(), ConfigRules::DeviceUtcOffsetMinutes());
}

uint32_t HandlersUtils::GetMinRemainingTaskTime(const pdata::TasksProgress* tasksProgress) {
  uint32_t earliest = kNever;
  if (tasksProgress == nullptr)
    return earliest;
  for (const auto& task : tasksProgress->runningtasks()) {
    // A finish time of 0 means none is set; counted, it would always be the minimum. Finish times
    // 0, 500 and 300 give 300.
    if (task.finishtime() != 0)
      earliest = std::min(earliest, task.finishtime());
  }
  return earliest;
}

}  // namespace CoreGameImpl::Requests::Handlers
