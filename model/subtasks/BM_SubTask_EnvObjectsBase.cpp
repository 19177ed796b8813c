/*
 * Supplies the shared card for sub-tasks about one type of placed object. The constructor mounts
 * the details for that type and looks up the object's view data once, keeping a non-owning pointer
 * to it. The subject, icon and description are then derived from that pointer on request.
 */
#include "model/subtasks/BM_SubTask_EnvObjectsBase.h"

#include "client_view_data/view_data_env_objects.pb.h"
#include "pdata/tasks_progress.pb.h"

#include "schemas/view_rules/TaskCardSubTaskTexts.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"

namespace GameModels {

BM_SubTask_EnvObjectsBase::BM_SubTask_EnvObjectsBase(uint32_t id,
                                                     const pdata::SubTaskProgressEntry& entry,
                                                     CoreGame::TimeStamp* taskCompleteTime,
                                                     Base::Tasks::BM_Task& task)
    : BM_SubTask(id, entry, taskCompleteTime, task) {
  // MountDetails takes a list of ids, so the single type id is wrapped in a list of one.
  const std::vector<std::string> one{EntryTypeId()};
  MountDetails(&one);
  // TryFind may leave the pointer null, so code that dereferences it has to check first, as
  // GetUiDescription does.
  targetObjectViewData =
      CoreGameImpl::ClientConfigsAccessor::Instance()->EnvObjectsData().TryFind(EntryTypeId());
}

std::optional<std::string> BM_SubTask_EnvObjectsBase::GetUiSubjectName() const {
  // The slots are positional: the first takes a token's view data, the second an object's.
  return CardSubject({nullptr, targetObjectViewData, {}, {}});
}

std::optional<std::string> BM_SubTask_EnvObjectsBase::GetUiSmallIconName() const {
  return CardIcon({nullptr, targetObjectViewData, {}, {}});
}

std::optional<std::string> BM_SubTask_EnvObjectsBase::GetUiDescription() const {
  // Without view data an empty key goes to GetText, and the description is still formatted with
  // the target as its first argument.
  const std::string name = targetObjectViewData ? targetObjectViewData->textname() : "";
  return FormatDescription({ProgressMaxNow(), Kelvra::Game::LocalizationManager::GetText(name)});
}

}  // namespace GameModels
