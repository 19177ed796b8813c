#pragma once
// BM_SubTask_OpenChests: open chests of the listed ids (EntryTypeIds); progress as the base.
#include "model/subtasks/BM_SubTask.h"

namespace GameModels {

class BM_SubTask_OpenChests final : public BM_SubTask {
 public:
  BM_SubTask_OpenChests(uint32_t subTaskId,
                        const pdata::SubTaskProgressEntry& progressEntry,
                        CoreGame::TimeStamp* completeTime,
                        Base::Tasks::BM_Task& parentTask);
  ~BM_SubTask_OpenChests() override { KillLifeToken(); }
  std::optional<std::string> GetUiSubjectName() const override;
  std::optional<std::string> GetUiSmallIconName() const override;
  std::optional<std::string> GetUiDescription() const override;
};

}  // namespace GameModels
