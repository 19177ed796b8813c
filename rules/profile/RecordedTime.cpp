/*
 * Folds the recorded times of a game document into one maximum. LatestRecordedTime starts from the
 * account's creation time and passes the running value by reference through LatestIn for the seven
 * task systems and through Later for the other times. The value can only rise, so the order of the
 * steps does not matter and an unset time of 0 changes nothing.
 */
#include "rules/profile/RecordedTime.h"

#include <algorithm>

#include "pdata/pdata_game_base.pb.h"

namespace PDataRules {
namespace {

void Later(uint32_t& latest, uint32_t time) {
  latest = std::max(latest, time);
}

void LatestIn(const pdata::TaskSystemProgress& system, uint32_t& latest) {
  for (const auto& group : system.groupsdata())
    for (const auto& entry : group.groupentries()) {
      // An entry without progress yields protobuf's default message, whose zero charge time and
      // empty task list add nothing.
      const pdata::TasksProgress& tasks = entry.tasksprogress();
      Later(latest, tasks.cache().lastchargetime());
      for (const auto& task : tasks.runningtasks())
        Later(latest, task.starttime());
    }
}

}  // namespace

uint32_t LatestRecordedTime(const pdata::PDataGameBase& document) {
  uint32_t latest = document.stats().accountcreationtime();
  for (const pdata::TaskSystemProgress* system :
       {&document.passiverevenuetasksprogress(), &document.visitortasksprogress(),
        &document.regulartasksprogress(), &document.narrativetasksprogress(),
        &document.phonetasksprogress(), &document.eventsprogress().tasksystemprogress(),
        &document.competitionsprogress().tasksystemprogress()})
    LatestIn(*system, latest);
  for (const auto& cooking : document.hand().cookingitems())
    Later(latest, cooking.starttime());
  Later(latest, document.energy().startrestoretime());
  // These times are divided by 1000 to match the others, dropping the fraction: 1700000000999
  // becomes 1700000000. Skipping values below 1 and capping at UINT32_MAX keep the cast from
  // turning a negative or oversized time into a wrong one.
  for (const auto& production : document.production().list())
    if (production.startcooldowntimems() > 0)
      Later(latest, static_cast<uint32_t>(
                        std::min<int64_t>(production.startcooldowntimems() / 1000, UINT32_MAX)));
  for (const auto& event : document.eventsprogress().activeevents())
    Later(latest, event.starttime());
  return latest;
}

}  // namespace PDataRules
