/*
 * Keeps the player's task lists current: fills them for the present flow grade, removes tasks that
 * have ended, and rebuilds tasks or tips on request or when a level changes. GenerateAllTasks
 * feeds each container from its generator in the grade. The refresh methods walk existing
 * containers and erase or edit tasks in place. The paid operations do their checks first and take
 * the price before they change any tasks or grant energy. Clearing an entry also resets its charge
 * time, which is what lets a later generation fill it again.
 */
#include <string>
#include <vector>

#include "config_game/config_beauty_level_grades.pb.h"
#include "config_game/config_flow_grades.pb.h"
#include "config_game/config_reward.pb.h"
#include "config_game/config_task_system.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/task_system.pb.h"
#include "tavrel/tavrel.pb.h"

#include "rules/HandlersUtils.h"
#include "rules/RulesSupport.h"
#include "rules/tasks/TaskGenerationBatch.h"
#include "rules/tasks/TaskSystemOrders.h"
#include "shell/analytics/LESpendEarnDetails.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

using CoreGame::LESpendEarnDetails;

// Searches without creating anything, so TryRegenerateTasks can use it to check a request and
// leave the document unchanged if it refuses.
pdata::TaskSystemGroupData* FindGroupData(pdata::TaskSystemProgress& system,
                                          const std::string& groupTypeId) {
  for (auto& group : *system.mutable_groupsdata()) {
    if (group.grouptypeid() == groupTypeId)
      return &group;
  }
  return nullptr;
}

pdata::TaskSystemEntryData* FindEntryData(pdata::TaskSystemGroupData& group,
                                          const std::string& entryTypeId) {
  for (auto& entry : *group.mutable_groupentries()) {
    if (entry.entrytypeid() == entryTypeId)
      return &entry;
  }
  return nullptr;
}

// Compares group, entry and task id together, because task ids are numbered per entry and repeat
// across entries. The container id takes no part in the match.
bool IsListed(const google::protobuf::RepeatedPtrField<tavrel::BaseTaskRequest>& tasks,
              const std::string& groupTypeId,
              const std::string& entryTypeId,
              uint32_t taskInvId) {
  for (const auto& task : tasks) {
    if (task.grouptypeid() == groupTypeId && task.groupentrytypeid() == entryTypeId &&
        task.taskinvid() == taskInvId)
      return true;
  }
  return false;
}

// Gives null for a grade without a pool, which GenerateTasks treats as nothing to generate.
const config_game::TaskSystemPool* PoolOf(const config_game::FlowGradeEntry& grade) {
  return grade.has_taskspool() ? &grade.taskspool() : nullptr;
}

}  // namespace

// Runs the generators of the current flow grade container by container. A generator the grade
// lacks is passed on as null, so the grade alone decides which containers receive tasks.
void HandlersUtils::GenerateAllTasks(pdata::PDataGameBase& basePdata) {
  TaskGenerationBatch batch;  // one placed-object recount for the whole run
  const config_game::FlowGradeEntry& grade = GetFlowLevelGradeInfo(basePdata);
  const pdata::TaskSystemProgress* charged[] = {
      GetTaskSystemByType(pdata::TaskContainerType_Visitors, basePdata),
      GetTaskSystemByType(pdata::TaskContainerType_RegularMissions, basePdata)};
  // Taken before anything is generated: passive revenue reads the charges
  // this run found.
  const uint32_t lastChargeTime = GetLastChargeTime(charged);
  const config_game::TaskSystemPool* pool = PoolOf(grade);

  GenerateTasks_EnegryQueue(TaskSystemSlotOf(pdata::TaskContainerType_Visitors, basePdata),
                            grade.has_visitortasksgenerator()
                                ? &grade.visitortasksgenerator().defaultenergygenerationqueue()
                                : nullptr,
                            pool, pdata::TaskSourceType_Regular, basePdata);
  for (const auto& generator : grade.regulartasksgenerators()) {
    // A new slot is made for each generator because GenerateTasks takes it by value. A container
    // created for the first generator is then found by the lookup for the next.
    GenerateTasks(TaskSystemSlotOf(pdata::TaskContainerType_RegularMissions, basePdata), &generator,
                  pool, pdata::TaskSourceType_Regular, basePdata);
  }
  GenerateTasks(TaskSystemSlotOf(pdata::TaskContainerType_PhoneMissions, basePdata),
                grade.has_phonetasksgenerator() ? &grade.phonetasksgenerator() : nullptr, pool,
                pdata::TaskSourceType_Regular, basePdata);
  GenerateTasks_PassiveRevenue(
      TaskSystemSlotOf(pdata::TaskContainerType_PassiveRevenue, basePdata),
      grade.has_passiverevenuetasksgenerator() ? &grade.passiverevenuetasksgenerator() : nullptr,
      pool, pdata::TaskSourceType_Regular, basePdata, lastChargeTime);
  GenerateActiveEventTasks(basePdata);
  // Called after the last generator, so the shared recount sees the tasks of every container
  // filled above.
  batch.Finish(basePdata);
}

