#pragma once
// BM_SubTask_HasEnvObjectsByTypeTag: have placed objects whose type carries
// the tag (EntryTypeId); progress as the base.
#include "model/subtasks/BM_SubTask.h"

namespace GameModels {

class BM_SubTask_HasEnvObjectsByTypeTag final : public BM_SubTask {
 public:
  BM_SubTask_HasEnvObjectsByTypeTag(uint32_t subTaskId,
                                    const pdata::SubTaskProgressEntry& progressEntry,
                                    CoreGame::TimeStamp* completeTime,
                                    Base::Tasks::BM_Task& parentTask);
  ~BM_SubTask_HasEnvObjectsByTypeTag() override { KillLifeToken(); }

  std::optional<std::string> GetUiSubjectName() const override;
  std::optional<std::string> GetUiSmallIconName() const override;
  std::optional<std::string> GetUiDescription() const override;
};

}  // namespace GameModels
