/*
 * Locates tasks in the player document by container, group, entry and task id, walks them, and
 * records progress on their sub-tasks. Lookups return pointers into the document, or null where a
 * level is absent; only CheckAndCreate adds missing groups and entries. ForEachTask is the common
 * walk, and UpdateSubTaskProgress runs on it to lower the remaining counts of accepted tasks. For
 * sub-tasks about owned objects it recounts what is placed, using counts gathered once per event.
 */
#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "config_game/config_env_objects.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/task_system.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "rules/HandlersUtils.h"
#include "rules/RulesSupport.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

// Linear search for the first item with the key. The result points into the list itself and is
// const if the list is, so writing through it changes the document. Null means no match.
template <class List, class Key, class KeyOf>
auto* FirstByKey(List& list, const Key& key, KeyOf keyOf) {
  for (auto& item : list) {
    if (keyOf(item) == key)
      return &item;
  }
  // The cast gives both return statements the same pointer type; auto deduction would reject a
  // bare nullptr here.
  return static_cast<std::remove_reference_t<decltype(*list.begin())>*>(nullptr);
}

// Decides whether an event key counts for a sub-task, which may name one key, a list of keys, or
// both. A match on either is enough.
bool HasKey(const pdata::SubTaskProgressEntry& subTask, std::string_view key) {
  if (subTask.entrytypeid().empty() && subTask.entrytypeids().empty())
    return true;  // a sub-task without keys counts every key
  if (subTask.entrytypeid() == key)
    return true;
  return std::find(subTask.entrytypeids().begin(), subTask.entrytypeids().end(), key) !=
         subTask.entrytypeids().end();
}

// Placed-object counts for one progress event: each object is looked at
// once, however many sub-tasks recount, and each tag once per object type.
// The placed objects do not change while the event is recorded.
class PlacedCounts {
 public:
  explicit PlacedCounts(const pdata::PDataGameBase& basePdata) : basePdata_(basePdata) {}

  // Counts by type id alone without asking the configuration, so types that are no longer
  // configured still count here, unlike in WithTag.
  int64_t OfType(const std::string& typeId) {
    Build();
    auto it = byType_.find(typeId);
    return it == byType_.end() ? 0 : it->second;
  }

  // Objects whose configured type lists the tag; unconfigured types count
  // for no tag.
  int64_t WithTag(const std::string& tag) {
    Build();
    auto cached = byTag_.find(tag);
    if (cached != byTag_.end())
      return cached->second;
    const auto& types = RulesSupport::Configs().EnvObjects();
    int64_t count = 0;
    for (const auto& [typeId, placed] : byType_) {
      const config_game::EnvObjType* type = types.TryFind(typeId);
      if (type != nullptr &&
          std::find(type->tags().begin(), type->tags().end(), tag) != type->tags().end()) {
        // Each type is tested once and brings in all its objects: two tagged types with 3 and 4
        // objects placed give 7.
        count += placed;
      }
    }
    // A total of zero is stored too, so a tag that matches nothing is also worked out once. The
    // key is a view of the caller's string, which must outlive this object.
    byTag_.emplace(tag, count);
    return count;
  }

 private:
  // Runs on the first count asked for, so events that concern no placed objects never walk the
  // list.
  void Build() {
    if (built_)
      return;
    // Set before the check for environments, so a document without them counts as built and
    // answers zero for everything.
    built_ = true;
    if (!basePdata_.has_environments())
      return;
    for (const auto& object : basePdata_.environments().placedobjects())
      ++byType_[object.envobjtypeid()];
  }

  const pdata::PDataGameBase& basePdata_;
  bool built_ = false;
  // The keys are views of type ids inside the document. Removing or renaming placed objects while
  // this object is in use would leave them dangling.
  std::unordered_map<std::string_view, int64_t> byType_;
  std::unordered_map<std::string_view, int64_t> byTag_;
};

// The recount never raises EntryCount: progress made earlier stays.
void Recount(pdata::SubTaskProgressEntry& subTask, int64_t placed) {
  // With 5 required and 2 placed, 3 are missing: a remaining count of 4 drops to 3, while a count
  // of 1 stays at 1. Having more placed than required clamps to 0.
  const int64_t missing = std::max<int64_t>(subTask.startentrycount() - placed, 0);
  subTask.set_entrycount(std::min(subTask.entrycount(), missing));
}

}  // namespace

