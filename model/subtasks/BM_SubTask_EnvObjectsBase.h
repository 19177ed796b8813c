#pragma once
// BM_SubTask_EnvObjectsBase: the kinds about placed objects of one type
// (EntryTypeId) that show the same card: the object's view data (which may
// be absent) gives the subject, the icon and the name in the description;
// progress as the base.

#include "model/subtasks/BM_SubTask.h"

namespace client_view_data {
class ViewData_EnvObject;
}  // namespace client_view_data
namespace pdata {
class SubTaskProgressEntry;
}  // namespace pdata

namespace GameModels {

class BM_SubTask_EnvObjectsBase : public BM_SubTask {
 public:
  const client_view_data::ViewData_EnvObject* TargetObjectViewData() const {
    return targetObjectViewData;
  }

  std::optional<std::string> GetUiSubjectName() const override;
  std::optional<std::string> GetUiSmallIconName() const override;
  std::optional<std::string> GetUiDescription() const override;

 protected:
  BM_SubTask_EnvObjectsBase(uint32_t subTaskId,
                            const pdata::SubTaskProgressEntry& progressEntry,
                            CoreGame::TimeStamp* completeTime,
                            Base::Tasks::BM_Task& parentTask);
  ~BM_SubTask_EnvObjectsBase() override { KillLifeToken(); }

 private:
  const client_view_data::ViewData_EnvObject* targetObjectViewData = nullptr;
};

}  // namespace GameModels
