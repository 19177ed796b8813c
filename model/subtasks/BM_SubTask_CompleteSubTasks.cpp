/*
 * Gives the card of a sub-task that counts completed sub-tasks of the listed type ids. The
 * constructor mounts the view details for the whole id list, and the subject and icon are then
 * read straight from those details. Progress is left to the base class.
 */
#include "model/subtasks/BM_SubTask_CompleteSubTasks.h"

#include "client_view_data/view_data_tasks.pb.h"
#include "pdata/tasks_progress.pb.h"

namespace GameModels {

BM_SubTask_CompleteSubTasks::BM_SubTask_CompleteSubTasks(uint32_t id,
                                                         const pdata::SubTaskProgressEntry& entry,
                                                         CoreGame::TimeStamp* taskCompleteTime,
                                                         Base::Tasks::BM_Task& task)
    : BM_SubTask(id, entry, taskCompleteTime, task) {
  MountDetails(&EntryTypeIds());
}

std::optional<std::string> BM_SubTask_CompleteSubTasks::GetUiSubjectName() const {
  // The details pointer can be null, and the result is then nullopt, which a caller can tell apart
  // from an empty text name.
  return viewDataSubTaskDetails ? std::optional<std::string>(viewDataSubTaskDetails->textname())
                                : std::nullopt;
}

std::optional<std::string> BM_SubTask_CompleteSubTasks::GetUiSmallIconName() const {
  return viewDataSubTaskDetails ? std::optional<std::string>(viewDataSubTaskDetails->iconname())
                                : std::nullopt;
}

std::optional<std::string> BM_SubTask_CompleteSubTasks::GetUiDescription() const {
  // The target is the single argument of the description, so a target of 3 passes 3.
  return FormatDescription({ProgressMaxNow()});
}

}  // namespace GameModels