// Looks a container up without creating it. Each mutable accessor is guarded by its has check,
// since calling it on an absent field would add an empty message to the document. An absent
// container gives null, while an unhandled type throws.
pdata::TaskSystemProgress* HandlersUtils::GetTaskSystemByType(uint32_t taskContainerType,
                                                              pdata::PDataGameBase& basePdata) {
  switch (taskContainerType) {
    case pdata::TaskContainerType_Visitors:
      return basePdata.has_visitortasksprogress() ? basePdata.mutable_visitortasksprogress()
                                                  : nullptr;
    case pdata::TaskContainerType_RegularMissions:
      return basePdata.has_regulartasksprogress() ? basePdata.mutable_regulartasksprogress()
                                                  : nullptr;
    case pdata::TaskContainerType_Narrative:
      return basePdata.has_narrativetasksprogress() ? basePdata.mutable_narrativetasksprogress()
                                                    : nullptr;
    case pdata::TaskContainerType_PhoneMissions:
      return basePdata.has_phonetasksprogress() ? basePdata.mutable_phonetasksprogress() : nullptr;
    case pdata::TaskContainerType_Events:
      // The container sits one level deeper here, so both levels must be present before either is
      // opened for writing.
      return basePdata.has_eventsprogress() && basePdata.eventsprogress().has_tasksystemprogress()
                 ? basePdata.mutable_eventsprogress()->mutable_tasksystemprogress()
                 : nullptr;
    case pdata::TaskContainerType_PassiveRevenue:
      return basePdata.has_passiverevenuetasksprogress()
                 ? basePdata.mutable_passiverevenuetasksprogress()
                 : nullptr;
    case pdata::TaskContainerType_Competitions:
      return basePdata.has_competitionsprogress() &&
                     basePdata.competitionsprogress().has_tasksystemprogress()
                 ? basePdata.mutable_competitionsprogress()->mutable_tasksystemprogress()
                 : nullptr;
    default:
      throw CoreGame::NotImplementedException("Task container type " +
                                              std::to_string(taskContainerType) +
                                              " is not handled by the game rules.");
  }
}

// Follows container, group and entry in turn and gives null at the first level that is missing. An
// unhandled container type still throws from GetTaskSystemByType.
pdata::TasksProgress* HandlersUtils::GetTasksProgress(uint32_t taskContainerID,
                                                      std::string_view groupTypeID,
                                                      std::string_view groupEntryTypeID,
                                                      pdata::PDataGameBase& basePdata) {
  pdata::TaskSystemProgress* system = GetTaskSystemByType(taskContainerID, basePdata);
  if (system == nullptr)
    return nullptr;
  auto* group = FirstByKey(
      *system->mutable_groupsdata(), groupTypeID,
      [](const pdata::TaskSystemGroupData& g) -> const std::string& { return g.grouptypeid(); });
  if (group == nullptr)
    return nullptr;
  auto* entry = FirstByKey(
      *group->mutable_groupentries(), groupEntryTypeID,
      [](const pdata::TaskSystemEntryData& e) -> const std::string& { return e.entrytypeid(); });
  if (entry == nullptr || !entry->has_tasksprogress())
    return nullptr;
  return entry->mutable_tasksprogress();
}

pdata::TasksProgress* HandlersUtils::GetTasksProgressByRequest(
    const tavrel::BaseTaskRequest& baseRequest,
    pdata::PDataGameBase& basePdata) {
  return GetTasksProgress(baseRequest.taskcontainerid(), baseRequest.grouptypeid(),
                          baseRequest.groupentrytypeid(), basePdata);
}

pdata::TaskProgressEntry* HandlersUtils::GetTaskProgressByRequest(
    const tavrel::BaseTaskRequest& baseRequest,
    pdata::PDataGameBase& basePdata) {
  return GetTaskProgress(baseRequest.taskcontainerid(), baseRequest.grouptypeid(),
                         baseRequest.groupentrytypeid(), baseRequest.taskinvid(), basePdata);
}

