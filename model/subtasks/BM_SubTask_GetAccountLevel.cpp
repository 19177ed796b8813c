#include "model/subtasks/BM_SubTask_GetAccountLevel.h"

#include <algorithm>

#include "model/state/BM_Account.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"

namespace GameModels {

BM_SubTask_GetAccountLevel::BM_SubTask_GetAccountLevel(uint32_t id,
                                                       const pdata::SubTaskProgressEntry& entry,
                                                       CoreGame::TimeStamp* taskCompleteTime,
                                                       Base::Tasks::BM_Task& task)
    : BM_SubTask(id, entry, taskCompleteTime, task) {
  MountDetails(nullptr);
  GameModelsRoot::BaseRoot().Account().AccountLevel().ChangeEvent().AddListener(
      WeakCallbacks(), [this](CoreGame::IEventedProperty<BM_Account, uint32_t>* value) {
        level = value->Value();
        SetProgressValue(std::min(level, ProgressMaxNow()));
        UpdateCompleting();
      });
}

std::optional<std::string> BM_SubTask_GetAccountLevel::GetUiSubjectName() const {
  return CardSubject({});
}

std::optional<std::string> BM_SubTask_GetAccountLevel::GetUiSmallIconName() const {
  return viewDataSubTaskDetails ? std::optional<std::string>(viewDataSubTaskDetails->iconname())
                                : std::nullopt;
}

std::optional<std::string> BM_SubTask_GetAccountLevel::GetUiDescription() const {
  return FormatDescription({static_cast<int64_t>(ProgressMaxNow()) + 1});
}

std::string BM_SubTask_GetAccountLevel::GetUiProgressValue() const {
  const int64_t shown = IsCompletedNow() ? ProgressMaxNow() : level;
  return std::to_string(shown + 1);
}

std::string BM_SubTask_GetAccountLevel::GetUiProgressMax() const {
  return std::to_string(static_cast<int64_t>(ProgressMaxNow()) + 1);
}

float BM_SubTask_GetAccountLevel::GetUiProgressPercent() const {
  if (IsCompletedNow())
    return 1.0f;
  return static_cast<float>(static_cast<int64_t>(level) + 1) /
         static_cast<float>(static_cast<int64_t>(ProgressMaxNow()) + 1);
}

}  // namespace GameModels
