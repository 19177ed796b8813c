#pragma once
// BM_SubTask_GetBeautyLevel: reach a beauty level (the target); the level road
// of BM_SubTask_LevelBase on the account's BeautyLevel.
#include "model/subtasks/BM_SubTask_LevelBase.h"

namespace GameModels {

class BM_SubTask_GetBeautyLevel final : public BM_SubTask_LevelBase {
 public:
  BM_SubTask_GetBeautyLevel(uint32_t subTaskId,
                            const pdata::SubTaskProgressEntry& progressEntry,
                            CoreGame::TimeStamp* completeTime,
                            Base::Tasks::BM_Task& parentTask);
  ~BM_SubTask_GetBeautyLevel() override { KillLifeToken(); }
};

}  // namespace GameModels
