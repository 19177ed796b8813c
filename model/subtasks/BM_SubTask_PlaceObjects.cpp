/*
 * Resolves the view data of one environment object type at construction and feeds it to the base's
 * card helpers for the subject, the icon and the description.
 */
#include "model/subtasks/BM_SubTask_PlaceObjects.h"

#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"

namespace GameModels {

BM_SubTask_PlaceObjects::BM_SubTask_PlaceObjects(uint32_t id,
                                                 const pdata::SubTaskProgressEntry& entry,
                                                 CoreGame::TimeStamp* taskCompleteTime,
                                                 Base::Tasks::BM_Task& task)
    : BM_SubTask(id, entry, taskCompleteTime, task) {
  const std::vector<std::string> one{EntryTypeId()};
  MountDetails(&one);
  targetObjectViewData =
      CoreGameImpl::ClientConfigsAccessor::Instance()->EnvObjectsData().TryFind(EntryTypeId());
}

std::optional<std::string> BM_SubTask_PlaceObjects::GetUiSubjectName() const {
  // Token view data takes the first slot and stays null here; an object's view data goes in the
  // second.
  return CardSubject({nullptr, targetObjectViewData, {}, {}});
}

std::optional<std::string> BM_SubTask_PlaceObjects::GetUiSmallIconName() const {
  return CardIcon({nullptr, targetObjectViewData, {}, {}});
}

std::optional<std::string> BM_SubTask_PlaceObjects::GetUiDescription() const {
  // The pointer may be null, so it is checked before the name is read; the target amount goes into
  // the text either way.
  const std::string name = targetObjectViewData ? targetObjectViewData->textname() : "";
  return FormatDescription({ProgressMaxNow(), Kelvra::Game::LocalizationManager::GetText(name)});
}

}  // namespace GameModels
