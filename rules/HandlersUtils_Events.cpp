/*
 * Starts timed events over the open areas and turns narrative stages into running tasks. An event
 * is opened by request and is guarded by its cooldown, required tokens, price and affected areas;
 * its record then drives the presets put into those areas. Stages are found by scanning the config
 * against the player's simple tokens and running tasks. A stage and its task are tied together by
 * the task's unique id, which keeps a stage from being started twice at once.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "config_game/config_events_types.pb.h"
#include "config_game/config_narrative_stages_types.pb.h"
#include "config_game/config_task_system.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/task_system.pb.h"

#include "core/Exceptions.h"
#include "rules/HandlersUtils.h"
#include "rules/RulesSupport.h"
#include "rules/tokens/SimpleTokensChecker.h"
#include "schemas/config_rules/TaskSystemNarrative.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

// A reward counts as granted only when all its simple tokens are held. A stage that rewards none
// is never seen as granted, so only its requirements and a running task can hold it back.
bool IsStageRewardGranted(const config_game::NarrativeStageType& stage,
                          SimpleTokensChecker& checker) {
  if (!stage.has_reward() || stage.reward().simpletokens().empty())
    return false;
  for (const auto& token : stage.reward().simpletokens()) {
    if (!checker.IsTrue(token.simpletokentypeid()))
      return false;
  }
  return true;
}

}  // namespace

bool HandlersUtils::OpenEvent(pdata::PDataGameBase& basePdata, std::string_view eventTypeId) {
  pdata::EventsProgress& progress = *basePdata.mutable_eventsprogress();
  // One event runs at a time, whatever its type.
  if (FindActiveEvent(basePdata) != nullptr)
    return false;
  const uint32_t now = CurrentUtcTime();
  auto& events = *progress.mutable_activeevents();
  // Looks for the last run of this same event type. Its record also serves as the cooldown, and is
  // erased once that is over so the new run does not sit beside the old one.
  for (int i = 0; i < events.size(); ++i) {
    if (events.Get(i).eventtypeid() != eventTypeId)
      continue;
    if (now < events.Get(i).rotatetime())
      return false;  // still cooling down
    events.erase(events.begin() + i);
    break;
  }
  const config_game::EventType* eventType = RulesSupport::Configs().Events().TryFind(eventTypeId);
  if (eventType == nullptr)
    return false;
  SimpleTokensChecker checker(basePdata.has_simpletokens() ? &basePdata.simpletokens() : nullptr);
  // Holding the price is the condition; nothing is paid.
  if (!checker.IsAllTrue(eventType->requiredsimpletokens()) ||
      !CanBuy(basePdata, eventType->has_price() ? &eventType->price() : nullptr) ||
      !basePdata.has_environments())
    return false;

  // At least one affected area must already be open, or the event would have nowhere to show
  // itself.
  std::vector<const pdata::EnvAreaEntry*> affected;
  for (const auto& area : basePdata.environments().areas()) {
    const bool listed =
        std::any_of(eventType->affectedareas().begin(), eventType->affectedareas().end(),
                    [&](const config_game::EventAffectedAreaEntry& entry) {
                      return entry.areatypeid() == area.areatypeid();
                    });
    if (listed)
      affected.push_back(&area);
  }
  if (affected.empty())
    return false;

  pdata::ActiveEvent& event = *progress.add_activeevents();
  event.set_eventtypeid(std::string(eventTypeId));
  event.set_starttime(now);
  event.set_finishtime(now + eventType->duration());
  // Cooldown counts from the end of the event, not its start. Opened at 1000 with a duration of
  // 300 and a cooldown of 200, it finishes at 1300, is refused at 1499 and may open again at 1500.
  event.set_rotatetime(now + eventType->duration() + eventType->cooldowntime());
  event.set_stagelevel(0);
  event.set_rewardedstagelevel(0);
  GenerateActiveEventTasks(basePdata);
  // The event must be recorded before this loop, because UpdateOpenedAreasByEvents finds its
  // presets by reading the list of active events.
  for (const pdata::EnvAreaEntry* area : affected)
    UpdateOpenedAreasByEvents(*area, basePdata);
  return true;
}

void HandlersUtils::UpdateNarrativeStages(pdata::PDataGameBase& basePdata) {
  SimpleTokensChecker checker(basePdata.mutable_simpletokens());
  std::vector<std::pair<std::string, const config_game::NarrativeStageType*>> due;
  for (const auto& [stageTypeId, stage] : RulesSupport::Configs().NarrativeStageTypes()) {
    // A stage is due when its requirements are met, its reward is not yet fully held and no task
    // for it is running. The last test covers the time between starting the stage and earning its
    // tokens.
    if (checker.IsAllTrue(stage.requiredsimpletokens()) && !IsStageRewardGranted(stage, checker) &&
        !IsAnyActiveNarrativeTasks(stageTypeId, basePdata))
      due.emplace_back(stageTypeId, &stage);
  }
  // Every due stage is chosen before any of them becomes a task.
  for (const auto& [stageTypeId, stage] : due)
    ActivateNarrativeStage(stageTypeId, *stage, basePdata);
}

// Files the stage as a task under the group and entry that StageTaskAddress names. The caller
// decides whether the stage is due; nothing here checks for an existing task.
void HandlersUtils::ActivateNarrativeStage(std::string_view stageTypeId,
                                           const config_game::NarrativeStageType& stageData,
                                           pdata::PDataGameBase& basePdata) {
  pdata::TaskSystemProgress& narrative = *basePdata.mutable_narrativetasksprogress();
  const config_game::ConfigNarrativeStageTypes* config =
      RulesSupport::Configs().NarrativeStagesData();
  if (config == nullptr)
    throw CoreGame::NullReferenceException("The game config 'narrative_stages' is not loaded.");
  const ConfigRules::StageTaskAddressIds address =
      ConfigRules::StageTaskAddress(*config, stageData);
  pdata::TasksProgress& tasks =
      *CheckAndCreate(narrative, address.GroupTypeID, address.EntryTypeID, "")
           .mutable_tasksprogress();
  const config_game::TaskSystem_Group& group =
      RulesSupport::Configs().TaskSystemGroups().Find(address.GroupTypeID);
  // Ids come from a counter kept with this task list, so they are distinct within the list rather
  // than across all tasks.
  const uint32_t invId = tasks.idcounter() + 1;
  tasks.set_idcounter(invId);
  pdata::TaskProgressEntry& task = *tasks.add_runningtasks();
  CreateTask(invId, stageData.subtasks(), stageData.has_reward() ? &stageData.reward() : nullptr,
             nullptr, pdata::TaskSourceType_Narrative, stageData.isstageautocomplete(),
             group.istasksautoaccepted(), basePdata, task);
  // CreateTask is not given the stage id, so the link is written here. Without it
  // IsAnyActiveNarrativeTasks would not recognise the task, and the next update would start the
  // stage again.
  task.set_uniqueid(std::string(stageTypeId));
  task.set_waitingaftercompletetasktime(stageData.waitingaftercompletetasktime());
  // The new task's object sub-tasks start with what is placed.
  UpdateSubTaskProgress(basePdata, pdata::SubTaskTypeHasEnvObjects, "", 0, false);
}

// Searches the narrative tasks for one whose unique id is the stage id, as ActivateNarrativeStage
// wrote it.
bool HandlersUtils::IsAnyActiveNarrativeTasks(std::string_view stageTypeId,
                                              pdata::PDataGameBase& basePdata) {
  return IsAnyTask(
      GetTaskSystemByType(pdata::TaskContainerType_Narrative, basePdata),
      [&](const pdata::TaskProgressEntry& task) { return task.uniqueid() == stageTypeId; });
}

}  // namespace CoreGameImpl::Requests::Handlers
