/*
 * Creates the tasks that follow special rules and prices the refill of energy. The energy queue
 * turns unclaimed energy into visitors, walking a configured queue from a position saved in the
 * player data, while passive revenue adds at most one task per group and entry pair when its delay
 * since the last charge has passed. Both filter by the simple tokens the player holds, create the
 * progress entry, take a new id from its counter, call GenerateTask and then update the cache.
 * Event tasks only select the current stage's config and go through the general GenerateTasks.
 */
#include <string>
#include <vector>

#include "config_game/config_beauty_level_grades.pb.h"
#include "config_game/config_events_types.pb.h"
#include "config_game/config_flow_grades.pb.h"
#include "config_game/config_game.pb.h"
#include "config_game/config_task_system.pb.h"
#include "config_game/config_task_template_types.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/task_system.pb.h"

#include "core/Exceptions.h"
#include "rules/HandlersUtils.h"
#include "rules/RulesSupport.h"
#include "rules/tasks/TaskGenerationBatch.h"
#include "rules/tasks/TaskSystemTemplateTime.h"
#include "rules/tokens/SimpleTokensChecker.h"
#include "schemas/config_rules/TaskSystemGroups.h"

namespace CoreGameImpl::Requests::Handlers {

pdata::TaskSystemProgress* HandlersUtils::GenerateTasks_EnegryQueue(
    TaskSystemSlot taskSystemProgress,
    const GenerationQueue* generationQueue,
    const config_game::TaskSystemPool* taskPool,
    pdata::TaskSourceType sourceType,
    pdata::PDataGameBase& basePdata) {
  // These checks come before Ensure, so a call that cannot generate anything does not create a
  // task system progress as a side effect.
  if (generationQueue == nullptr || generationQueue->empty() || taskPool == nullptr ||
      !basePdata.has_energy())
    return taskSystemProgress.Current;
  pdata::TaskSystemProgress& progress = taskSystemProgress.Ensure();
  TaskGenerationBatch batch;
  const GameConfigsAccessor& configs = RulesSupport::Configs();
  SimpleTokensChecker checker(basePdata.has_simpletokens() ? &basePdata.simpletokens() : nullptr);
  const uint32_t now = CurrentUtcTime();

  const uint32_t energy = RulesSupport::TokenCount(basePdata, cEnergyTokenTypeId);
  const uint32_t waiting = CalculateNotAcceptedEnergyTasksCount(basePdata);
  // A visitor not yet accepted already lays claim to one energy. With 5 energy and 2 waiting, 3
  // visitors are made; with 5 and 7 the result is 0, where a plain unsigned subtraction would wrap
  // to a huge count.
  const uint32_t visitors = energy > waiting ? energy - waiting : 0;
  const std::size_t queueLength = static_cast<std::size_t>(generationQueue->size());

  uint32_t made = 0;
  std::size_t passedOver = 0;
  while (made < visitors) {
    // The position lives in the player data, so a later run goes on where this one stopped. It is
    // read again on every turn because both the pass-over branch and a finished visitor move it.
    pdata::Energy& energyState = *basePdata.mutable_energy();
    const uint32_t position = energyState.generationindex();
    // A saved position can exceed the queue when the config now has a shorter one. Positions count
    // from 0, so a queue of 4 accepts 0 to 3.
    if (position >= queueLength) {
      throw CoreGame::ArgumentOutOfRangeException(
          "GenerationIndex", "Energy queue position " + std::to_string(position) +
                                 " lies beyond the queue of " + std::to_string(queueLength) + ".");
    }
    const config_game::TaskSystemGenerator_QueueEntryData& item =
        generationQueue->Get(static_cast<int>(position));
    const config_game::TaskSystem_Group& group =
        configs.TaskSystemGroups().Find(item.grouptypeid());
    const config_game::TaskSystem_Entry& entry =
        configs.TaskSystemGroupEntries(item.grouptypeid()).Find(item.entrytypeid());
    if (!checker.IsAllTrue(entry.requiredsimpletokens())) {
      // Not open to the player yet: the position is passed over, and a whole
      // cycle of such positions ends the run rather than waiting on them.
      energyState.set_generationindex(ConfigRules::NextGenerationIndex(position, queueLength));
      // Only positions passed over in a row count, since a visitor made resets the number. With a
      // queue of 3 and every entry closed, the third pass ends the loop; without this limit it
      // would never end, as made would stay below visitors.
      if (++passedOver >= queueLength)
        break;
      continue;
    }
    passedOver = 0;

    std::vector<const config_game::TasksEntry*> candidates;
    if (const config_game::TaskSystemPool_EntryData* poolEntry =
            TryFindTasksPool(taskPool, item.grouptypeid(), item.entrytypeid())) {
      for (std::size_t index : ConfigRules::EnergyQueueCandidates(*poolEntry, item))
        candidates.push_back(&poolEntry->tasks(static_cast<int>(index)));
    }
    // Unlike a closed entry, an open one without candidates is treated as a config error and
    // throws. The position has not been moved at this point, so the next run meets the same entry
    // again.
    if (candidates.empty()) {
      throw CoreGame::InvalidOperationException(
          "Energy queue position " + std::to_string(position) + " (" + item.grouptypeid() + "/" +
          item.entrytypeid() + ") names no task of the pool.");
    }

    pdata::TasksProgress& tasksProgress =
        *CheckAndCreate(progress, item.grouptypeid(), item.entrytypeid(), "")
             .mutable_tasksprogress();
    pdata::TaskTemplateCache& cache = *tasksProgress.mutable_cache();
    // The counter belongs to this progress entry, so ids are unique within the entry, not across
    // the whole player data. It is stored before the task is generated, so the id is already taken
    // by then.
    const uint32_t invId = tasksProgress.idcounter() + 1;
    tasksProgress.set_idcounter(invId);
    // Start times now, now + 1, ... keep the new visitors in order.
    GenerateTask(invId, nullptr, now + made, tasksProgress, candidates, item.grouptypeid(), group,
                 sourceType, group.istasksautocompleted(), false, group.isuseeattimefromtemplate(),
                 basePdata);
    // The position moves only after GenerateTask has returned, so a throw there does not skip the
    // queue entry.
    basePdata.mutable_energy()->set_generationindex(
        ConfigRules::NextGenerationIndex(position, queueLength));
    // The charge is the time of the run itself, not the staggered start time handed to the task.
    cache.set_lastchargetime(now);
    ++made;
  }
  batch.Finish(basePdata);
  return taskSystemProgress.Current;
}

uint32_t HandlersUtils::CalculateNotAcceptedEnergyTasksCount(
    const pdata::PDataGameBase& basePdata) {
  if (!basePdata.has_visitortasksprogress())
    return 0;
  uint32_t count = 0;
  for (const auto& group : basePdata.visitortasksprogress().groupsdata()) {
    for (const auto& entry : group.groupentries()) {
      // An entry without tasks progress needs no check: the getter then returns a default message
      // whose task list is empty.
      for (const auto& task : entry.tasksprogress().runningtasks()) {
        if (!task.isaccepted())
          ++count;
      }
    }
  }
  return count;
}

// The caller supplies lastChargeTime and the loops never change it, so a task made for one pair
// does not delay the pairs after it in the same call.
pdata::TaskSystemProgress* HandlersUtils::GenerateTasks_PassiveRevenue(
    TaskSystemSlot taskSystemProgress,
    const config_game::TaskSystemGenerator* taskGenerator,
    const config_game::TaskSystemPool* taskPool,
    pdata::TaskSourceType sourceType,
    pdata::PDataGameBase& basePdata,
    uint32_t lastChargeTime) {
  if (taskGenerator == nullptr || taskPool == nullptr)
    return taskSystemProgress.Current;
  TaskGenerationBatch batch;
  const GameConfigsAccessor& configs = RulesSupport::Configs();
  SimpleTokensChecker checker(basePdata.has_simpletokens() ? &basePdata.simpletokens() : nullptr);
  const uint32_t now = CurrentUtcTime();

  for (const auto& generatorEntry : taskGenerator->entries()) {
    for (const std::string& groupTypeId : generatorEntry.grouptypeids()) {
      const config_game::TaskSystem_Group& group = configs.TaskSystemGroups().Find(groupTypeId);
      const auto& groupEntries = configs.TaskSystemGroupEntries(groupTypeId);
      // Each group of the generator entry is combined with each of its entry ids, so 2 groups and
      // 3 entries give 6 pairs, and each entry id is looked up in each of the groups.
      for (const std::string& entryTypeId : generatorEntry.entrytypeids()) {
        if (!checker.IsAllTrue(groupEntries.Find(entryTypeId).requiredsimpletokens()))
          continue;
        // Whatever the group: the template follows the seats.
        const config_game::TaskTemplateType& taskTemplate = ConfigRules::FindPassiveRevenueTemplate(
            configs.TasksGeneratingTemplates(), generatorEntry.templatetypeid(),
            CalcSeatPlacesCount(basePdata));
        const config_game::TaskSystemPool_EntryData* poolEntry =
            TryFindTasksPool(taskPool, groupTypeId, entryTypeId);
        if (poolEntry == nullptr)
          continue;
        // The progress entry is created before the room and delay checks, so it exists even when
        // no task is made for the pair this time.
        pdata::TasksProgress& tasksProgress =
            *CheckAndCreate(taskSystemProgress.Ensure(), groupTypeId, entryTypeId,
                            taskTemplate.tasktemplateid())
                 .mutable_tasksprogress();
        // Signed 64-bit arithmetic lets the result go below zero: a maximum of 2 with 3 tasks
        // running gives -1 and the pair is skipped, where unsigned values would wrap to a large
        // free room. The running count can exceed the maximum because the template changes with
        // the seats.
        const int64_t freeRoom =
            static_cast<int64_t>(taskTemplate.maxcount()) - tasksProgress.runningtasks_size();
        if (freeRoom < 1 || !ConfigRules::IsPassiveRevenueDue(lastChargeTime, now))
          continue;
        // All tasks of the pool entry are offered as candidates, while the energy queue narrows
        // them by its queue item first.
        std::vector<const config_game::TasksEntry*> tasks;
        for (const auto& task : poolEntry->tasks())
          tasks.push_back(&task);
        const uint32_t invId = tasksProgress.idcounter() + 1;
        tasksProgress.set_idcounter(invId);
        GenerateTask(invId, &taskTemplate, now, tasksProgress, tasks, groupTypeId, group,
                     sourceType, group.istasksautocompleted(), group.istasksautoaccepted(),
                     group.isuseeattimefromtemplate(), basePdata);
        // GetNearestSpawnTime reads this template id and charge time later to predict the next
        // spawn.
        pdata::TaskTemplateCache& cache = *tasksProgress.mutable_cache();
        cache.set_templatetypeid(taskTemplate.tasktemplateid());
        // The visitors' and regular tasks' charge, not now: the next task is
        // due 1140 s after them again.
        cache.set_lastchargetime(lastChargeTime);
      }
    }
  }
  batch.Finish(basePdata);
  return taskSystemProgress.Current;
}

const config_game::TaskTemplateType* HandlersUtils::GetCurrentPassiveRevenueTemplate(
    const pdata::PDataGameBase& basePdata) {
  return ConfigRules::CurrentPassiveRevenueTemplate(
      GetFlowLevelGradeInfo(basePdata), RulesSupport::Configs().TasksGeneratingTemplates(),
      CalcSeatPlacesCount(basePdata));
}

void HandlersUtils::GenerateActiveEventTasks(pdata::PDataGameBase& basePdata) {
  const pdata::ActiveEvent* active = FindActiveEvent(basePdata);
  if (active == nullptr)
    return;
  const config_game::EventType* eventType =
      RulesSupport::Configs().Events().TryFind(active->eventtypeid());
  if (eventType == nullptr)
    return;
  // The stage level is an index from 0: with 3 stages, level 2 is the last valid one and level 3
  // throws. An event missing from the config, by contrast, ends the call quietly above.
  if (active->stagelevel() >= static_cast<uint32_t>(eventType->stagetypes_size())) {
    throw CoreGame::ArgumentOutOfRangeException(
        "StageLevel", "Event '" + active->eventtypeid() + "' has no stage " +
                          std::to_string(active->stagelevel()) + ".");
  }
  const config_game::StageType& stage =
      eventType->stagetypes(static_cast<int>(active->stagelevel()));
  // Generator and pool are passed as nullptr when unset, so that GenerateTasks can tell an absent
  // one from an empty one.
  GenerateTasks(TaskSystemSlotOf(pdata::TaskContainerType_Events, basePdata),
                stage.has_tasksgenerator() ? &stage.tasksgenerator() : nullptr,
                stage.has_taskspool() ? &stage.taskspool() : nullptr, pdata::TaskSourceType_Events,
                basePdata);
}

config_game::Price HandlersUtils::CalculateRestoreEnergyPrice(const pdata::PDataGameBase& basePdata,
                                                              bool isSpecialEnergy) {
  const config_game::EnergySettings& settings = RulesSupport::GlobalSettings().energysettings();
  const bool hasFull = isSpecialEnergy ? settings.has_specialfullrestoreprice()
                                       : settings.has_defaultfullrestoreprice();
  const config_game::Price& full =
      isSpecialEnergy ? settings.specialfullrestoreprice() : settings.defaultfullrestoreprice();
  // The flat full price wins only if the player can pay it now. Otherwise the price is built from
  // the unit price, and that result is returned without checking whether it is affordable.
  if (hasFull && CanBuy(basePdata, &full))
    return full;

  const bool hasUnit =
      isSpecialEnergy ? settings.has_specialrestoreprice() : settings.has_defaultrestoreprice();
  if (!hasUnit) {
    throw CoreGame::NullReferenceException(
        std::string("The energy settings have no ") +
        (isSpecialEnergy ? "SpecialRestorePrice." : "DefaultRestorePrice."));
  }
  const config_game::Price& unit =
      isSpecialEnergy ? settings.specialrestoreprice() : settings.defaultrestoreprice();
  const uint32_t maxEnergy = GetBeautyLevelGradeInfo(basePdata).maxenergy();
  // The unit scaled by the whole maximum, not by the energy missing.
  config_game::Price price;
  // Each token of the unit price is scaled on its own: a unit of 2 coins with a maximum of 30
  // energy costs 60 coins.
  for (const auto& token : unit.tokens()) {
    config_game::TokenRewardEntry* scaled = price.add_tokens();
    *scaled = token;
    scaled->set_count(token.count() * maxEnergy);
  }
  *price.mutable_ispricenonzerorequredsimpletokens() = unit.ispricenonzerorequredsimpletokens();
  return price;
}

uint32_t HandlersUtils::CalculateEnergyCountForRestore(const pdata::PDataGameBase& basePdata) {
  const uint32_t maxEnergy = GetBeautyLevelGradeInfo(basePdata).maxenergy();
  const uint32_t have = RulesSupport::TokenCount(basePdata, cEnergyTokenTypeId);
  // With a maximum of 30, holding 12 gives 18. Energy above the maximum, such as 35, gives 0
  // instead of wrapping.
  return have > maxEnergy ? 0 : maxEnergy - have;
}

}  // namespace CoreGameImpl::Requests::Handlers
