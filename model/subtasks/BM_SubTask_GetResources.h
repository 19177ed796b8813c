#pragma once
// BM_SubTask_GetResources: gain an amount of a token (EntryTypeId);
// progress as the base, shown as the wallet shows the token ("gold" in
// hundredths). The token's view data may be absent.

#include "model/subtasks/BM_SubTask.h"

namespace client_view_data {
class ViewData_Token;
}  // namespace client_view_data
namespace pdata {
class SubTaskProgressEntry;
}  // namespace pdata

namespace GameModels {

class BM_SubTask_GetResources final : public BM_SubTask {
 public:
  BM_SubTask_GetResources(uint32_t subTaskId,
                          const pdata::SubTaskProgressEntry& progressEntry,
                          CoreGame::TimeStamp* completeTime,
                          Base::Tasks::BM_Task& parentTask);
  ~BM_SubTask_GetResources() override { KillLifeToken(); }

  const client_view_data::ViewData_Token* TargetResourceViewData() const {
    return targetResourceViewData;
  }

  std::optional<std::string> GetUiSubjectName() const override;
  std::optional<std::string> GetUiSmallIconName() const override;
  std::optional<std::string> GetUiDescription() const override;
  std::string GetUiProgressValue() const override;
  std::string GetUiProgressMax() const override;

 private:
  const client_view_data::ViewData_Token* targetResourceViewData = nullptr;
};

}  // namespace GameModels
