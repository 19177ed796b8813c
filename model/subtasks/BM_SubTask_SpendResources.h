#pragma once
// BM_SubTask_SpendResources: pay an amount of a token that the player
// completes by a button (the complete operation); never ready by progress.
// Each update takes the entry's target as ProgressMax and as SpendPrice; the
// progress is the target once completed, else 0.
#include <memory>

#include "model/subtasks/BM_SubTask.h"

namespace client_view_data {
class ViewData_Token;
}  // namespace client_view_data
namespace pdata {
class SubTaskProgressEntry;
}  // namespace pdata

namespace GameModels {

class BM_SubTask_SpendResources final : public BM_SubTask {
 public:
  BM_SubTask_SpendResources(uint32_t subTaskId,
                            const pdata::SubTaskProgressEntry& progressEntry,
                            CoreGame::TimeStamp* completeTime,
                            Base::Tasks::BM_Task& parentTask);
  ~BM_SubTask_SpendResources() override { KillLifeToken(); }

  const client_view_data::ViewData_Token* TargetResourceViewData() const {
    return targetResourceViewData;
  }
  BM_PriceList_InGame& SpendPrice() const { return *spendPrice; }

  void UpdateData(const pdata::SubTaskProgressEntry& entry) override;
  std::optional<std::string> GetUiSubjectName() const override;
  std::optional<std::string> GetUiSmallIconName() const override;
  std::optional<std::string> GetUiDescription() const override;
  std::string GetUiProgressValue() const override;
  std::string GetUiProgressMax() const override;

 protected:
  void UpdateProgress(const pdata::SubTaskProgressEntry& entry) override;
  bool IsReadyForComplete_Impl() const override { return false; }

 private:
  const client_view_data::ViewData_Token* targetResourceViewData = nullptr;
  std::unique_ptr<BM_PriceList_InGame> spendPrice;
};

}  // namespace GameModels