// Brings energy up to date, then clears ended tasks out of each container listed here. Containers
// the player does not have yet come back as null and are skipped.
void HandlersUtils::RefreshAllActiveTasks(pdata::PDataGameBase& basePdata) {
  RefreshEnergy(basePdata, false);
  for (uint32_t container : std::initializer_list<uint32_t>{
           pdata::TaskContainerType_Visitors, pdata::TaskContainerType_RegularMissions,
           pdata::TaskContainerType_PhoneMissions, pdata::TaskContainerType_Narrative,
           pdata::TaskContainerType_PassiveRevenue}) {
    RefreshActiveTasks(GetTaskSystemByType(container, basePdata), container, basePdata);
  }
  if (basePdata.has_eventsprogress()) {
    RefreshActiveTasks(GetTaskSystemByType(pdata::TaskContainerType_Events, basePdata),
                       pdata::TaskContainerType_Events, basePdata);
  }
}

// Removes tasks that are over, unless a reward is still waiting to be collected. The container id
// is needed only to address the cooking items of a removed task.
void HandlersUtils::RefreshActiveTasks(pdata::TaskSystemProgress* taskSystemProgress,
                                       uint32_t taskContainerId,
                                       pdata::PDataGameBase& basePdata) {
  if (taskSystemProgress == nullptr)
    return;
  const uint32_t now = CurrentUtcTime();
  for (auto& group : *taskSystemProgress->mutable_groupsdata()) {
    for (auto& entry : *group.mutable_groupentries()) {
      if (!entry.has_tasksprogress())
        continue;
      auto& tasks = *entry.mutable_tasksprogress()->mutable_runningtasks();
      // The index moves on only when a task is kept. Erasing shifts the next task into position i,
      // and advancing as well would skip it.
      for (int i = 0; i < tasks.size();) {
        const pdata::TaskProgressEntry& task = tasks.Get(i);
        // Optional sub-tasks do not hold a task back. A task without sub-tasks counts as done from
        // the start.
        bool done = true;
        for (const auto& subTask : task.subtasks())
          done = done && (subTask.isoptional() || subTask.iscompleted());
        // A finished task waits for its reward to be taken, even past its
        // finish time.
        const bool awaitsReward = done && !task.iscompleted() &&
                                  !IsRewardEmpty(task.has_reward() ? &task.reward() : nullptr);
        // With a finish time the clock decides, and the limit itself is already over: finish 1000
        // at time 1000 has ended. A finish time of 0 means no limit, so only the completed flag
        // ends the task.
        const bool ended = task.finishtime() != 0 ? now >= task.finishtime() : task.iscompleted();
        if (awaitsReward || !ended) {
          ++i;
          continue;
        }
        // Must come before the erase: the task id is read through a reference that the erase
        // destroys.
        CleanupTaskCookingItems(taskContainerId, group.grouptypeid(), entry.entrytypeid(),
                                task.taskinvid(), basePdata);
        tasks.erase(tasks.begin() + i);
      }
    }
  }
}

