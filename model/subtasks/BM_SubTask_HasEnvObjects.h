#pragma once
// BM_SubTask_HasEnvObjects: have placed objects of a type (EntryTypeId); the rules recompute what
// is missing. The card of BM_SubTask_EnvObjectsBase.
#include "model/subtasks/BM_SubTask_EnvObjectsBase.h"

namespace GameModels {

class BM_SubTask_HasEnvObjects final : public BM_SubTask_EnvObjectsBase {
 public:
  BM_SubTask_HasEnvObjects(uint32_t id,
                           const pdata::SubTaskProgressEntry& entry,
                           CoreGame::TimeStamp* taskCompleteTime,
                           Base::Tasks::BM_Task& task)
      : BM_SubTask_EnvObjectsBase(id, entry, taskCompleteTime, task) {}
  ~BM_SubTask_HasEnvObjects() override { KillLifeToken(); }
};

}  // namespace GameModels
