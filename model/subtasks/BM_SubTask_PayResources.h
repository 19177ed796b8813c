#pragma once
// BM_SubTask_PayResources: pay prices in a token (EntryTypeId); progress as
// the base. PayPrice is the target amount of the token, built once.
#include <memory>

#include "model/subtasks/BM_SubTask.h"

namespace client_view_data {
class ViewData_Token;
}  // namespace client_view_data
namespace pdata {
class SubTaskProgressEntry;
}  // namespace pdata

namespace GameModels {

class BM_SubTask_PayResources final : public BM_SubTask {
 public:
  BM_SubTask_PayResources(uint32_t subTaskId,
                          const pdata::SubTaskProgressEntry& progressEntry,
                          CoreGame::TimeStamp* completeTime,
                          Base::Tasks::BM_Task& parentTask);
  ~BM_SubTask_PayResources() override { KillLifeToken(); }

  const client_view_data::ViewData_Token* TargetResourceViewData() const {
    return targetResourceViewData;
  }
  BM_PriceList_InGame& PayPrice() const { return *payPrice; }

  std::optional<std::string> GetUiSubjectName() const override;
  std::optional<std::string> GetUiSmallIconName() const override;
  std::optional<std::string> GetUiDescription() const override;

 private:
  const client_view_data::ViewData_Token* targetResourceViewData = nullptr;
  std::unique_ptr<BM_PriceList_InGame> payPrice;
};

}  // namespace GameModels
