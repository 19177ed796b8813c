/*
 * Accepts, skips, removes and completes whole tasks. Each action tests its refusals before it
 * charges a price or marks the task. Accepting, skipping and removing check a price with CanBuy
 * and then take it with SubPrice, while completing pays the task's reward and reports progress to
 * other sub-tasks. Only completing requires an accepted task. Skipping, removing and completing
 * finish by calling MarkNeedChangeStateFlagDirty, whereas accepting finishes with
 * TryRunWaitSubTask.
 */
#include <algorithm>
#include <string>

#include "config_game/config_recipe_types.pb.h"
#include "config_game/config_task_system.pb.h"
#include "config_game/config_task_template_types.pb.h"
#include "config_game/config_token_types.pb.h"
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

// The skip and complete actions need the addressed list: its absence is an
// error of the request, not a refusal.
pdata::TasksProgress& RequiredTasksProgress(const tavrel::BaseTaskRequest& baseRequest,
                                            pdata::PDataGameBase& basePdata) {
  pdata::TasksProgress* tasks = HandlersUtils::GetTasksProgressByRequest(baseRequest, basePdata);
  if (tasks == nullptr) {
    throw CoreGame::NullReferenceException("No task list for group '" + baseRequest.grouptypeid() +
                                           "', entry '" + baseRequest.groupentrytypeid() +
                                           "' in container " +
                                           std::to_string(baseRequest.taskcontainerid()) + ".");
  }
  return *tasks;
}

// Returns the first running task with this id, as a pointer into the player's own list, or null
// when there is none; callers treat null as a refusal.
pdata::TaskProgressEntry* FindTask(pdata::TasksProgress& tasks, uint32_t taskInvId) {
  for (auto& task : *tasks.mutable_runningtasks()) {
    if (task.taskinvid() == taskInvId)
      return &task;
  }
  return nullptr;
}

LESpendEarnDetails Details(std::string_view category, const tavrel::BaseTaskRequest& base) {
  return LESpendEarnDetails(category, {base.grouptypeid(), base.groupentrytypeid()});
}

// Judged from the config recipes of the ordered dishes, not from what was cooked. A single
// ingredient of the spices group in any portion is enough, and a task without orders gives false.
bool UsesSpices(const pdata::TaskProgressEntry& task) {
  const GameConfigsAccessor& configs = RulesSupport::Configs();
  for (const auto& subTask : task.subtasks()) {
    if (!subTask.has_order())
      continue;
    for (const auto& portion : subTask.order().ordertasks()) {
      const config_game::RecipeType& recipe =
          configs.TokenRecipesByResult().Find(portion.resulttokentypeid());
      for (const std::string& ingredient : recipe.tokentypeids()) {
        if (configs.Tokens().Find(ingredient).groupid() == config_game::TokenGroupID_Spices)
          return true;
      }
    }
  }
  return false;
}

}  // namespace

bool HandlersUtils::TryAcceptTask(std::string_view tasksGroupTypeId,
                                  pdata::TaskProgressEntry& taskProgressEntry,
                                  pdata::PDataGameBase& basePdata) {
  if (taskProgressEntry.isaccepted())
    return false;
  const config_game::TaskSystem_Group& group =
      RulesSupport::Configs().TaskSystemGroups().Find(tasksGroupTypeId);
  std::string entryTypeId;
  // A maximum of 0 means no limit, and the walk over the player's tasks is then left out.
  if (group.maxacceptedtaskscount() != 0) {
    uint32_t accepted = 0;
    ForEachTask(basePdata, [&](const std::string& groupTypeId, const std::string& groupEntryTypeId,
                               pdata::TaskProgressEntry& task) {
      // Counts across all entries of the group. Completed tasks that are still listed count too,
      // because only the accepted flag is tested.
      if (task.isaccepted() && groupTypeId == tasksGroupTypeId)
        ++accepted;
      // The task is recognised by its address in memory, so the caller must pass the entry stored
      // in the player data; a copy would never match.
      if (&task == &taskProgressEntry)
        entryTypeId = groupEntryTypeId;
    });
    // The task being accepted is not in the count yet. With a maximum of 2, one accepted task lets
    // this one through and two refuse it.
    if (accepted >= group.maxacceptedtaskscount())
      return false;
  }
  const config_game::Price* price =
      taskProgressEntry.has_acceptedprice() ? &taskProgressEntry.acceptedprice() : nullptr;
  if (!CanBuy(basePdata, price))
    return false;
  const LESpendEarnDetails details(LESpendEarnDetails::scat_accept_task,
                                   {tasksGroupTypeId, entryTypeId});
  SubPrice(basePdata, *price, &details);
  taskProgressEntry.set_isaccepted(true);
  TryRunWaitSubTask(taskProgressEntry);
  return true;
}

bool HandlersUtils::TrySkipTask(const tavrel::BaseTaskRequest& baseRequest,
                                pdata::PDataGameBase& basePdata) {
  pdata::TaskProgressEntry* task =
      FindTask(RequiredTasksProgress(baseRequest, basePdata), baseRequest.taskinvid());
  // A task can be skipped before it is accepted; only a completed one is refused.
  if (task == nullptr || task->iscompleted())
    return false;
  const config_game::Price* price = task->has_skipprice() ? &task->skipprice() : nullptr;
  if (!CanBuy(basePdata, price))
    return false;
  const LESpendEarnDetails details = Details(LESpendEarnDetails::scat_skip_task, baseRequest);
  SubPrice(basePdata, *price, &details);
  // Skipping sets the same flag as completing, but pays no reward, reports no progress and leaves
  // the finish time alone.
  task->set_iscompleted(true);
  MarkNeedChangeStateFlagDirty();
  return true;
}

