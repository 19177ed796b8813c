/*
 * Binds the shared level sub-task to the account level by handing that property to the base
 * constructor, which listens to it and does the rest. The account must already be reachable
 * through the root model when this constructor runs.
 */
#include "model/subtasks/BM_SubTask_GetAccountLevel.h"

#include "pdata/tasks_progress.pb.h"

#include "model/state/BM_Account.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"

namespace GameModels {

BM_SubTask_GetAccountLevel::BM_SubTask_GetAccountLevel(uint32_t id,
                                                       const pdata::SubTaskProgressEntry& entry,
                                                       CoreGame::TimeStamp* taskCompleteTime,
                                                       Base::Tasks::BM_Task& task)
    : BM_SubTask_LevelBase(id,
                           entry,
                           taskCompleteTime,
                           task,
                           GameModelsRoot::BaseRoot().Account().AccountLevel()) {}

}  // namespace GameModels
