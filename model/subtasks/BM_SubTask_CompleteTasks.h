#pragma once
// BM_SubTask_CompleteTasks: complete tasks of the listed groups (EntryTypeIds); progress as the
// base.
#include "model/subtasks/BM_SubTask.h"

namespace GameModels {

class BM_SubTask_CompleteTasks : public BM_SubTask {
 public:
  BM_SubTask_CompleteTasks(uint32_t subTaskId,
                           const pdata::SubTaskProgressEntry& progressEntry,
                           CoreGame::TimeStamp* completeTime,
                           Base::Tasks::BM_Task& parentTask);
  ~BM_SubTask_CompleteTasks() override { KillLifeToken(); }
  std::optional<std::string> GetUiSubjectName() const override;
  std::optional<std::string> GetUiSmallIconName() const override;
  std::optional<std::string> GetUiDescription() const override;
};

}  // namespace GameModels