bool HandlersUtils::TryRemoveTask(const tavrel::BaseTaskRequest& baseRequest,
                                  pdata::PDataGameBase& basePdata) {
  pdata::TasksProgress* tasks = GetTasksProgressByRequest(baseRequest, basePdata);
  // Unlike skipping and completing, removing treats an absent list as a refusal and not as an
  // error.
  if (tasks == nullptr)
    return false;
  pdata::TaskProgressEntry* task = FindTask(*tasks, baseRequest.taskinvid());
  if (task == nullptr)
    return false;
  // Permission and price both come from the group, so they are the same for all its tasks. TryFind
  // returns null for an unknown group, which turns it into a refusal.
  const config_game::TaskSystem_Group* group =
      RulesSupport::Configs().TaskSystemGroups().TryFind(baseRequest.grouptypeid());
  if (group == nullptr || !group->isremovetasksallowed())
    return false;
  const config_game::Price* price = group->has_removeprice() ? &group->removeprice() : nullptr;
  if (!CanBuy(basePdata, price))
    return false;
  const LESpendEarnDetails details = Details(LESpendEarnDetails::scat_remove_task, baseRequest);
  SubPrice(basePdata, *price, &details);
  // The task stays, ended, until the refresh drops it.
  task->set_finishtime(CurrentUtcTime());
  // The cleanup gets the task's address without a sub-task or portion, so it is aimed at the task
  // as a whole.
  CleanupTaskCookingItems(baseRequest.taskcontainerid(), baseRequest.grouptypeid(),
                          baseRequest.groupentrytypeid(), baseRequest.taskinvid(), basePdata);
  MarkNeedChangeStateFlagDirty();
  return true;
}

bool HandlersUtils::TryCompleteTask(const tavrel::BaseTaskRequest& baseRequest,
                                    pdata::PDataGameBase& basePdata) {
  pdata::TasksProgress& tasks = RequiredTasksProgress(baseRequest, basePdata);
  pdata::TaskProgressEntry* task = FindTask(tasks, baseRequest.taskinvid());
  if (task == nullptr || !task->isaccepted() || task->iscompleted())
    return false;
  // Two facts are gathered in one pass: whether the task has Empty sub-tasks at all, and whether
  // one of them is done. Without the first, a task that has none could never complete.
  bool hasEmpty = false;
  bool emptyDone = false;
  for (const auto& subTask : task->subtasks()) {
    const bool isEmpty = subTask.tasktype() == pdata::SubTaskTypeEmpty;
    // Optional sub-tasks don't block completion, and Empty ones are judged after the loop. With an
    // order done and two Empty ones of which one is done, the task completes; with neither done,
    // it is refused.
    if (!subTask.iscompleted() && !subTask.isoptional() && !isEmpty)
      return false;
    if (isEmpty) {
      hasEmpty = true;
      emptyDone = emptyDone || subTask.iscompleted();
    }
  }
  // Empty sub-tasks are alternatives: one of them done is enough.
  if (hasEmpty && !emptyDone)
    return false;

  // Set before the reward and the progress reports, so a further call for this task is refused and
  // the reward is paid once.
  task->set_iscompleted(true);
  if (task->has_reward()) {
    const LESpendEarnDetails details = Details(LESpendEarnDetails::ecat_complete_task, baseRequest);
    AddReward(basePdata, &task->reward(), &details, false);
  }
  // A task with neither a finish time nor a waiting time keeps 0 and gets no end. Otherwise the
  // end is counted from now: at time 1,000 with a waiting time of 300 it becomes 1,300, and
  // without a waiting time the task ends at once.
  if (task->finishtime() != 0 || task->waitingaftercompletetasktime() != 0)
    task->set_finishtime(CurrentUtcTime() + task->waitingaftercompletetasktime());
  if (UsesSpices(*task)) {
    UpdateSubTaskProgress(basePdata, pdata::SubTaskTypeCompleteTasksWithSpices,
                          baseRequest.grouptypeid(), 1, false);
  }
  UpdateSubTaskProgress(basePdata, pdata::SubTaskTypeCompleteTasks, baseRequest.grouptypeid(), 1,
                        false);
  // A random-lifetime entry charges its next task from this completion.
  if (tasks.has_cache() && !tasks.cache().templatetypeid().empty()) {
    // The lookup is made only when the cache names a template. For a random lifetime, a last
    // charge of 500 moves to 700 if that is the current time, but stays at 500 if the clock reads
    // 450.
    const config_game::TaskTemplateType& taskTemplate =
        RulesSupport::Configs().TasksGeneratingTemplates().Find(tasks.cache().templatetypeid());
    // The cooldown starts again now, never earlier: a clock set back does
    // not move the last charge back with it.
    if (taskTemplate.has_randomlifetime())
      tasks.mutable_cache()->set_lastchargetime(
          std::max(tasks.cache().lastchargetime(), CurrentUtcTime()));
  }
  MarkNeedChangeStateFlagDirty();
  return true;
}

}  // namespace CoreGameImpl::Requests::Handlers
