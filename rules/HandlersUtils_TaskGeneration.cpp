/*
 * Turns generator configuration into running tasks in the player document. GenerateTasks walks
 * generator entries, their groups and their entry types, and drops those that fail the token check
 * or have no pool list. For the rest it works out which start times are due from the cached charge
 * times. Each start time goes to GenerateTask, which draws a pool entry, appends a task in place
 * and lets CreateTask fill it. Containers are reached through a TaskSystemSlot, so one is added to
 * the document only when an entry really needs it. The id counter and charge cache of each entry
 * carry state from one run to the next.
 */
#include <string>
#include <vector>

#include "config_game/config_recipe_types.pb.h"
#include "config_game/config_task_system.pb.h"
#include "config_game/config_task_template_types.pb.h"
#include "config_game/config_tasks.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/task_system.pb.h"

#include "core/Exceptions.h"
#include "rules/HandlersUtils.h"
#include "rules/RulesSupport.h"
#include "rules/tasks/TaskGenerationBatch.h"
#include "rules/tasks/TaskSystemTemplateTime.h"
#include "rules/tokens/SimpleTokensChecker.h"
#include "rules/values/RewardRules.h"
#include "schemas/config_rules/TaskSystemGroups.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

using config_game::TaskTemplateType;

// Collects pointers to the pool's own entries in their configured order, without copying. The
// result is usable only while the pool entry lives, and an index into it is the same index as in
// the pool.
std::vector<const config_game::TasksEntry*> EntriesOf(
    const config_game::TaskSystemPool_EntryData& poolEntry) {
  std::vector<const config_game::TasksEntry*> entries;
  entries.reserve(static_cast<std::size_t>(poolEntry.tasks_size()));
  for (const auto& entry : poolEntry.tasks())
    entries.push_back(&entry);
  return entries;
}

// The group's three flags, read once per group.
struct GroupFlags {
  bool IsAutoComplete = false;
  bool IsAccept = false;
  bool IsUseEatTime = false;
};

}  // namespace

// Gives the container, making it on first use. The pointer is kept in Current, so later calls on
// the same slot skip Create. A slot with neither a container nor a Create function throws.
pdata::TaskSystemProgress& HandlersUtils::TaskSystemSlot::Ensure() {
  if (Current == nullptr) {
    if (!Create)
      throw CoreGame::NullReferenceException("A task container that cannot be created is absent.");
    Current = &Create();
  }
  return *Current;
}

// Pairs a lookup that leaves the document unchanged with a function that can add the container
// later. Asking for a slot therefore never adds an empty container to the save.
HandlersUtils::TaskSystemSlot HandlersUtils::TaskSystemSlotOf(uint32_t taskContainerType,
                                                              pdata::PDataGameBase& basePdata) {
  // The lambdas copy this pointer, so the slot can be used after this function returns, for as
  // long as the document lives.
  pdata::PDataGameBase* document = &basePdata;
  TaskSystemSlot slot;
  slot.Current = GetTaskSystemByType(taskContainerType, basePdata);  // raises for Groups
  switch (taskContainerType) {
    case pdata::TaskContainerType_Visitors:
      // The reference return type is needed in each of these lambdas: plain deduction would return
      // a copy, and tasks added to it would not reach the document.
      slot.Create = [document]() -> auto& {
        return *document->mutable_visitortasksprogress();
      };
      break;
    case pdata::TaskContainerType_RegularMissions:
      slot.Create = [document]() -> auto& {
        return *document->mutable_regulartasksprogress();
      };
      break;
    case pdata::TaskContainerType_Narrative:
      slot.Create = [document]() -> auto& {
        return *document->mutable_narrativetasksprogress();
      };
      break;
    case pdata::TaskContainerType_PhoneMissions:
      slot.Create = [document]() -> auto& {
        return *document->mutable_phonetasksprogress();
      };
      break;
    case pdata::TaskContainerType_Events:
      slot.Create = [document]() -> auto& {
        return *document->mutable_eventsprogress()->mutable_tasksystemprogress();
      };
      break;
    case pdata::TaskContainerType_PassiveRevenue:
      slot.Create = [document]() -> auto& {
        return *document->mutable_passiverevenuetasksprogress();
      };
      break;
    // Only Competitions gets here, because the lookup above has already thrown for types it does
    // not handle.
    default:
      slot.Create = [document]() -> auto& {
        return *document->mutable_competitionsprogress()->mutable_tasksystemprogress();
      };
      break;
  }
  return slot;
}

