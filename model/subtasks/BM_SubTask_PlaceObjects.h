#pragma once
// BM_SubTask_PlaceObjects: place objects of a type (EntryTypeId). The card of
// BM_SubTask_EnvObjectsBase.
#include "model/subtasks/BM_SubTask_EnvObjectsBase.h"

namespace GameModels {

class BM_SubTask_PlaceObjects final : public BM_SubTask_EnvObjectsBase {
 public:
  BM_SubTask_PlaceObjects(uint32_t id,
                          const pdata::SubTaskProgressEntry& entry,
                          CoreGame::TimeStamp* taskCompleteTime,
                          Base::Tasks::BM_Task& task)
      : BM_SubTask_EnvObjectsBase(id, entry, taskCompleteTime, task) {}
  ~BM_SubTask_PlaceObjects() override { KillLifeToken(); }
};

}  // namespace GameModels
