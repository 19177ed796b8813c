/*
 * Counts the unlocked spice boxes in the inventory against a target taken from the progress entry.
 * The count is redone on each update, so no running total is kept between updates. The subject and
 * icon come from details mounted without any type ids.
 */
#include "model/subtasks/BM_SubTask_HasSpiceBoxes.h"

#include "client_view_data/view_data_tasks.pb.h"
#include "pdata/tasks_progress.pb.h"

#include "model/inventory/BM_Inventory.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/ModelLookups.h"

namespace GameModels {

BM_SubTask_HasSpiceBoxes::BM_SubTask_HasSpiceBoxes(uint32_t id,
                                                   const pdata::SubTaskProgressEntry& entry,
                                                   CoreGame::TimeStamp* taskCompleteTime,
                                                   Base::Tasks::BM_Task& task)
    : BM_SubTask(id, entry, taskCompleteTime, task) {
  // This kind has no list of types to match, hence the null list.
  MountDetails(nullptr);
}

void BM_SubTask_HasSpiceBoxes::UpdateProgress(const pdata::SubTaskProgressEntry& entry) {
  SetProgressMax(static_cast<uint32_t>(entry.entrycount()));
  uint32_t unlocked = 0;
  // The inventory may not be available when an update runs; the progress is then 0 while the
  // target is still set.
  if (BM_Inventory* inventory = TryInventory()) {
    for (const auto& box : inventory->SpicesBoxes().Elements())
      unlocked += box->IsLocked().Value() ? 0u : 1u;
  }
  SetProgressValue(unlocked);
}

std::optional<std::string> BM_SubTask_HasSpiceBoxes::GetUiSubjectName() const {
  return viewDataSubTaskDetails ? std::optional<std::string>(viewDataSubTaskDetails->textname())
                                : std::nullopt;
}

std::optional<std::string> BM_SubTask_HasSpiceBoxes::GetUiSmallIconName() const {
  return viewDataSubTaskDetails ? std::optional<std::string>(viewDataSubTaskDetails->iconname())
                                : std::nullopt;
}

std::optional<std::string> BM_SubTask_HasSpiceBoxes::GetUiDescription() const {
  return FormatDescription({ProgressMaxNow()});
}

}  // namespace GameModels
