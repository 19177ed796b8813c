#pragma once
// BM_CombinedTaskGroupEntry: the tasks of every tracked raw entry with this
// key. EntryTasks (evented, not owning) gains a task when its raw tasks
// dictionary adds it (instant event, inside the pass) and loses it when the
// dictionary removes it; its batched events fire at the flush.
#include <memory>
#include <string>
#include <vector>

#include "config_game/config_task_system.pb.h"

#include "core/events/WeakRef.h"
#include "core/properties/EventedList.h"
#include "core/properties/UpdatableObject.h"
#include "model/tasks/BM_Task.h"

namespace GameModels::Base::Tasks {

class BM_CombinedTaskGroup;
class BM_Task;
class BM_TaskGroupEntry;
class BM_TasksProgress;

class BM_CombinedTaskGroupEntry final : public CoreGame::UpdatableObject {
 public:
  using TaskList = CoreGame::EventedList<BM_CombinedTaskGroupEntry, std::shared_ptr<BM_Task>>;

  BM_CombinedTaskGroupEntry(std::string entryTypeId,
                            const config_game::TaskSystem_Entry& staticData,
                            BM_CombinedTaskGroup& parentTasksGroup);
  ~BM_CombinedTaskGroupEntry() override;

  const std::string& TaskGroupEntryId() const { return entryTypeIdValue; }
  const config_game::TaskSystem_Entry& StaticData() const { return *staticDataValue; }
  TaskList& EntryTasks() { return entryTasks; }
  BM_CombinedTaskGroup* ParentTasksGroup() const { return parent.Target(); }

  void AddTrackingEntry(BM_TaskGroupEntry& entry);
  void RemoveTrackingEntry(BM_TaskGroupEntry& entry);

 private:
  std::string entryTypeIdValue;
  const config_game::TaskSystem_Entry* staticDataValue;
  CoreGame::WeakRef<BM_CombinedTaskGroup> parent;
  std::vector<CoreGame::WeakRef<BM_TasksProgress>> sourceTasksProgresses;
  TaskList entryTasks{this, false};
};

}  // namespace GameModels::Base::Tasks
