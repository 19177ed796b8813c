/*
 * Tracks how many of the listed areas are opened. An update ignores the progress entry it receives
 * and recounts from the environment model, using the mounted id list for both the target and the
 * lookups.
 */
#include "model/subtasks/BM_SubTask_HasAreas.h"

#include "client_view_data/view_data_tasks.pb.h"
#include "pdata/tasks_progress.pb.h"

#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_Environments.h"

namespace GameModels {

BM_SubTask_HasAreas::BM_SubTask_HasAreas(uint32_t id,
                                         const pdata::SubTaskProgressEntry& entry,
                                         CoreGame::TimeStamp* taskCompleteTime,
                                         Base::Tasks::BM_Task& task)
    : BM_SubTask(id, entry, taskCompleteTime, task) {
  MountDetails(&EntryTypeIds());
}

void BM_SubTask_HasAreas::UpdateProgress(const pdata::SubTaskProgressEntry&) {
  // The target is the length of the list, so an id listed twice counts twice here and, if opened,
  // twice in the progress as well.
  SetProgressMax(static_cast<uint32_t>(EntryTypeIds().size()));
  auto& areas = GameModelsRoot::BaseRoot().EnvironmentsModel().Areas().Elements();
  uint32_t opened = 0;
  for (const std::string& id : EntryTypeIds()) {
    auto it = areas.find(id);
    // An id with no area in the model counts as not opened: with three ids, one opened, one closed
    // and one unknown, the progress is 1 of 3. An empty list gives 0 of 0.
    if (it != areas.end() && it->second->IsOpenedNow())
      ++opened;
  }
  SetProgressValue(opened);
}

std::optional<std::string> BM_SubTask_HasAreas::GetUiSmallIconName() const {
  // Null details give nullopt, not an empty icon name.
  return viewDataSubTaskDetails ? std::optional<std::string>(viewDataSubTaskDetails->iconname())
                                : std::nullopt;
}

}  // namespace GameModels
