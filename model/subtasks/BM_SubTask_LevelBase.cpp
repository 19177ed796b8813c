/*
 * Follows an account level property and shows it as progress toward a target level. The change
 * callback stores the raw level, sets the capped progress and then rechecks completion. Levels are
 * stored from zero and shown from one, so the text and percent methods add 1 to both the level and
 * the target.
 */
#include "model/subtasks/BM_SubTask_LevelBase.h"

#include <algorithm>

#include "client_view_data/view_data_tasks.pb.h"
#include "pdata/tasks_progress.pb.h"

#include "model/state/BM_Account.h"
#include "schemas/view_rules/TaskCardSubTaskTexts.h"

namespace GameModels {

BM_SubTask_LevelBase::BM_SubTask_LevelBase(uint32_t id,
                                           const pdata::SubTaskProgressEntry& entry,
                                           CoreGame::TimeStamp* taskCompleteTime,
                                           Base::Tasks::BM_Task& task,
                                           LevelProperty& followed)
    : BM_SubTask(id, entry, taskCompleteTime, task) {
  MountDetails(nullptr);
  // The callback uses a raw this, so its registration is tied to the object's life through
  // WeakCallbacks.
  followed.ChangeEvent().AddListener(WeakCallbacks(), [this](LevelProperty* value) {
    level = value->Value();
    // Progress is capped at the target, while the member keeps the uncapped level for display.
    SetProgressValue(std::min(level, ProgressMaxNow()));
    UpdateCompleting();
  });
}

std::optional<std::string> BM_SubTask_LevelBase::GetUiSubjectName() const {
  return CardSubject({});
}

std::optional<std::string> BM_SubTask_LevelBase::GetUiSmallIconName() const {
  return viewDataSubTaskDetails ? std::optional<std::string>(viewDataSubTaskDetails->iconname())
                                : std::nullopt;
}

std::optional<std::string> BM_SubTask_LevelBase::GetUiDescription() const {
  // Widening before adding 1 keeps the largest 32-bit target from wrapping to 0. A stored target
  // of 4 is described as level 5.
  return FormatDescription({static_cast<int64_t>(ProgressMaxNow()) + 1});
}

std::string BM_SubTask_LevelBase::GetUiProgressValue() const {
  const int64_t shown = IsCompletedNow() ? ProgressMaxNow() : level;
  return std::to_string(shown + 1);
}

std::string BM_SubTask_LevelBase::GetUiProgressMax() const {
  return std::to_string(static_cast<int64_t>(ProgressMaxNow()) + 1);
}

float BM_SubTask_LevelBase::GetUiProgressPercent() const {
  if (IsCompletedNow())
    return 1.0f;
  // Both sides are shifted by 1 to match the shown numbers: level 2 of target 4 gives 3 / 5 = 0.6.
  // The shift also keeps the divisor at 1 or more when the target is 0.
  return static_cast<float>(static_cast<int64_t>(level) + 1) /
         static_cast<float>(static_cast<int64_t>(ProgressMaxNow()) + 1);
}

}  // namespace GameModels