// Adds the tasks that are due for one generator. Without a generator or pool nothing is made. The
// slot is taken by value, so a container created here shows up in the returned pointer and not in
// the caller's slot; the result is null if none existed and no entry needed one.
pdata::TaskSystemProgress* HandlersUtils::GenerateTasks(
    TaskSystemSlot taskSystemProgress,
    const config_game::TaskSystemGenerator* taskGenerator,
    const config_game::TaskSystemPool* taskPool,
    pdata::TaskSourceType sourceType,
    pdata::PDataGameBase& basePdata) {
  if (taskGenerator == nullptr || taskPool == nullptr)
    return taskSystemProgress.Current;
  TaskGenerationBatch batch;
  const GameConfigsAccessor& configs = RulesSupport::Configs();
  SimpleTokensChecker checker(basePdata.has_simpletokens() ? &basePdata.simpletokens() : nullptr);
  // Read once, so all entries of the run are charged against the same moment.
  const uint32_t now = CurrentUtcTime();

  for (const auto& generatorEntry : taskGenerator->entries()) {
    for (const std::string& groupTypeId : generatorEntry.grouptypeids()) {
      const config_game::TaskSystem_Group& group = configs.TaskSystemGroups().Find(groupTypeId);
      const GroupFlags flags{group.istasksautocompleted(), group.istasksautoaccepted(),
                             group.isuseeattimefromtemplate()};
      const auto& groupEntries = configs.TaskSystemGroupEntries(groupTypeId);

      for (const std::string& entryTypeId : generatorEntry.entrytypeids()) {
        const config_game::TaskSystem_Entry& entry = groupEntries.Find(entryTypeId);
        if (!checker.IsAllTrue(entry.requiredsimpletokens()))
          continue;

        const TaskTemplateType& taskTemplate =
            groupTypeId == cPassiveRevenueGroupTypeId
                ? ConfigRules::FindPassiveRevenueTemplate(configs.TasksGeneratingTemplates(),
                                                          generatorEntry.templatetypeid(),
                                                          CalcSeatPlacesCount(basePdata))
                : configs.TasksGeneratingTemplates().Find(generatorEntry.templatetypeid());

        // Looked up before the container is touched, so an entry type without a pool list leaves
        // no empty group or entry in the document.
        const config_game::TaskSystemPool_EntryData* poolEntry =
            TryFindTasksPool(taskPool, groupTypeId, entryTypeId);
        if (poolEntry == nullptr)
          continue;

        // From here on the document changes even if no task is made: the container, group and
        // entry now exist and the cache names the current template.
        pdata::TaskSystemEntryData& entryData = CheckAndCreate(
            taskSystemProgress.Ensure(), groupTypeId, entryTypeId, taskTemplate.tasktemplateid());
        pdata::TasksProgress& tasksProgress = *entryData.mutable_tasksprogress();
        pdata::TaskTemplateCache& cache = *tasksProgress.mutable_cache();

        // Signed and 64 bits wide, so a list above its limit gives a negative number and does not
        // wrap. With maxcount 3 and 5 tasks running the result is -2, and the entry is skipped.
        // Energy-queue templates keep the 0 and are skipped the same way.
        int64_t freeRoom = 0;
        if (!taskTemplate.has_energyqueue())
          freeRoom =
              static_cast<int64_t>(taskTemplate.maxcount()) - tasksProgress.runningtasks_size();
        if (freeRoom < 1)
          continue;
        // A charge time ahead of the clock stops the charge without cooldown.
        if (cache.lastchargetime() > now)
          freeRoom = 0;

        const ConfigRules::TemplateCacheTimes cacheTimes{cache.lastchargetime(),
                                                         cache.initialdeltatime()};
        const std::vector<const config_game::TasksEntry*> tasks = EntriesOf(*poolEntry);
        // Takes the next id from the entry's counter and stores it before the task is built: with
        // the counter at 7, the new task gets id 8. The counter is not lowered when tasks are
        // removed, so an old id does not come back for a different task in this entry.
        auto make = [&](uint32_t startTime) -> pdata::TaskProgressEntry& {
          const uint32_t invId = tasksProgress.idcounter() + 1;
          tasksProgress.set_idcounter(invId);
          return GenerateTask(invId, &taskTemplate, startTime, tasksProgress, tasks, groupTypeId,
                              group, sourceType, flags.IsAutoComplete, flags.IsAccept,
                              flags.IsUseEatTime, basePdata);
        };

        // A break inside the switch leaves only the switch, so this flag carries the decision out
        // to the loop over entry types. The next group of the generator entry still gets its turn.
        bool stopGroup = false;
        switch (taskTemplate.LifeTimeDetails_case()) {
          // freeRoom is zero or more here and no larger than maxcount, so the cast to unsigned
          // keeps its value. Each returned start time becomes one task whose finish time is
          // counted from that start.
          case TaskTemplateType::kRandomLifeTime: {
            const ConfigRules::TemplateCharge charge = ConfigRules::ChargeRandomLifeTime(
                taskTemplate, cacheTimes, now, static_cast<uint32_t>(freeRoom));
            for (uint32_t startTime : charge.StartTimes)
              make(startTime);
            cache.set_templatetypeid(taskTemplate.tasktemplateid());
            cache.set_lastchargetime(charge.Cache.LastChargeTime);
            break;
          }
          case TaskTemplateType::kDailyWithOffset: {
            const ConfigRules::TemplateCharge charge =
                ConfigRules::ChargeDailyWithOffset(taskTemplate.dailywithoffset(), cacheTimes, now,
                                                   ConfigRules::DeviceUtcOffsetMinutes());
            if (charge.StartTimes.empty()) {
              // This period is served: the group's later entry types wait too.
              stopGroup = true;
              break;
            }
            // Written only when a period was due. An already served period leaves through the
            // branch above with its cache unchanged.
            cache.set_lastchargetime(charge.Cache.LastChargeTime);
            // Both times set by GenerateTask are replaced, so the task ends with its period and
            // not after a random life time. PeriodEnd is dereferenced directly and must be set
            // whenever StartTimes is not empty.
            pdata::TaskProgressEntry& task = make(now);
            task.set_starttime(charge.StartTimes.front());
            task.set_finishtime(*charge.PeriodEnd);
            break;
          }
          case TaskTemplateType::kVisitorQueue: {
            const ConfigRules::TemplateCharge charge =
                ConfigRules::ChargeVisitorQueue(taskTemplate.visitorqueue(), cacheTimes, now);
            // The initial delta is saved together with the charge time because the next charge
            // takes both as input; saving one alone would pair values from different runs.
            cache.set_initialdeltatime(charge.Cache.InitialDeltaTime);
            cache.set_lastchargetime(charge.Cache.LastChargeTime);
            cache.set_templatetypeid(taskTemplate.tasktemplateid());
            // Made at now (their life counts from now), then spread over the
            // seconds before it so their start times are distinct and ordered.
            for (uint32_t startTime : charge.StartTimes)
              make(now).set_starttime(startTime);
            break;
          }
          case TaskTemplateType::kEnergyQueue:
          case TaskTemplateType::LIFETIMEDETAILS_NOT_SET:
            break;
        }
        if (stopGroup)
          break;
      }
    }
  }
  // Tasks made while the batch was open skipped their own placed-object recount, so the run has to
  // be finished after the last task is added.
  batch.Finish(basePdata);
  return taskSystemProgress.Current;
}

