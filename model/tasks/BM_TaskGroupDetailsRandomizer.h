#pragma once
// BM_TaskGroupDetailsRandomizer: the looks of a task group's tasks. Its
// custom look ids are shuffled once and handed out in a cyclic walk to
// generated tasks; a narrative task (whose unique id names a stage) takes
// the stage's own look, a unique id that is no stage takes none. Each custom
// id keeps its own description walk. The group's entry of the tasks view
// data and its DefaultTaskDetails must exist.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/tasks/BM_TaskDetails.h"
#include "model/tasks/BM_TaskDetailsRandomizer.h"

namespace client_view_data {
class ViewData_GroupTaskDetails;
}  // namespace client_view_data

namespace GameModels::Base::Tasks {

class BM_TaskGroupDetailsRandomizer {
 public:
  explicit BM_TaskGroupDetailsRandomizer(std::string taskGroupId);

  const std::string& TaskGroupId() const { return taskGroupId; }
  const client_view_data::ViewData_GroupTaskDetails& ViewData() const { return *viewData; }

  std::unique_ptr<BM_TaskDetails> GenerateTaskDetails(const std::string& taskUniqueID);
  std::optional<BM_TaskDetails::TaskDetailsInfo> GenerateCustomTaskDetails(
      const std::optional<std::string>& detailsViewId);
  std::optional<std::string> GetNextTaskCustomViewDataId();

 private:
  std::string taskGroupId;
  const client_view_data::ViewData_GroupTaskDetails* viewData;
  std::vector<std::string> customTaskDetailsView;
  int32_t taskCustomDataIndex = 0;
  std::unique_ptr<BM_TaskDetailsRandomizer> defaultTaskDetailsRandomizer;
  std::map<std::string, std::unique_ptr<BM_TaskDetailsRandomizer>> detailsRandomizers;
};

}  // namespace GameModels::Base::Tasks
