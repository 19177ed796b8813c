#pragma once
// BM_SubTask_Empty: a branch of a narrative stage that its cutscene chooses:
// no progress (0 of 0), never ready, not shown in the task's visible list.
#include "model/subtasks/BM_SubTask.h"

namespace GameModels {

class BM_SubTask_Empty final : public BM_SubTask {
 public:
  BM_SubTask_Empty(uint32_t id,
                   const pdata::SubTaskProgressEntry& progressEntry,
                   CoreGame::TimeStamp* taskCompleteTime,
                   Base::Tasks::BM_Task& task)
      : BM_SubTask(id, progressEntry, taskCompleteTime, task) {
    SetProgressMax(0);
  }
  ~BM_SubTask_Empty() override { KillLifeToken(); }

 protected:
  void UpdateProgress(const pdata::SubTaskProgressEntry&) override { SetProgressValue(0); }
  bool IsReadyForComplete_Impl() const override { return false; }
};

}  // namespace GameModels