// Draws one pool entry by weight, appends a task built from it and sets its times. The tasks list
// needs at least one element, since the drawn index is used to subscript it. The returned
// reference points into the running list, which lets GenerateTasks adjust the times afterwards.
pdata::TaskProgressEntry& HandlersUtils::GenerateTask(
    uint32_t invId,
    const config_game::TaskTemplateType* staticDataTemplate,
    uint32_t startTime,
    pdata::TasksProgress& taskProgresses,
    TasksEntries tasks,
    std::string_view /*taskGroupTypeId: stored by the task's place in the document*/,
    const config_game::TaskSystem_Group& groupStaticData,
    pdata::TaskSourceType sourceType,
    bool isAutoComplete,
    bool isAccept,
    bool isUseEatTimeFromTemplate,
    pdata::PDataGameBase& basePdata) {
  // Filled in the same order as tasks, so the index drawn from the weights also picks the matching
  // pool entry.
  std::vector<uint32_t> weights;
  weights.reserve(tasks.size());
  for (const config_game::TasksEntry* entry : tasks)
    weights.push_back(entry->balancevalue());
  const int index = RandomIdxByValues(weights);

  // Built in place in the list: the task is appended before its sub-tasks
  // are merged and its times set, which nothing in between reads.
  pdata::TaskProgressEntry& task = *taskProgresses.add_runningtasks();
  const config_game::TasksEntry& first = *tasks[static_cast<std::size_t>(index)];
  // An absent reward or price is passed as null, so CreateTask leaves that field unset and does
  // not store an empty message.
  CreateTask(invId, first.subtasks(), first.has_reward() ? &first.reward() : nullptr,
             first.has_acceptedprice() ? &first.acceptedprice() : nullptr, sourceType,
             isAutoComplete, isAccept, basePdata, task);
  // The entry just drawn is marked as used before GenerateSubTasks works on the same list. This
  // has to come before the waiting time is summed, because that sum reads the task's final
  // sub-tasks.
  std::vector<int> used{index};
  GenerateSubTasks(task, tasks, groupStaticData, &used, basePdata);
  // Replaces the current time that CreateTask stored. It must be set before the finish time, which
  // is counted from it: a start of 1000 and a drawn life of 300 give 1300.
  task.set_starttime(startTime);

  bool eatTimeFromTemplate = false;
  if (staticDataTemplate != nullptr) {
    task.set_finishtime(task.starttime() + RndBalanceValue(staticDataTemplate->lifetimemin(),
                                                           staticDataTemplate->lifetimemax()));
    if (isUseEatTimeFromTemplate) {
      task.set_waitingaftercompletetasktime(staticDataTemplate->eattime());
      eatTimeFromTemplate = true;
    }
  } else {
    // Zero means no time limit: RefreshActiveTasks then goes by the task's completed flag instead
    // of the clock.
    task.set_finishtime(0);
  }
  if (!eatTimeFromTemplate) {
    // Without a template eat time, the wait is the sum over all ordered portions, and a dish
    // ordered twice counts twice. Portions with eat times of 20, 20 and 30 give 70; a task without
    // orders gets 0.
    const auto& recipes = RulesSupport::Configs().TokenRecipesByResult();
    uint32_t waiting = 0;
    for (const auto& subTask : task.subtasks()) {
      if (!subTask.has_order())
        continue;
      for (const auto& portion : subTask.order().ordertasks())
        waiting += recipes.Find(portion.resulttokentypeid()).eattime();
    }
    task.set_waitingaftercompletetasktime(waiting);
  }

  // New object sub-tasks start with what the player already owns (inside a
  // generation run, once at its end).
  if (!TaskGenerationBatch::Defer())
    UpdateSubTaskProgress(basePdata, pdata::SubTaskTypeHasEnvObjects, "", 0, false);
  return task;
}

