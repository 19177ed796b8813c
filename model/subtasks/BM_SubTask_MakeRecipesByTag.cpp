/*
 * Shows a dish-making sub-task whose name and icon come from the task's details view data instead
 * of one dish token. The constructor mounts those details under EntryTypeId, and the card getters
 * read them.
 */
#include "model/subtasks/BM_SubTask_MakeRecipesByTag.h"

#include "client_view_data/view_data_tasks.pb.h"
#include "pdata/tasks_progress.pb.h"

namespace GameModels {

BM_SubTask_MakeRecipesByTag::BM_SubTask_MakeRecipesByTag(uint32_t id,
                                                         const pdata::SubTaskProgressEntry& entry,
                                                         CoreGame::TimeStamp* taskCompleteTime,
                                                         Base::Tasks::BM_Task& task)
    : BM_SubTask(id, entry, taskCompleteTime, task) {
  const std::vector<std::string> one{EntryTypeId()};
  MountDetails(&one);
}

// Details may be absent for this id; the name and the icon then come back as nullopt.
std::optional<std::string> BM_SubTask_MakeRecipesByTag::GetUiSubjectName() const {
  return viewDataSubTaskDetails ? std::optional<std::string>(viewDataSubTaskDetails->textname())
                                : std::nullopt;
}

std::optional<std::string> BM_SubTask_MakeRecipesByTag::GetUiSmallIconName() const {
  return viewDataSubTaskDetails ? std::optional<std::string>(viewDataSubTaskDetails->iconname())
                                : std::nullopt;
}

std::optional<std::string> BM_SubTask_MakeRecipesByTag::GetUiDescription() const {
  // The only argument is the required count, so a target of 5 puts 5 into the text.
  return FormatDescription({ProgressMaxNow()});
}

}  // namespace GameModels