// Task ids are numbered separately in each entry, so an id identifies a task only together with
// its container, group and entry.
pdata::TaskProgressEntry* HandlersUtils::GetTaskProgress(uint32_t taskContainerID,
                                                         std::string_view groupTypeID,
                                                         std::string_view groupEntryTypeID,
                                                         uint32_t taskInvID,
                                                         pdata::PDataGameBase& basePdata) {
  pdata::TasksProgress* tasks =
      GetTasksProgress(taskContainerID, groupTypeID, groupEntryTypeID, basePdata);
  if (tasks == nullptr)
    return nullptr;
  return FirstByKey(*tasks->mutable_runningtasks(), taskInvID,
                    [](const pdata::TaskProgressEntry& t) { return t.taskinvid(); });
}

// Finds or appends the group, then the entry. A second call with the same ids returns the same
// entry and adds no duplicate.
pdata::TaskSystemEntryData& HandlersUtils::CheckAndCreate(
    pdata::TaskSystemProgress& taskSystemProgress,
    std::string_view groupTypeId,
    std::string_view entryTypeId,
    std::string_view templateTypeID) {
  auto* group = FirstByKey(
      *taskSystemProgress.mutable_groupsdata(), groupTypeId,
      [](const pdata::TaskSystemGroupData& g) -> const std::string& { return g.grouptypeid(); });
  if (group == nullptr) {
    group = taskSystemProgress.add_groupsdata();
    group->set_grouptypeid(std::string(groupTypeId));
  }
  auto* entry = FirstByKey(
      *group->mutable_groupentries(), entryTypeId,
      [](const pdata::TaskSystemEntryData& e) -> const std::string& { return e.entrytypeid(); });
  if (entry == nullptr) {
    entry = group->add_groupentries();
    entry->set_entrytypeid(std::string(entryTypeId));
  }
  CheckAndCreate(*entry->mutable_tasksprogress(), templateTypeID);
  return *entry;
}

pdata::TasksProgress& HandlersUtils::CheckAndCreate(pdata::TasksProgress& tasksProgress,
                                                    std::string_view templateTypeID) {
  // An empty id leaves the cached template as it was. A new id replaces only the id, so the charge
  // times survive a change of template.
  if (!templateTypeID.empty())
    tasksProgress.mutable_cache()->set_templatetypeid(std::string(templateTypeID));
  return tasksProgress;
}

// The callback may edit the task it is given, but must not add or remove groups, entries or tasks,
// because the loops hold iterators into those lists.
void HandlersUtils::ForEachTask(pdata::TaskSystemProgress* taskSystemProgress,
                                const TaskCallback& callback) {
  if (taskSystemProgress == nullptr)
    return;
  for (auto& group : *taskSystemProgress->mutable_groupsdata()) {
    for (auto& entry : *group.mutable_groupentries()) {
      if (!entry.has_tasksprogress())
        continue;
      for (auto& task : *entry.mutable_tasksprogress()->mutable_runningtasks())
        callback(group.grouptypeid(), entry.entrytypeid(), task);
    }
  }
}

// Absent containers come back as null and are skipped by the overload above. Competitions are not
// part of this walk, so progress recorded through it does not reach their tasks.
void HandlersUtils::ForEachTask(pdata::PDataGameBase& basePdata, const TaskCallback& callback) {
  for (uint32_t container : std::initializer_list<uint32_t>{
           pdata::TaskContainerType_Visitors, pdata::TaskContainerType_RegularMissions,
           pdata::TaskContainerType_PhoneMissions, pdata::TaskContainerType_Narrative,
           pdata::TaskContainerType_PassiveRevenue, pdata::TaskContainerType_Events}) {
    ForEachTask(GetTaskSystemByType(container, basePdata), callback);
  }
}

// Stops at the first match. No presence check is needed, because reading an unset message gives an
// empty default with no running tasks.
bool HandlersUtils::IsAnyTask(const pdata::TaskSystemProgress* taskSystemProgress,
                              const TaskPredicate& callback) {
  if (taskSystemProgress == nullptr)
    return false;
  for (const auto& group : taskSystemProgress->groupsdata()) {
    for (const auto& entry : group.groupentries()) {
      for (const auto& task : entry.tasksprogress().runningtasks()) {
        if (callback(task))
          return true;
      }
    }
  }
  return false;
}

