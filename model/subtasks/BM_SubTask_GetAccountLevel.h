#pragma once
// BM_SubTask_GetAccountLevel: reach a account level (the target); the level road
// of BM_SubTask_LevelBase on the account's AccountLevel.
#include "model/subtasks/BM_SubTask_LevelBase.h"

namespace GameModels {

class BM_SubTask_GetAccountLevel final : public BM_SubTask_LevelBase {
 public:
  BM_SubTask_GetAccountLevel(uint32_t subTaskId,
                             const pdata::SubTaskProgressEntry& progressEntry,
                             CoreGame::TimeStamp* completeTime,
                             Base::Tasks::BM_Task& parentTask);
  ~BM_SubTask_GetAccountLevel() override { KillLifeToken(); }
};

}  // namespace GameModels
