#pragma once
// BM_SubTask_PlaceObjects: place objects of a type (EntryTypeId); progress as the base.
// The object's view data may be absent.
#include "client_view_data/view_data_env_objects.pb.h"

#include "model/subtasks/BM_SubTask.h"

namespace GameModels {

class BM_SubTask_PlaceObjects final : public BM_SubTask {
 public:
  BM_SubTask_PlaceObjects(uint32_t subTaskId,
                          const pdata::SubTaskProgressEntry& progressEntry,
                          CoreGame::TimeStamp* completeTime,
                          Base::Tasks::BM_Task& parentTask);
  ~BM_SubTask_PlaceObjects() override { KillLifeToken(); }

  const client_view_data::ViewData_EnvObject* TargetObjectViewData() const {
    return targetObjectViewData;
  }

  std::optional<std::string> GetUiSubjectName() const override;
  std::optional<std::string> GetUiSmallIconName() const override;
  std::optional<std::string> GetUiDescription() const override;

 private:
  const client_view_data::ViewData_EnvObject* targetObjectViewData = nullptr;
};

}  // namespace GameModels
