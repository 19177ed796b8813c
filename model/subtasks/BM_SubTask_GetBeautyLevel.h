#pragma once
// BM_SubTask_GetBeautyLevel: reach a beauty level (the target). The progress follows
// the level between rebuilds: min(level, target) at every change, with
// readiness recomputed each time. Levels are shown one higher than they are
// counted (a target of 4 reads as 5).
#include "model/subtasks/BM_SubTask.h"

namespace GameModels {

class BM_SubTask_GetBeautyLevel final : public BM_SubTask {
 public:
  BM_SubTask_GetBeautyLevel(uint32_t subTaskId,
                            const pdata::SubTaskProgressEntry& progressEntry,
                            CoreGame::TimeStamp* completeTime,
                            Base::Tasks::BM_Task& parentTask);
  ~BM_SubTask_GetBeautyLevel() override { KillLifeToken(); }

  std::optional<std::string> GetUiSubjectName() const override;
  std::optional<std::string> GetUiSmallIconName() const override;
  std::optional<std::string> GetUiDescription() const override;
  std::string GetUiProgressValue() const override;
  std::string GetUiProgressMax() const override;
  float GetUiProgressPercent() const override;

 protected:
  void UpdateProgress(const pdata::SubTaskProgressEntry&) override {}

 private:
  uint32_t level = 0;
};

}  // namespace GameModels
