#pragma once
// BM_SubTask_HasResources: hold an amount of a token (EntryTypeId). The
// progress follows the wallet between rebuilds: min(amount, target) at every
// change of the amount, with readiness recomputed each time. The token's
// inventory element and view data must exist.

#include "core/events/WeakRef.h"
#include "model/subtasks/BM_SubTask.h"

namespace client_view_data {
class ViewData_Token;
}  // namespace client_view_data
namespace pdata {
class SubTaskProgressEntry;
}  // namespace pdata

namespace GameModels {
class BM_ValuableElement;
}

namespace GameModels {

class BM_SubTask_HasResources final : public BM_SubTask {
 public:
  BM_SubTask_HasResources(uint32_t subTaskId,
                          const pdata::SubTaskProgressEntry& progressEntry,
                          CoreGame::TimeStamp* completeTime,
                          Base::Tasks::BM_Task& parentTask);
  ~BM_SubTask_HasResources() override { KillLifeToken(); }

  BM_ValuableElement* TargetResourceModel() const { return targetResourceModel.Target(); }
  const client_view_data::ViewData_Token& TargetResourceViewData() const {
    return *targetResourceViewData;
  }

  std::optional<std::string> GetUiSubjectName() const override;
  std::optional<std::string> GetUiSmallIconName() const override;
  std::optional<std::string> GetUiDescription() const override;
  std::string GetUiProgressValue() const override;
  std::string GetUiProgressMax() const override;

 protected:
  void UpdateProgress(const pdata::SubTaskProgressEntry&) override {}

 private:
  CoreGame::WeakRef<BM_ValuableElement> targetResourceModel;
  const client_view_data::ViewData_Token* targetResourceViewData;
};

}  // namespace GameModels
