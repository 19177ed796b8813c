/*
 * Binds the shared level sub-task to the beauty level: the constructor only selects the property,
 * and the base class follows its changes and formats the card. The root model's account is read
 * during construction, so it has to exist by then.
 */
#include "model/subtasks/BM_SubTask_GetBeautyLevel.h"

#include "pdata/tasks_progress.pb.h"

#include "model/state/BM_Account.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"

namespace GameModels {

BM_SubTask_GetBeautyLevel::BM_SubTask_GetBeautyLevel(uint32_t id,
                                                     const pdata::SubTaskProgressEntry& entry,
                                                     CoreGame::TimeStamp* taskCompleteTime,
                                                     Base::Tasks::BM_Task& task)
    : BM_SubTask_LevelBase(id,
                           entry,
                           taskCompleteTime,
                           task,
                           GameModelsRoot::BaseRoot().Account().BeautyLevel()) {}

}  // namespace GameModels
