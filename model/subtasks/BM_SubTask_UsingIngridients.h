#pragma once
// BM_SubTask_UsingIngridients: serve dishes whose recipe uses one of the
// listed ingredients (EntryTypeIds); progress as the base. Every listed
// token's view data must exist. Skipping follows the placed appliances: for
// each listed ingredient token, at each batch of placed objects, whether
// some appliance stores it (the last such token's answer stands).
#include <vector>

#include "model/subtasks/BM_SubTask.h"

namespace client_view_data {
class ViewData_Token;
}  // namespace client_view_data
namespace pdata {
class SubTaskProgressEntry;
}  // namespace pdata

namespace GameModels {

class BM_SubTask_UsingIngridients final : public BM_SubTask {
 public:
  BM_SubTask_UsingIngridients(uint32_t subTaskId,
                              const pdata::SubTaskProgressEntry& progressEntry,
                              CoreGame::TimeStamp* completeTime,
                              Base::Tasks::BM_Task& parentTask);
  ~BM_SubTask_UsingIngridients() override { KillLifeToken(); }

  const std::vector<const client_view_data::ViewData_Token*>& TargetResourceViewDatas() const {
    return targetResourceViewDatas;
  }

  std::optional<std::string> GetUiSubjectName() const override;
  std::optional<std::string> GetUiSmallIconName() const override;
  std::optional<std::string> GetUiDescription() const override;

 private:
  void UpdateCanSkip(const std::string& tokenTypeId);

  std::vector<const client_view_data::ViewData_Token*> targetResourceViewDatas;
};

}  // namespace GameModels
