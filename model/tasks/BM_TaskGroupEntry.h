#pragma once
// BM_TaskGroupEntry: one entry of a group with its tasks progress (made with
// the entry, never replaced). An entry the document stops listing stays, its
// template cache reset and its tasks removed by the pass.
#include <memory>
#include <string>

#include "core/events/WeakRef.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableObject.h"

namespace pdata {
class TaskSystemEntryData;
}  // namespace pdata

namespace GameModels::Base::Tasks {

class BM_TaskGroup;
class BM_TasksProgress;

class BM_TaskGroupEntry final : public CoreGame::UpdatableObject,
                                public CoreGame::IUpdatableObject<pdata::TaskSystemEntryData> {
 public:
  BM_TaskGroupEntry(std::string entryTypeId, BM_TaskGroup& parentGroup);
  ~BM_TaskGroupEntry() override;

  const std::string& TaskGroupEntryId() const { return taskGroupEntryId; }
  BM_TasksProgress& TasksProgress() const { return *tasksProgress; }
  BM_TaskGroup* ParentTaskGroup() const { return parentTaskGroup.Target(); }

  bool IsValidData(const pdata::TaskSystemEntryData&) override { return true; }
  void UpdateData(const pdata::TaskSystemEntryData& record) override;
  bool Reset() override;

 protected:
  void OnDisposed() override;

 private:
  std::string taskGroupEntryId;
  CoreGame::WeakRef<BM_TaskGroup> parentTaskGroup;
  std::unique_ptr<BM_TasksProgress> tasksProgress;
};

}  // namespace GameModels::Base::Tasks