pdata::TaskProgressEntry HandlersUtils::CreateTask(uint32_t invId,
                                                   const config_game::TasksEntry& staticDataTask,
                                                   std::string_view groupTypeId,
                                                   pdata::TaskSourceType sourceType,
                                                   bool isAutoComplete,
                                                   bool isAccept,
                                                   pdata::PDataGameBase& basePdata) {
  return CreateTask(invId, staticDataTask.subtasks(),
                    staticDataTask.has_reward() ? &staticDataTask.reward() : nullptr,
                    staticDataTask.has_acceptedprice() ? &staticDataTask.acceptedprice() : nullptr,
                    groupTypeId, sourceType, isAutoComplete, isAccept, basePdata);
}

// Builds a detached task and returns it by value, for callers that place it themselves. The group
// id is not used.
pdata::TaskProgressEntry HandlersUtils::CreateTask(
    uint32_t invId,
    const google::protobuf::RepeatedPtrField<config_game::SubTask>& subTasks,
    const config_game::Reward* reward,
    const config_game::Price* acceptPrice,
    std::string_view /*groupTypeId*/,
    pdata::TaskSourceType sourceType,
    bool isAutoComplete,
    bool isAccept,
    pdata::PDataGameBase& basePdata) {
  pdata::TaskProgressEntry task;
  CreateTask(invId, subTasks, reward, acceptPrice, sourceType, isAutoComplete, isAccept, basePdata,
             task);
  return task;
}

