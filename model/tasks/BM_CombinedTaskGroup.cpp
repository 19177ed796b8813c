#include "model/tasks/BM_CombinedTaskGroup.h"

#include "core/Exceptions.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_TaskGroup.h"
#include "model/tasks/BM_TaskGroupEntry.h"
#include "shell/config/GameConfigsAccessor.h"

namespace GameModels::Base::Tasks {

BM_CombinedTaskGroup::BM_CombinedTaskGroup(std::string taskGroupId,
                                           const config_game::TaskSystem_Group& staticData)
    : taskGroupIdValue(std::move(taskGroupId)), staticDataValue(&staticData) {
  // The entries in payload order, as the accessor keeps them.
  const auto& entries =
      CoreGameImpl::GameConfigsAccessor::Instance()->TaskSystemGroupEntries(taskGroupIdValue);
  groupEntries.reserve(entries.size());
  for (const auto& [key, entry] : entries)
    groupEntries.push_back(std::make_unique<BM_CombinedTaskGroupEntry>(key, entry, *this));
}

BM_CombinedTaskGroup::~BM_CombinedTaskGroup() = default;

BM_CombinedTaskGroupEntry* BM_CombinedTaskGroup::TryFindTasksEntry(
    std::string_view entryTypeId) const {
  for (const auto& entry : groupEntries) {
    if (entry->TaskGroupEntryId() == entryTypeId)
      return entry.get();
  }
  return nullptr;
}

BM_CombinedTaskGroupEntry& BM_CombinedTaskGroup::FindTasksEntry(
    std::string_view entryTypeId) const {
  if (BM_CombinedTaskGroupEntry* entry = TryFindTasksEntry(entryTypeId))
    return *entry;
  throw CoreGame::NullReferenceException("Not found tasks group entry! Group: '" +
                                         taskGroupIdValue + "', Entry: '" +
                                         std::string(entryTypeId) + "'");
}

void BM_CombinedTaskGroup::AddTrackingGroup(BM_TaskGroup& group) {
  using Pair = BM_TaskGroup::Entries::KeyValuePair;
  group.TaskEntries().InstantAddedEvent().AddListener(
      WeakCallbacks(), CoreGame::Callback<const Pair&>(
                           this, [this](const Pair& added) { ProcessAddedEntry(*added.second); }));
  group.TaskEntries().InstantRemoveEvent().AddListener(
      WeakCallbacks(), CoreGame::Callback<const Pair&>(this, [this](const Pair& removed) {
        ProcessRemovedEntry(*removed.second);
      }));
}

void BM_CombinedTaskGroup::RemoveTrackingGroup(BM_TaskGroup& group) {
  for (const auto& [key, entry] : group.TaskEntries().Elements())
    ProcessRemovedEntry(*entry);
  WeakCallbacks().ClearListeners(group.TaskEntries().InstantAddedEvent());
  WeakCallbacks().ClearListeners(group.TaskEntries().InstantRemoveEvent());
}

void BM_CombinedTaskGroup::ProcessAddedEntry(BM_TaskGroupEntry& entry) {
  FindTasksEntry(entry.TaskGroupEntryId()).AddTrackingEntry(entry);
}

void BM_CombinedTaskGroup::ProcessRemovedEntry(BM_TaskGroupEntry& entry) {
  FindTasksEntry(entry.TaskGroupEntryId()).RemoveTrackingEntry(entry);
}

void BM_CombinedTaskGroup::OnDisposed() {
  for (auto& entry : groupEntries)
    entry->Dispose();
}

}  // namespace GameModels::Base::Tasks