// Drops the tasks and resets the charge time so that the next generation starts without an earlier
// charge. The id counter is kept, so new tasks do not reuse the ids of removed ones.
void HandlersUtils::RemoveRunningRTasksAndClearCache(pdata::TasksProgress& tasksProgress) {
  tasksProgress.clear_runningtasks();
  tasksProgress.mutable_cache()->set_lastchargetime(0);
}

// Starts the clock of a wait sub-task once it is the only one left open. Optional sub-tasks that
// are not completed count as open too and hold the wait back.
bool HandlersUtils::TryRunWaitSubTask(pdata::TaskProgressEntry& taskProgressEntry) {
  pdata::SubTaskProgressEntry* open = nullptr;
  int openCount = 0;
  for (auto& subTask : *taskProgressEntry.mutable_subtasks()) {
    if (subTask.iscompleted() || subTask.tasktype() == pdata::SubTaskTypeEmpty)
      continue;
    open = &subTask;
    ++openCount;
  }
  // The count is tested first because open is null when nothing is left. A start value other than
  // zero means the wait is already running, so repeated calls do not restart it.
  if (openCount != 1 || open->tasktype() != pdata::SubTaskTypeWait ||
      open->startentrycount() != 0) {
    return false;
  }
  open->set_startentrycount(CurrentUtcTimeMs());
  // Turns the remaining count from a duration into an end time in milliseconds: a wait of 60000
  // started at 1000000 ends at 1060000.
  open->set_entrycount(open->entrycount() + CurrentUtcTimeMs());
  // Removes the time limit, so the task cannot expire while the player waits.
  taskProgressEntry.set_finishtime(0);
  return true;
}

// Records one event on the accepted tasks. Remaining counts run down towards zero; the completed
// flags are not touched here.
void HandlersUtils::UpdateSubTaskProgress(pdata::PDataGameBase& basePdata,
                                          pdata::SubTaskType subTaskType,
                                          std::string_view entryTypeId,
                                          uint32_t subCount,
                                          bool isSubOnlyIfEqualOrMore) {
  const bool placement = subTaskType == pdata::SubTaskTypePlaceObjects ||
                         subTaskType == pdata::SubTaskTypeHasEnvObjects ||
                         subTaskType == pdata::SubTaskTypeHasEnvObjectsByTypeTag;
  PlacedCounts placed(basePdata);
  ForEachTask(basePdata, [&](const std::string&, const std::string&,
                             pdata::TaskProgressEntry& task) {
    if (!task.isaccepted())
      return;
    for (auto& subTask : *task.mutable_subtasks()) {
      if (subTask.entrycount() <= 0)
        continue;
      // Owned-object sub-tasks are recounted from the document on any placement event, and the
      // event's key and amount are ignored for them. That is why GenerateTask can ask for a plain
      // recount with an empty key and amount 0.
      if (placement && subTask.tasktype() == pdata::SubTaskTypeHasEnvObjects) {
        Recount(subTask, placed.OfType(subTask.entrytypeid()));
        continue;
      }
      if (placement && subTask.tasktype() == pdata::SubTaskTypeHasEnvObjectsByTypeTag) {
        Recount(subTask, placed.WithTag(subTask.entrytypeid()));
        continue;
      }
      if (subTask.tasktype() != subTaskType || !HasKey(subTask, entryTypeId))
        continue;
      // In this mode an event counts only if it covers the whole remainder: with 5 left, an amount
      // of 3 changes nothing and an amount of 5 finishes the count.
      if (isSubOnlyIfEqualOrMore && subTask.entrycount() > subCount)
        continue;
      // Clamped at zero, so an amount of 5 with 2 left gives 0 and not -3.
      subTask.set_entrycount(subTask.entrycount() < subCount ? 0 : subTask.entrycount() - subCount);
    }
  });
}

}  // namespace CoreGameImpl::Requests::Handlers
