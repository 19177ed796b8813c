/*
 * Merges the entries of several raw task groups into one group with a fixed set of configured
 * entries. The constructor builds those entries and subscribes to them; tracked raw groups then
 * feed them through ProcessAddedEntry and ProcessRemovedEntry. Changes in an entry flow back up
 * into the shared list of active tasks, the best available task and the nearest spawn time. Init
 * is a separate step that connects the group to the inventory and initializes the entries.
 */
#include "model/tasks/BM_CombinedTaskGroup.h"

#include <algorithm>
#include <limits>

#include "config_game/config_simple_token_types.pb.h"
#include "config_game/config_task_system.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "core/text/CompositeFormatter.h"
#include "model/commerce/M_OperationsMediator.h"
#include "model/commerce/ModelRequester.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/state/BM_Root.h"
#include "model/state/BM_Utils.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/ModelLookups.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_TaskGroup.h"
#include "model/tasks/BM_TaskGroupEntry.h"
#include "shell/config/GameConfigsAccessor.h"

namespace GameModels::Base::Tasks {

// Only a pointer to the config is kept, so the config must outlive this group. The list and
// property objects are created before the entry loop because the listeners added there write to
// them.
BM_CombinedTaskGroup::BM_CombinedTaskGroup(std::string groupId,
                                           const config_game::TaskSystem_Group& config)
    : taskGroupId(std::move(groupId)), staticData(&config) {
  groupEntries = std::make_unique<EntriesList>(this, false);
  activeTasks = std::make_unique<TasksList>(this, false);
  bestAvailableTask =
      std::make_unique<CoreGame::EventedProperty<BM_CombinedTaskGroup, TaskPtr>>(this);
  maxCountToCreate =
      std::make_unique<CoreGame::EventedProperty<BM_CombinedTaskGroup, int32_t>>(0, this);
  nextTaskNearestSpawnTime =
      std::make_unique<CoreGame::EventedProperty<BM_CombinedTaskGroup, uint32_t>>(0u, this);
  // Without a configured price the pointer stays null, which tells "no price" apart from an empty
  // one.
  if (config.has_regenerationprice())
    regenerationPrice = std::make_unique<BM_PriceList_InGame>(&config.regenerationprice());

  // Uses the member, since the groupId parameter has been moved from.
  const auto& entries =
      CoreGameImpl::GameConfigsAccessor::Instance()->TaskSystemGroupEntries(taskGroupId);
  for (const auto& [key, entryConfig] : entries) {
    auto entry = std::make_shared<BM_CombinedTaskGroupEntry>(key, entryConfig, *this);
    groupEntries->Add(entry);
    using TaskEvent = CoreGame::IEventedProperty<BM_CombinedTaskGroupEntry, TaskPtr>;
    using TimeEvent = CoreGame::IEventedProperty<BM_CombinedTaskGroupEntry, uint32_t>;
    entry->ActiveTasks().InstantAddedEvent().AddListener(
        WeakCallbacks(), [this](TaskPtr task) { activeTasks->Add(std::move(task)); });
    entry->ActiveTasks().InstantRemoveEvent().AddListener(
        WeakCallbacks(), [this](TaskPtr task) { activeTasks->Remove(task); });
    entry->BestAvailableTask().InstantChangeEvent().AddListener(
        WeakCallbacks(), [this](TaskEvent*) { UpdateBestTask(); }, false);
    entry->NextTaskNearestSpawnTime().InstantChangeEvent().AddListener(
        WeakCallbacks(), [this](TimeEvent*) { UpdateNextSpawnTime(); }, false);
  }
}

BM_CombinedTaskGroup::~BM_CombinedTaskGroup() {
  KillLifeToken();
}

// Counts all tasks held by the entries, not just the active ones; a group without entries gives
// false.
bool BM_CombinedTaskGroup::IsHaveAnyTask() const {
  return std::any_of(groupEntries->Elements().begin(), groupEntries->Elements().end(),
                     [](const auto& entry) { return entry->EntryTasks().Count() != 0; });
}

void BM_CombinedTaskGroup::Init() {
  // Groups without configured counts get no listener, and their maxCountToCreate stays at its
  // initial 0.
  if (staticData->subtaskcounttocreate_size() > 0) {
    using Map = BM_SimpleTokens::AvailableMap::Map;
    GameModelsRoot::BmInventory().SimpleTokens().AvailableSimpleTokens().AddedEvent().AddListener(
        WeakCallbacks(), [this](const Map&) {
          BM_Utils& utils = GameModelsRoot::BaseRoot().Utils();
          // The calculation is skipped while there is no base data, and the previous count stands.
          if (utils.BasePdata() == nullptr)
            return;
          maxCountToCreate->SetValue(utils.CalculateSubTaskCountToCreate(*this));
        });
  }
  for (const auto& entry : groupEntries->Elements())
    entry->Init();
}

BM_CombinedTaskGroupEntry* BM_CombinedTaskGroup::TryFindTasksEntry(
    const std::string& entryTypeId) const {
  for (const auto& entry : groupEntries->Elements()) {
    if (entry->TaskGroupEntryId() == entryTypeId)
      return entry.get();
  }
  return nullptr;
}

// For callers that require the entry: a missing id throws with both ids in the message, where
// TryFindTasksEntry returns null.
BM_CombinedTaskGroupEntry& BM_CombinedTaskGroup::FindTasksEntry(
    const std::string& entryTypeId) const {
  if (BM_CombinedTaskGroupEntry* entry = TryFindTasksEntry(entryTypeId))
    return *entry;
  throw CoreGame::NullReferenceException(CoreGame::CompositeFormatter::Format(
      "Not found tasks group entry! Group: '{0}', Entry: '{1}'", {taskGroupId, entryTypeId}));
}

// The order of groupEntries is the priority; tasks are not compared with each other. If the first
// entry has no task, the second offers task 7 and the third task 9, the result is task 7. When no
// entry has one, null is published, which clears the earlier choice.
void BM_CombinedTaskGroup::UpdateBestTask() {
  TaskPtr best;
  for (const auto& entry : groupEntries->Elements()) {
    if (const TaskPtr& task = entry->BestAvailableTask().Value()) {
      best = task;
      break;
    }
  }
  bestAvailableTask->SetValue(std::move(best));
}

void BM_CombinedTaskGroup::UpdateNextSpawnTime() {
  // Starts at the largest value so that any entry's time can replace it: times of 500 and 300 give
  // 300. With no entries the result stays 4294967295, while the property holds 0 until the first
  // recalculation. An entry that reports 0 brings the whole result to 0.
  uint32_t nearest = std::numeric_limits<uint32_t>::max();
  for (const auto& entry : groupEntries->Elements())
    nearest = std::min(nearest, entry->NextTaskNearestSpawnTime().Value());
  nextTaskNearestSpawnTime->SetValue(nearest);
}

// The raw group is held by plain pointer and is not owned, so it has to stay alive until
// RemoveTrackingGroup has been called for it.
void BM_CombinedTaskGroup::AddTrackingGroup(BM_TaskGroup& rawGroup) {
  sourceTaskGroups.push_back(&rawGroup);
  using Pair = BM_TaskGroup::EntriesDictionary::KeyValuePair;
  rawGroup.TaskEntries().InstantAddedEvent().AddListener(
      WeakCallbacks(), [this](const Pair& pair) { ProcessAddedEntry(*pair.second); });
  rawGroup.TaskEntries().InstantRemoveEvent().AddListener(
      WeakCallbacks(), [this](const Pair& pair) { ProcessRemovedEntry(*pair.second); }, false);
}

void BM_CombinedTaskGroup::RemoveTrackingGroup(BM_TaskGroup& rawGroup) {
  std::erase(sourceTaskGroups, &rawGroup);
  // Dropping the listeners raises no remove events, so the entries still in the raw group are
  // detached by hand. Without this loop the combined entries would go on tracking them. The raw
  // group must therefore still hold its entries when this is called.
  for (const auto& [key, entry] : rawGroup.TaskEntries().Elements())
    ProcessRemovedEntry(*entry);
  WeakCallbacks().ClearListeners(rawGroup.TaskEntries().InstantAddedEvent());
  WeakCallbacks().ClearListeners(rawGroup.TaskEntries().InstantRemoveEvent());
}

// Matches raw and combined entries by id. Each raw entry needs a configured counterpart in this
// group; an unknown id throws, both when an entry is added and when it is removed.
BM_CombinedTaskGroupEntry& BM_CombinedTaskGroup::EntryFor(const BM_TaskGroupEntry& rawEntry) const {
  if (BM_CombinedTaskGroupEntry* entry = TryFindTasksEntry(rawEntry.TaskGroupEntryId()))
    return *entry;
  throw CoreGame::InvalidOperationException("Sequence contains no matching element");
}

void BM_CombinedTaskGroup::ProcessAddedEntry(BM_TaskGroupEntry& rawEntry) {
  EntryFor(rawEntry).AddTrackingEntry(rawEntry);
}

void BM_CombinedTaskGroup::ProcessRemovedEntry(BM_TaskGroupEntry& rawEntry) {
  EntryFor(rawEntry).RemoveTrackingEntry(rawEntry);
}

// Works from its parameters alone; taskGroupId here hides the member of the same name. The uid
// joins group and container, so group "daily" in container 3 gives "RegenerateGroupTasks:daily:3",
// and the same group in another container is a separate operation.
M_AbstractOperationData& BM_CombinedTaskGroup::GetOperationData_RegenerateTasks(
    const std::string& taskGroupId,
    uint32_t taskContainerId) {
  const std::string uid = CoreGame::CompositeFormatter::Format("RegenerateGroupTasks:{0}:{1}",
                                                               {taskGroupId, taskContainerId});
  // The request is built when the callback runs, not here. Both values are captured by copy
  // because the reference parameter may be gone by then.
  return M_OperationsMediator::Instance().GetOperationData(
      uid, [taskGroupId, taskContainerId]() -> M_AbstractOperationData::RequestPtr {
        tavrel::RegenerateTasksRequest request;
        auto* group = request.add_groupsdata();
        group->set_taskcontainerid(taskContainerId);
        group->set_grouptypeid(taskGroupId);
        return ModelRequester().Add(std::move(request));
      });
}

}  // namespace GameModels::Base::Tasks
