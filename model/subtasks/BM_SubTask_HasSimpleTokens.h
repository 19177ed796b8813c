#pragma once
// BM_SubTask_HasSimpleTokens: hold the listed simple tokens (EntryTypeIds);
// the target is their number, the progress how many are set, recounted on
// each update.
#include "model/subtasks/BM_SubTask.h"

namespace GameModels {

class BM_SubTask_HasSimpleTokens final : public BM_SubTask {
 public:
  BM_SubTask_HasSimpleTokens(uint32_t subTaskId,
                             const pdata::SubTaskProgressEntry& progressEntry,
                             CoreGame::TimeStamp* completeTime,
                             Base::Tasks::BM_Task& parentTask);
  ~BM_SubTask_HasSimpleTokens() override { KillLifeToken(); }

  std::optional<std::string> GetUiSubjectName() const override;
  std::optional<std::string> GetUiSmallIconName() const override;
  std::optional<std::string> GetUiDescription() const override;

 protected:
  void UpdateProgress(const pdata::SubTaskProgressEntry& entry) override;
};

}  // namespace GameModels
