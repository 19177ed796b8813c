/*
 * Follows the held amount of one token and turns it into progress. The constructor resolves the
 * token's view data and inventory element, then subscribes to the element's amount; that callback
 * is what sets the progress, because UpdateProgress is overridden to do nothing. The card queries
 * read the stored progress and the view data.
 */
#include "model/subtasks/BM_SubTask_HasResources.h"

#include <algorithm>

#include "client_view_data/view_data_tokens.pb.h"
#include "pdata/tasks_progress.pb.h"

#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/ModelLookups.h"
#include "schemas/view_rules/TaskCardSubTaskTexts.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"

namespace GameModels {

// The view data is taken by address from Find, not TryFind, so the pointer is never null and the
// card methods dereference it without a check.
BM_SubTask_HasResources::BM_SubTask_HasResources(uint32_t id,
                                                 const pdata::SubTaskProgressEntry& entry,
                                                 CoreGame::TimeStamp* taskCompleteTime,
                                                 Base::Tasks::BM_Task& task)
    : BM_SubTask(id, entry, taskCompleteTime, task),
      targetResourceViewData(&CoreGameImpl::ClientConfigsAccessor::Instance()->TokensData().Find(
          entry.entrytypeid())) {
  const std::vector<std::string> one{EntryTypeId()};
  MountDetails(&one);
  BM_ValuableElement& element = FindValuableElement(EntryTypeId());
  targetResourceModel = CoreGame::WeakRef<BM_ValuableElement>(&element);
  // The callback captures a raw this, so it is registered through WeakCallbacks and the destructor
  // calls KillLifeToken; a listener outliving the object would write to freed memory.
  element.Amount().ChangeEvent().AddListener(
      WeakCallbacks(), [this](CoreGame::IEventedProperty<BM_ValuableElement, int32_t>* amount) {
        // The amount is signed and the target unsigned, so both are compared as 64-bit values.
        // With a target of 100, an amount of -5 gives 0, 40 gives 40 and 120 gives 100.
        const int64_t held = std::max<int64_t>(0, amount->Value());
        SetProgressValue(static_cast<uint32_t>(std::min<int64_t>(held, ProgressMaxNow())));
        // Runs after the new progress is stored, so that readiness is judged on the current
        // amount. It may also fall again when the token is spent.
        UpdateCompleting();
      });
}

std::optional<std::string> BM_SubTask_HasResources::GetUiSubjectName() const {
  return CardSubject({targetResourceViewData, nullptr, {}, {}});
}

std::optional<std::string> BM_SubTask_HasResources::GetUiSmallIconName() const {
  return CardIcon({targetResourceViewData, nullptr, {}, {}});
}

std::optional<std::string> BM_SubTask_HasResources::GetUiDescription() const {
  return FormatDescription({ProgressMaxNow(), Kelvra::Game::LocalizationManager::GetText(
                                                  targetResourceViewData->textname())});
}

std::string BM_SubTask_HasResources::GetUiProgressValue() const {
  // A completed sub-task keeps showing the full target even if the token is spent afterwards and
  // the stored progress drops.
  const uint32_t value = IsCompletedNow() ? ProgressMaxNow() : ProgressValueNow();
  return BM_ValuableElement::GetUiCount(EntryTypeId(), value, false);
}

std::string BM_SubTask_HasResources::GetUiProgressMax() const {
  return BM_ValuableElement::GetUiCount(EntryTypeId(), ProgressMaxNow(), false);
}

}  // namespace GameModels
