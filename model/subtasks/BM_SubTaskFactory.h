#pragma once
// BM_SubTaskFactory: makes the sub-task of an entry's kind and fills the
// task's visible list: an order adds its portions (in one batch, not
// itself), an empty sub-task adds nothing, every other kind adds itself. A
// kind outside the 23 is NotImplementedException
// "Not supported sub task type: {0}".
#include <cstdint>
#include <memory>

#include "core/properties/EventedList.h"
#include "model/subtasks/BM_SubTask.h"
#include "model/subtasks/IBM_SubTask.h"

namespace pdata {
class SubTaskProgressEntry;
}  // namespace pdata

namespace GameModels::Base::Tasks {
class BM_Task;
}  // namespace GameModels::Base::Tasks

namespace GameModels {

class BM_SubTaskFactory {
 public:
  using VisibleList = CoreGame::EventedList<Base::Tasks::BM_Task, std::shared_ptr<IBM_SubTask>>;

  BM_SubTaskFactory() = delete;

  static std::shared_ptr<BM_SubTask> CreateSubTask(
      uint32_t subTaskId,
      const pdata::SubTaskProgressEntry& subTaskProgress,
      Base::Tasks::BM_Task& parentTask,
      VisibleList& subTasksList);
};

}  // namespace GameModels
