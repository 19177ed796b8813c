#pragma once
// BM_SubTask_HasAreas: have the listed areas opened (EntryTypeIds); the
// target is their number, the progress how many are opened, recounted on
// each update.
#include "model/subtasks/BM_SubTask.h"

namespace GameModels {

class BM_SubTask_HasAreas final : public BM_SubTask {
 public:
  BM_SubTask_HasAreas(uint32_t subTaskId,
                      const pdata::SubTaskProgressEntry& progressEntry,
                      CoreGame::TimeStamp* completeTime,
                      Base::Tasks::BM_Task& parentTask);
  ~BM_SubTask_HasAreas() override { KillLifeToken(); }

  std::optional<std::string> GetUiSubjectName() const override { return std::string(); }
  std::optional<std::string> GetUiSmallIconName() const override;
  std::optional<std::string> GetUiDescription() const override { return FormatDescription({}); }

 protected:
  void UpdateProgress(const pdata::SubTaskProgressEntry& entry) override;
};

}  // namespace GameModels