// Sells a fresh set of tasks for the listed groups or entries. The first pass checks each item and
// adds up the price, and only then is anything paid or cleared. Every refusal therefore comes
// before the payment, and a request with one bad item has no partial effect.
bool HandlersUtils::TryRegenerateTasks(const tavrel::RegenerateTasksRequest& request,
                                       pdata::PDataGameBase& basePdata) {
  const auto& groups = RulesSupport::Configs().TaskSystemGroups();
  config_game::Price total;
  for (const tavrel::BaseTaskRequest& item : request.groupsdata()) {
    const config_game::TaskSystem_Group* group = groups.TryFind(item.grouptypeid());
    if (group == nullptr || !group->has_regenerationprice())
      return false;
    // Charged per item and not per entry: a whole group costs the same as one of its entries, and
    // two items at 10 each come to 20.
    AccumulatePrice(total, group->regenerationprice());
    // Returns null for an absent container, which refuses the request, but throws for a container
    // type it does not handle.
    pdata::TaskSystemProgress* system = GetTaskSystemByType(item.taskcontainerid(), basePdata);
    if (system == nullptr)
      return false;
    pdata::TaskSystemGroupData* groupData = FindGroupData(*system, item.grouptypeid());
    if (groupData == nullptr)
      return false;
    // An empty entry id stands for the whole group, in which case every entry of the group must
    // already have task progress.
    if (!item.groupentrytypeid().empty()) {
      const pdata::TaskSystemEntryData* entry = FindEntryData(*groupData, item.groupentrytypeid());
      if (entry == nullptr || !entry->has_tasksprogress())
        return false;
    } else {
      for (const auto& entry : groupData->groupentries()) {
        if (!entry.has_tasksprogress())
          return false;
      }
    }
  }
  if (!CanBuy(basePdata, &total))
    return false;

  LESpendEarnDetails details(LESpendEarnDetails::scat_regenerate_tasks, {});
  for (const tavrel::BaseTaskRequest& item : request.groupsdata())
    details.Add(item.grouptypeid()).Add(item.groupentrytypeid());
  SubPrice(basePdata, total, &details);

  // A group listed twice was paid for twice and is cleared twice.
  for (const tavrel::BaseTaskRequest& item : request.groupsdata()) {
    // Dereferenced without null checks because the first pass has already found this container and
    // group. Any change to that pass must keep these guarantees.
    pdata::TaskSystemGroupData& groupData =
        *FindGroupData(*GetTaskSystemByType(item.taskcontainerid(), basePdata), item.grouptypeid());
    for (auto& entry : *groupData.mutable_groupentries()) {
      if (item.groupentrytypeid().empty() || entry.entrytypeid() == item.groupentrytypeid())
        RemoveRunningRTasksAndClearCache(*entry.mutable_tasksprogress());
      // A named entry ends the loop once it is cleared, while an empty id keeps going through the
      // whole group.
      if (!item.groupentrytypeid().empty() && entry.entrytypeid() == item.groupentrytypeid())
        break;
    }
  }
  // The server role's next generation refills the cleared entries.
  MarkNeedChangeStateFlagDirty();
  return true;
}

// Rebuilds the tasks of groups whose configuration asks for it on level-up. Tasks with cooking
// items and tasks listed in excludeTasks stay. A player without this container gets nothing, since
// there is nothing to replace.
void HandlersUtils::RegenerateTasks(
    pdata::PDataGameBase& basePdata,
    TaskSystemSlot taskSystem,
    const config_game::TaskSystemGenerator* taskGenerator,
    const google::protobuf::RepeatedPtrField<tavrel::BaseTaskRequest>& excludeTasks) {
  if (taskSystem.Current == nullptr)
    return;
  const config_game::FlowGradeEntry& grade = GetFlowLevelGradeInfo(basePdata);
  const auto& groups = RulesSupport::Configs().TaskSystemGroups();
  // The groups present at the start: generation may append groups, which
  // this walk does not visit.
  const int groupCount = taskSystem.Current->groupsdata_size();
  for (int g = 0; g < groupCount; ++g) {
    // Fetched again by index in each round, because generation at the end of the previous round
    // may have grown the list, which would invalidate iterators.
    pdata::TaskSystemGroupData& group = *taskSystem.Current->mutable_groupsdata(g);
    if (!groups.Find(group.grouptypeid()).isrefreshordersonlevelup())
      continue;
    for (auto& entry : *group.mutable_groupentries()) {
      if (!entry.has_tasksprogress())
        continue;
      pdata::TasksProgress& tasksProgress = *entry.mutable_tasksprogress();
      // Reset before generating, so that an earlier charge does not hold back the replacements.
      // The has check avoids adding an empty cache to an entry that never had one.
      if (tasksProgress.has_cache())
        tasksProgress.mutable_cache()->set_lastchargetime(0);
      auto& tasks = *tasksProgress.mutable_runningtasks();
      for (int i = 0; i < tasks.size();) {
        const uint32_t taskInvId = tasks.Get(i).taskinvid();
        // Removing a task that has cooking items would leave those items without their task, so it
        // stays. Kept tasks still take up room: with maxcount 3 and one kept, there is room for 2
        // new ones.
        const bool keep =
            TaskHasCookingItems(basePdata, group.grouptypeid(), entry.entrytypeid(), taskInvId) ||
            IsListed(excludeTasks, group.grouptypeid(), entry.entrytypeid(), taskInvId);
        if (keep)
          ++i;
        else
          tasks.erase(tasks.begin() + i);
      }
    }
    // Runs the whole generator and not just this group. Entries already at their limit are passed
    // over by the room check in GenerateTasks.
    GenerateTasks(taskSystem, taskGenerator, PoolOf(grade), pdata::TaskSourceType_Regular,
                  basePdata);
  }
}

