#pragma once
// BM_TaskDetailsRandomizer: makes the task-details layers of one task look
// (ViewData_Task). Its descriptions are shuffled once and handed out in a
// cyclic walk, so consecutive tasks get different ones and every one is used
// before any repeats.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/tasks/BM_TaskDetails.h"

namespace client_view_data {
class ViewData_Button;
class ViewData_Task;
class ViewData_TaskDetails;
}  // namespace client_view_data

namespace GameModels::Base::Tasks {

class BM_TaskDetailsRandomizer {
 public:
  static constexpr std::string_view cDefaultViewDataId = "Default";

  BM_TaskDetailsRandomizer(std::string viewDataId, const client_view_data::ViewData_Task* viewData);

  const std::string& ViewDataId() const { return viewDataId; }

  BM_TaskDetails::TaskDetailsInfo GenerateTaskInfo();
  std::optional<std::string> GetNextTaskDescriptionName();
  std::optional<std::string> GetTaskStyleName() const;
  std::optional<std::string> GetTaskHeaderName() const;
  std::optional<std::string> GetTaskBackgroundName() const;
  std::optional<std::string> GetCustomerName() const;
  std::optional<std::string> GetCustomerIconSpriteName() const;
  const client_view_data::ViewData_Button* GetClaimButton() const;
  std::optional<std::string> GetPrefab() const;
  std::optional<std::vector<std::string>> GetGanaratedCustomersGroup() const;

 private:
  const client_view_data::ViewData_TaskDetails* Details() const;

  std::string viewDataId;
  const client_view_data::ViewData_Task* viewData;
  std::optional<std::vector<std::string>> taskDescriptions;
  int32_t taskDescriptionIndex = 0;
};

}  // namespace GameModels::Base::Tasks
