/*
 * Measures how many of the listed simple tokens the inventory holds. An update ignores the
 * progress entry and asks the inventory for a fresh count, with the id list serving as both target
 * and query. The card texts come from the mounted details.
 */
#include "model/subtasks/BM_SubTask_HasSimpleTokens.h"

#include "client_view_data/view_data_tasks.pb.h"
#include "pdata/tasks_progress.pb.h"

#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/state/GameModelsRoot.h"

namespace GameModels {

BM_SubTask_HasSimpleTokens::BM_SubTask_HasSimpleTokens(uint32_t id,
                                                       const pdata::SubTaskProgressEntry& entry,
                                                       CoreGame::TimeStamp* taskCompleteTime,
                                                       Base::Tasks::BM_Task& task)
    : BM_SubTask(id, entry, taskCompleteTime, task) {
  MountDetails(&EntryTypeIds());
}

void BM_SubTask_HasSimpleTokens::UpdateProgress(const pdata::SubTaskProgressEntry&) {
  // The target is the list's length: four listed ids with two available give 2 of 4, and an empty
  // list gives a target of 0.
  SetProgressMax(static_cast<uint32_t>(EntryTypeIds().size()));
  SetProgressValue(static_cast<uint32_t>(
      GameModelsRoot::BmInventory().SimpleTokens().AvailableCount(EntryTypeIds())));
}

std::optional<std::string> BM_SubTask_HasSimpleTokens::GetUiSubjectName() const {
  // The details pointer may be null; the subject and icon are then nullopt, so a caller must be
  // ready for a missing value.
  return viewDataSubTaskDetails ? std::optional<std::string>(viewDataSubTaskDetails->textname())
                                : std::nullopt;
}

std::optional<std::string> BM_SubTask_HasSimpleTokens::GetUiSmallIconName() const {
  return viewDataSubTaskDetails ? std::optional<std::string>(viewDataSubTaskDetails->iconname())
                                : std::nullopt;
}

std::optional<std::string> BM_SubTask_HasSimpleTokens::GetUiDescription() const {
  // No arguments are passed, so the description text has to read complete without the target or a
  // token name.
  return FormatDescription({});
}

}  // namespace GameModels