// Looks the beauty grade up once and applies it to each container, so all tips are worked out from
// the same level.
void HandlersUtils::RegenerateAllTasksTips(pdata::PDataGameBase& basePdata) {
  const config_game::BeautyLevelGradeEntry& grade = GetBeautyLevelGradeInfo(basePdata);
  for (uint32_t container : std::initializer_list<uint32_t>{
           pdata::TaskContainerType_Visitors, pdata::TaskContainerType_Narrative,
           pdata::TaskContainerType_RegularMissions, pdata::TaskContainerType_PhoneMissions,
           pdata::TaskContainerType_PassiveRevenue}) {
    RegenerateTasksTips(GetTaskSystemByType(container, basePdata), grade);
  }
  if (basePdata.has_eventsprogress())
    RegenerateTasksTips(GetTaskSystemByType(pdata::TaskContainerType_Events, basePdata), grade);
}

void HandlersUtils::RegenerateTasksTips(pdata::TaskSystemProgress* taskSystemProgress,
                                        const config_game::BeautyLevelGradeEntry& beautyLvlEntry) {
  if (taskSystemProgress == nullptr)
    return;
  const auto& groups = RulesSupport::Configs().TaskSystemGroups();
  for (auto& group : *taskSystemProgress->mutable_groupsdata()) {
    // Decided per group by configuration; in groups without the flag, tasks keep the tips they
    // were created with.
    if (!groups.Find(group.grouptypeid()).isrefreshtipsonlevelup())
      continue;
    for (auto& entry : *group.mutable_groupentries()) {
      if (!entry.has_tasksprogress())
        continue;
      for (auto& task : *entry.mutable_tasksprogress()->mutable_runningtasks())
        RegenerateTaskTips(task, beautyLvlEntry);
    }
  }
}

// Replaces the tips of each order sub-task with a newly computed amount. The old value is
// overwritten and not added to, so repeating the call with the same grade does not make tips grow.
void HandlersUtils::RegenerateTaskTips(pdata::TaskProgressEntry& task,
                                       const config_game::BeautyLevelGradeEntry& beautyLvlEntry) {
  for (auto& subTask : *task.mutable_subtasks()) {
    if (subTask.tasktype() != pdata::SubTaskTypeOrder)
      continue;
    pdata::OrderEntry& order = *subTask.mutable_order();
    // Every portion counts, served or not.
    *order.mutable_tips() = ConfigRules::OrderTips(order, beautyLvlEntry.tips());
  }
}

// Sells the energy that is missing and grants it as a reward. It creates no tasks itself. The
// result is false, with nothing paid, if the price cannot be met or no energy is missing.
bool HandlersUtils::TryResetTaskGeneration(const tavrel::ResetTaskGenerationRequest& request,
                                           pdata::PDataGameBase& basePdata) {
  const config_game::Price price = CalculateRestoreEnergyPrice(basePdata, request.isspecial());
  if (!CanBuy(basePdata, &price))
    return false;
  // Taken before the payment and then used as the amount granted: with 3 missing, the reward holds
  // one token entry with count 3.
  const uint32_t missing = CalculateEnergyCountForRestore(basePdata);
  if (missing == 0)
    return false;
  const LESpendEarnDetails details(LESpendEarnDetails::scat_reset_tasks_generation);
  SubPrice(basePdata, price, &details);
  // Built as an ordinary reward so that the energy arrives through AddReward like other tokens. It
  // is local to this call and not stored in the document.
  config_game::Reward energy;
  config_game::TokenRewardEntry* token = energy.add_tokens();
  token->set_tokentypeid(std::string(cEnergyTokenTypeId));
  token->set_count(missing);
  AddReward(basePdata, &energy, nullptr, false);
  return true;
}

// Generates visitor tasks directly from an energy queue, with no price check or payment, and
// reports success whether or not any task was made.
bool HandlersUtils::TryResetTaskGeneration_FakeServ(
    const tavrel::ResetTaskGenerationRequest& request,
    pdata::PDataGameBase& basePdata) {
  const config_game::FlowGradeEntry& grade = GetFlowLevelGradeInfo(basePdata);
  // Stays null when the grade has no visitor generator. Otherwise it points into the
  // configuration, at the special or default queue as requested, and is not null even if that
  // queue is unset, since protobuf then returns its default instance.
  const GenerationQueue* queue = nullptr;
  if (grade.has_visitortasksgenerator()) {
    const config_game::TaskSystemGenerator& visitors = grade.visitortasksgenerator();
    queue = request.isspecial() ? &visitors.specialenergygenerationqueue()
                                : &visitors.defaultenergygenerationqueue();
  }
  GenerateTasks_EnegryQueue(TaskSystemSlotOf(pdata::TaskContainerType_Visitors, basePdata), queue,
                            PoolOf(grade), pdata::TaskSourceType_Regular, basePdata);
  MarkNeedChangeStateFlagDirty();
  return true;
}

}  // namespace CoreGameImpl::Requests::Handlers
