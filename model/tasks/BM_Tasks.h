#pragma once
// BM_Tasks: the tasks by config group and entry, wherever they live: one
// combined group per config task-system group (config order), each with one
// combined entry per config entry. Init subscribes to the raw task tree
// (BM_TaskContainers) so that every raw group, entry and task that exists or
// comes later is tracked; a combined entry's EntryTasks lists the tasks of
// all raw entries with its key, in the order they arrived.
// Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/properties/UpdatableObject.h"

namespace GameModels::Base::Tasks {

class BM_CombinedTaskGroup;
class BM_CombinedTaskGroupEntry;

class BM_Tasks final : public CoreGame::UpdatableObject {
 public:
  BM_Tasks();
  ~BM_Tasks() override;

  void Init();

  const std::vector<std::unique_ptr<BM_CombinedTaskGroup>>& TaskGroups() const { return groups; }
  BM_CombinedTaskGroup* TryFindTasksGroup(std::string_view groupTypeId) const;
  // "Not found tasks group! Group: '<id>'" when missing.
  BM_CombinedTaskGroup& FindTasksGroup(std::string_view groupTypeId) const;
  BM_CombinedTaskGroupEntry* TryFindTasksEntry(std::string_view groupTypeId,
                                               std::string_view entryTypeId) const;
  // "Not found tasks group entry! Group: '<g>', Entry: '<e>'" when missing.
  BM_CombinedTaskGroupEntry& FindTasksEntry(std::string_view groupTypeId,
                                            std::string_view entryTypeId) const;

 protected:
  void OnDisposed() override;

 private:
  std::vector<std::unique_ptr<BM_CombinedTaskGroup>> groups;
};

}  // namespace GameModels::Base::Tasks
