#pragma once
// BM_SubTask_HasSpiceBoxes: own a number of unlocked spice boxes; the target
// is EntryCount, the progress the unlocked boxes of the inventory, recounted
// on each update.
#include "model/subtasks/BM_SubTask.h"

namespace GameModels {

class BM_SubTask_HasSpiceBoxes final : public BM_SubTask {
 public:
  BM_SubTask_HasSpiceBoxes(uint32_t subTaskId,
                           const pdata::SubTaskProgressEntry& progressEntry,
                           CoreGame::TimeStamp* completeTime,
                           Base::Tasks::BM_Task& parentTask);
  ~BM_SubTask_HasSpiceBoxes() override { KillLifeToken(); }

  std::optional<std::string> GetUiSubjectName() const override;
  std::optional<std::string> GetUiSmallIconName() const override;
  std::optional<std::string> GetUiDescription() const override;

 protected:
  void UpdateProgress(const pdata::SubTaskProgressEntry& entry) override;
};

}  // namespace GameModels
