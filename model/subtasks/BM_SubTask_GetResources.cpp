/*
 * Shows the card of a sub-task for gaining an amount of one token. The constructor mounts the
 * details and looks up the token's view data, which the subject, icon and description use later.
 * Amounts go through the inventory's own count formatter, so the progress, the target and the
 * number in the description read alike.
 */
#include "model/subtasks/BM_SubTask_GetResources.h"

#include "client_view_data/view_data_tokens.pb.h"
#include "pdata/tasks_progress.pb.h"

#include "model/inventory/BM_ValuableElement.h"
#include "schemas/view_rules/TaskCardSubTaskTexts.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"

namespace GameModels {

BM_SubTask_GetResources::BM_SubTask_GetResources(uint32_t id,
                                                 const pdata::SubTaskProgressEntry& entry,
                                                 CoreGame::TimeStamp* taskCompleteTime,
                                                 Base::Tasks::BM_Task& task)
    : BM_SubTask(id, entry, taskCompleteTime, task) {
  const std::vector<std::string> one{EntryTypeId()};
  MountDetails(&one);
  // The lookup may find nothing; the null pointer is kept and passed on to the card helpers, while
  // GetUiDescription replaces the missing name with an empty one.
  targetResourceViewData =
      CoreGameImpl::ClientConfigsAccessor::Instance()->TokensData().TryFind(EntryTypeId());
}

std::optional<std::string> BM_SubTask_GetResources::GetUiSubjectName() const {
  return CardSubject({targetResourceViewData, nullptr, {}, {}});
}

std::optional<std::string> BM_SubTask_GetResources::GetUiSmallIconName() const {
  return CardIcon({targetResourceViewData, nullptr, {}, {}});
}

std::optional<std::string> BM_SubTask_GetResources::GetUiDescription() const {
  const std::string name = targetResourceViewData ? targetResourceViewData->textname() : "";
  // The target is passed as already formatted text, not as a raw number, so that it matches the
  // target shown beside the progress.
  return FormatDescription({GetUiProgressMax(), Kelvra::Game::LocalizationManager::GetText(name)});
}

std::string BM_SubTask_GetResources::GetUiProgressValue() const {
  // Once completed, the target is shown whatever progress is stored: with a target of 500 and a
  // stored value of 300, a completed sub-task shows the count for 500.
  const uint32_t value = IsCompletedNow() ? ProgressMaxNow() : ProgressValueNow();
  return BM_ValuableElement::GetUiCount(EntryTypeId(), value, false);
}

std::string BM_SubTask_GetResources::GetUiProgressMax() const {
  return BM_ValuableElement::GetUiCount(EntryTypeId(), ProgressMaxNow(), false);
}

}  // namespace GameModels