// Does the filling for the other overloads. Sub-tasks are appended, so the target should be a
// fresh entry; one that already has sub-tasks would keep them.
void HandlersUtils::CreateTask(
    uint32_t invId,
    const google::protobuf::RepeatedPtrField<config_game::SubTask>& subTasks,
    const config_game::Reward* reward,
    const config_game::Price* acceptPrice,
    pdata::TaskSourceType sourceType,
    bool isAutoComplete,
    bool isAccept,
    pdata::PDataGameBase& basePdata,
    pdata::TaskProgressEntry& into) {
  for (const auto& subTask : subTasks)
    CreateSubTask(subTask, basePdata, *into.add_subtasks());
  into.set_taskinvid(invId);
  into.set_starttime(CurrentUtcTime());
  into.set_istaskautocomplete(isAutoComplete);
  into.set_tasksourcetypeid(sourceType);
  if (reward != nullptr) {
    // The one-of choice is settled on the task's own copy. The shared configuration stays
    // unchanged, and the player sees the same reward for the whole life of the task.
    config_game::Reward& copy = *into.mutable_reward();
    copy = *reward;
    ValueRules::ApplyOneOfChoice(copy, Rnd());
  }
  if (acceptPrice != nullptr)
    *into.mutable_acceptedprice() = *acceptPrice;
  // Comes after the sub-tasks are in place because TryRunWaitSubTask scans them to decide whether
  // a wait can start at once.
  if (isAccept) {
    into.set_isaccepted(true);
    TryRunWaitSubTask(into);
  }
}

const config_game::TaskSystemPool_EntryData* HandlersUtils::TryFindTasksPool(
    const config_game::TaskSystemPool* taskSystemPool,
    std::string_view groupTypeId,
    std::string_view entryTypeId) {
  if (taskSystemPool == nullptr)
    return nullptr;
  return ConfigRules::FindPoolList(*taskSystemPool, groupTypeId, entryTypeId);
}

// A missing pool is replaced by the empty default instance, so it takes the same path through
// GetPoolList as a pool that lacks the list. TryFindTasksPool is the variant that answers null for
// a missing pool.
const config_game::TaskSystemPool_EntryData& HandlersUtils::FindTasksPool(
    const config_game::TaskSystemPool* taskSystemPool,
    std::string_view groupTypeId,
    std::string_view entryTypeId) {
  return ConfigRules::GetPoolList(
      taskSystemPool != nullptr ? *taskSystemPool : config_game::TaskSystemPool::default_instance(),
      groupTypeId, entryTypeId);
}

}  // namespace CoreGameImpl::Requests::Handlers
