#pragma once
// BM_SubTask_CompleteTasksWithSpices: complete tasks of the listed groups
// whose order holds a dish made with a spice. Its details come from its own
// member of the view data.
#include "model/subtasks/BM_SubTask_CompleteTasks.h"

namespace GameModels {

class BM_SubTask_CompleteTasksWithSpices final : public BM_SubTask_CompleteTasks {
 public:
  using BM_SubTask_CompleteTasks::BM_SubTask_CompleteTasks;
  ~BM_SubTask_CompleteTasksWithSpices() override { KillLifeToken(); }
};

}  // namespace GameModels
