#pragma once
// BM_SubTask_LevelBase: reach a level of the account (the target), for the
// level kinds that differ only in which level they follow. The progress
// follows the level between rebuilds: min(level, target) at every change,
// with readiness recomputed each time. Levels are shown one higher than they
// are counted (a target of 4 reads as 5).
#include "core/properties/EventedProperty.h"
#include "model/subtasks/BM_SubTask.h"

namespace GameModels {

class BM_Account;

class BM_SubTask_LevelBase : public BM_SubTask {
 public:
  using LevelProperty = CoreGame::IEventedProperty<BM_Account, uint32_t>;

  std::optional<std::string> GetUiSubjectName() const override;
  std::optional<std::string> GetUiSmallIconName() const override;
  std::optional<std::string> GetUiDescription() const override;
  std::string GetUiProgressValue() const override;
  std::string GetUiProgressMax() const override;
  float GetUiProgressPercent() const override;

 protected:
  BM_SubTask_LevelBase(uint32_t subTaskId,
                       const pdata::SubTaskProgressEntry& progressEntry,
                       CoreGame::TimeStamp* completeTime,
                       Base::Tasks::BM_Task& parentTask,
                       LevelProperty& followed);
  ~BM_SubTask_LevelBase() override { KillLifeToken(); }

  void UpdateProgress(const pdata::SubTaskProgressEntry&) override {}

 private:
  uint32_t level = 0;
};

}  // namespace GameModels
