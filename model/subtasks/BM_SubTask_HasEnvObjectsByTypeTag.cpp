/*
 * Shows the card of a sub-task about placed objects that share a type tag. Since a tag is not one
 * object type, the name and icon come from the mounted sub-task details and no object view data is
 * looked up.
 */
#include "model/subtasks/BM_SubTask_HasEnvObjectsByTypeTag.h"

#include "client_view_data/view_data_tasks.pb.h"
#include "pdata/tasks_progress.pb.h"

#include "shell/localization/LocalizationManager.h"

namespace GameModels {

BM_SubTask_HasEnvObjectsByTypeTag::BM_SubTask_HasEnvObjectsByTypeTag(
    uint32_t id,
    const pdata::SubTaskProgressEntry& entry,
    CoreGame::TimeStamp* taskCompleteTime,
    Base::Tasks::BM_Task& task)
    : BM_SubTask(id, entry, taskCompleteTime, task) {
  // The tag is wrapped in a list of one because MountDetails expects a list of ids.
  const std::vector<std::string> one{EntryTypeId()};
  MountDetails(&one);
}

std::optional<std::string> BM_SubTask_HasEnvObjectsByTypeTag::GetUiSubjectName() const {
  return viewDataSubTaskDetails ? std::optional<std::string>(viewDataSubTaskDetails->textname())
                                : std::nullopt;
}

std::optional<std::string> BM_SubTask_HasEnvObjectsByTypeTag::GetUiSmallIconName() const {
  return viewDataSubTaskDetails ? std::optional<std::string>(viewDataSubTaskDetails->iconname())
                                : std::nullopt;
}

std::optional<std::string> BM_SubTask_HasEnvObjectsByTypeTag::GetUiDescription() const {
  // The same text name serves as the subject, where it is returned as a key, and here, where it is
  // localized first. Null details give an empty key, and the target is still passed.
  const std::string name = viewDataSubTaskDetails ? viewDataSubTaskDetails->textname() : "";
  return FormatDescription({ProgressMaxNow(), Kelvra::Game::LocalizationManager::GetText(name)});
}

}  // namespace GameModels
